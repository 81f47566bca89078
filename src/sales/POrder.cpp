/*
 * Builds the window for an order to a supplier on top of DocumentWindow, which gets the table, the
 * print layout and the positions of the totals from the constructor. Picking a supplier fills in
 * the account number and contact. On a save, PrepareSave lets the card number box accept or stop
 * it, AdjustWrite changes the fields about to be written, and Saved masks the card number on
 * screen. The payment type needs no part in these steps, since its buttons are bound to a field of
 * their own.
 */
#include "sales/POrder.h"

#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/values/Numbers.h"
#include "sales/MessageNumbers.h"

#include <QTabWidget>

namespace vm::sales {

using enum PurchaseOrders::Position;

// The base is built before the members, so the payment type and card number box can take this
// window in the initializer list. Their controls come into being later, when the layout asks for
// Group() and Field().
POrder::POrder()
    : DocumentWindow({.table = PurchaseOrders::Table,
                      .name = "POrder",
                      .windowKey = "Purchase Order",
                      .caption = "Purchase Order",
                      .icon = "document-new",
                      .size = Twips{7365, 7500},
                      .savedStatus = Msg::PurchaseOrderSaved,
                      .numbered = true},
                     {.detailTable = PurchaseOrdersDetail::Table,
                      .layout = {"POrder.rpt", "Purchase Orders Detail.OrderNo"},
                      .itemTotal = ItemTotal,
                      .freight = FreightTotal,
                      .salesTax = SalesTax,
                      .total = TotalValue,
                      .taxOnCost = false,
                      .reorders = false}),
      m_paymentType(*this, PaymentType), m_cardNumber(*this, PurchaseOrders::Table, CardNo)
{
    // Shortens the choices that take their list from a table and need no option but a name.
    const auto choice = [this](int position, const QString& table, const QString& name) {
        return Choice(position, table, {.name = name});
    };
    // Made in any case, so that the layout can hold it, and hidden below where no "SendSelect"
    // window is registered.
    QPushButton* send = Command({.name = "ListCommand_3", .tag = "Send", .caption = "Se&nd", .icon = "mail-send"},
                                [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(OrderNo, {.name = "DocumentId"}),
                 Choice(CustomerName, [] { return FillList("SELECT [Supplier Name] FROM Suppliers ORDER BY [Supplier Name]"); },
                        {.name = "SupplierName"}),
                 Field(AccountNo),
                 Field(ContactName),
                 Field(CustomerOrder)},
            Form{Field(OrderDate, {.name = "DocumentDate"}),
                 Field(DeliverBy),
                 Field(PaymentDue),
                 choice(Campaign, SalesCampaigns::Table, "Campaign"),
                 choice(SalesRep, SystemUsers::Table, "SalesRep"),
                 choice(OrderStatus, StatusCodes::Table, "OrderStatus")}},
        Grow(Tabs{Named(new QTabWidget, "TabStrip1"), {
            {"Order Items", "Items", LineEditor()},
            {"Payment Details", "Payment", Column{
                m_paymentType.Group(),
                Row{Form{choice(CardType, CardTypes::Table, "CardType"),
                         m_cardNumber.Field(),
                         Field(CardHolder), Field(CardExpiry)},
                    Form{Field(ApprovalNo), Field(AmountPaid, {.name = "AmountPaid"}), Field(PaymentDate)}}}},
            {"Shipping Status", "Shipping", Column{
                Row{Form{choice(ShipStatus, ShippingStatus::Table, "ShipStatus"), Field(ShipRef)},
                    Form{Field(ShipDate), choice(ShippedBy, SystemUsers::Table, "ShippedBy")}},
                Form{Field(ShipNotes)}}},
            CustomFieldsTab()}}, 4),
        Grow(Form{Field(Comments)}, 1),
        Commands{PrintCommand(), send, Stretch(), SaveCommand(), CloseCommand()}});
    // clang-format on
    send->setVisible(IsWindowRegistered("SendSelect"));
    // Qt emits activated when the user picks an entry, not when code sets the text, so showing a
    // stored order does not replace its account number and contact with the supplier's present
    // ones.
    On(qobject_cast<QComboBox*>(Control(CustomerName)), &QComboBox::activated, [this] { SupplierChosen(); });
    // Puts an edited amount into two decimals: 12.5 becomes 12.50.
    OnEdited(AmountPaid, [this] { SetText(AmountPaid, FormatNumber(LeadingNumber(Text(AmountPaid)), u"0.00")); });
}

void POrder::SupplierChosen()
{
    const QString name = Text(CustomerName);
    // Clearing the name leaves the account number and contact as they stand.
    if (name.isEmpty())
        return;
    // A name that is not in Suppliers gives an empty set of values, and these are still written
    // over both fields, so the former supplier's details do not stay behind.
    const RecordValues supplier = LoadRecordToArray(Suppliers::Table, {name}).value_or(RecordValues());
    SetText(AccountNo, supplier[Suppliers::AccountNo]);
    SetText(ContactName, supplier[Suppliers::ContactName]);
}

bool POrder::PrepareSave()
{
    return m_cardNumber.PrepareSave(OriginalKey());
}

void POrder::AdjustWrite(FieldValues& fields)
{
    m_cardNumber.AdjustWrite(fields);
    // Position 29 is emptied by every save.
    fields[Reserved] = Value();
}

void POrder::Saved(EditMode)
{
    // A number typed in full is replaced by its mask once it is stored. An empty box, or one that
    // shows a mask already, is left alone.
    if (const QString number = Text(CardNo); !number.isEmpty() && !IsCardMask(number))
        SetStoredText(CardNo, MaskedCardNumber(number));
}

}
