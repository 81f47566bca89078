#include "sales/Order.h"

#include "foundation/data/ActivityLog.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "records/ListForm.h"
#include "records/TableLookup.h"
#include "sales/DocumentLines.h"
#include "sales/MessageNumbers.h"
#include "sales/OrderInventory.h"
#include "sales/Payments.h"

#include <QTabWidget>

namespace vm::sales {

using enum SalesOrders::Position;

Order::Order()
    : DocumentWindow({.table = SalesOrders::Table,
                      .name = "Order",
                      .windowKey = "Sales Order",
                      .caption = "Sales Order",
                      .icon = "wallet-open",
                      .size = Twips{10800, 9600},
                      .savedStatus = Msg::SalesOrderSaved,
                      .numbered = true},
                     {.detailTable = SalesOrdersDetail::Table,
                      .layout = {"Invoice.rpt", "Sales Orders Detail.OrderNo"},
                      .itemTotal = ItemTotal,
                      .freight = FreightTotal,
                      .salesTax = SalesTax,
                      .total = TotalValue}),
      m_paymentType(*this, PaymentType), m_cardNumber(*this, SalesOrders::Table, CardNo),
      m_quotations(Named(new ChoiceBox([this] {
                             return FillList("SELECT QuoteNo FROM Quotations WHERE [Customer Name] = ? "
                                             "ORDER BY QuoteNo DESC",
                                             1, {Text(CustomerName)});
                         }),
                         "Quotations", "Generate")),
      m_quotationsLabel(FormLabel("Generate Sales Order from Quotation:", "Generate"))
{
    m_quotations->setObjectName("Quotations");
    m_quotationsLabel->setObjectName("FieldLabel_28");
    On(m_quotations, &QComboBox::activated, [this] { CopyFromQuotation(); });

    const auto choice = [this](int position, const QString& table, const QString& name, int dependsOn = 0) {
        return Choice(position, table, {.name = name, .dependsOn = dependsOn});
    };
    const Choices contacts = [this] { return ContactsOf(Text(CustomerName)); };
    QPushButton* send = Command({.name = "ListCommand_3", .tag = "Send", .caption = "Se&nd", .icon = "mail-send"},
                                [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(OrderNo, {.name = "DocumentId"}),
                 records::AccountField(*this, CustomerName, [this] { CustomerPicked(); },
                                       {.name = "CustomerName", .locked = true}),
                 Field(AccountNo),
                 Choice(ContactName, contacts, {.name = "ContactName", .dependsOn = CustomerName}),
                 Field(CustomerOrder)},
            Form{Field(OrderDate, {.name = "DocumentDate"}),
                 Field(DeliverBy),
                 Field(PaymentDue),
                 choice(Campaign, SalesCampaigns::Table, "Campaign"),
                 choice(SalesRep, SystemUsers::Table, "SalesRep"),
                 choice(OrderStatus, StatusCodes::Table, "OrderStatus")}},
        Row{m_quotationsLabel, Grow(m_quotations)},
        Grow(Tabs{Named(new QTabWidget, "TabStrip1"), {
            {"Items", "Items", LineEditor()},
            {"Payment", "Payment", Column{
                m_paymentType.Group(),
                Row{Form{choice(CardType, CardTypes::Table, "CardType"),
                         m_cardNumber.Field(),
                         Field(CardHolder), Field(CardExpiry)},
                    Form{Field(ApprovalNo), Field(AmountPaid, {.name = "AmountPaid"}), Field(PaymentDate)}}}},
            {"Shipping", "Shipping", Column{
                Row{Form{choice(ShipStatus, ShippingStatus::Table, "ShipStatus"), Field(ShipRef)},
                    Form{Field(ShipDate), choice(ShippedBy, SystemUsers::Table, "ShippedBy")}},
                Form{Field(ShipNotes)}}},
            CustomFieldsTab()}}, 4),
        Grow(Form{Field(Comments)}, 1),
        Commands{PrintCommand(), send, Stretch(), SaveCommand(), CloseCommand()}});
    // clang-format on
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));
    OnChanged(CustomerName, [this] { m_quotations->ForgetList(); });
    OnEdited(AmountPaid, [this] { SetText(AmountPaid, FormatNumber(LeadingNumber(Text(AmountPaid)), u"0.00")); });
}

void Order::InitRecordForm()
{
    DocumentWindow::InitRecordForm();
    m_quotations->ForgetList();
    m_quotations->setEditText({});
    m_paymentChanged = false;
    m_inventory = InventoryStep::None;
}

void Order::Activated()
{
    DocumentWindow::Activated();
    m_quotations->setVisible(IsNew());
    m_quotationsLabel->setVisible(IsNew());
}

void Order::CustomerPicked()
{
    const auto customer = DataDb().Find(Customers::Table, {Text(CustomerName)});
    if (!customer)
        return;
    SetText(AccountNo, (*customer)[Customers::AccountNo].Text());
    const qint64 days = (*customer)[Customers::PaymentDays].Integer();
    const auto ordered = ParseMoment(Text(OrderDate));
    if (days != 0 && ordered)
        SetText(PaymentDue, ShortDate(ordered->Date().addDays(days)));
}

void Order::CopyFromQuotation()
{
    const QString number = m_quotations->currentText().trimmed();
    if (number.isEmpty() || !Confirm(Msg::CopyQuotation, number))
        return;
    const auto quotation = LoadRecordToArray(Quotations::Table, {LeadingInteger(number)});
    const RecordValues values = quotation.value_or(RecordValues());
    SetText(ContactName, values[Quotations::ContactName]);
    SetText(Campaign, values[Quotations::Campaign]);
    const auto money = [&](int position) { return FormatNumber(LeadingNumber(values[position]), u"0.00"); };
    SetText(ItemTotal, money(Quotations::ItemTotal));
    SetText(FreightTotal, money(Quotations::FreightTotal));
    SetText(SalesTax, money(Quotations::SalesTax));
    SetText(TotalValue, money(Quotations::TotalValue));
    SetText(Comments, values[Quotations::Comments]);
    ReplaceLines(LoadDocumentLines(DataDb(), QuotationsDetail::Table, LeadingInteger(number)));
}

bool Order::PrepareSave()
{
    const Key stored = OriginalKey();
    if (!m_cardNumber.PrepareSave(stored))
        return false;
    return Attempt(Msg::CannotOpenRecords, [&] {
        const auto row = stored.empty() ? std::nullopt : DataDb().Find(SalesOrders::Table, stored);
        m_paymentChanged = PaymentChanged(Money::FromText(Text(AmountPaid)).value_or(Money()),
                                          row ? (*row)[AmountPaid].Amount().value_or(Money()) : Money());
        // An order that has items already is asked about them once it is stored, as the user reads that it is.
        if (IsNew() || stored.empty() || CountOrderItems(DataDb(), stored.front().Integer()) == 0)
            m_inventory = OrderHasInventoryProducts(DataDb(), Lines()) ? InventoryStep::Create : InventoryStep::None;
        else
            m_inventory = InventoryStep::Offer;
    });
}

void Order::AdjustWrite(FieldValues& fields)
{
    m_cardNumber.AdjustWrite(fields);
    // Position 29 is emptied by every save.
    fields[Reserved] = Value();
}

void Order::SaveDependents(Database& database)
{
    DocumentWindow::SaveDependents(database);
    const qint64 number = LeadingInteger(Text(OrderNo));
    if (IsNew())
        LogRecordActivity(database, SalesOrders::Table, Text(OrderNo), Text(CustomerName), Text(ContactName));
    if (m_paymentChanged) {
        const auto paid = ParseMoment(Text(PaymentDate));
        // The box refuses an amount that money cannot hold.
        LogPayment(database, Money::FromText(Text(AmountPaid)).value_or(Money()),
                   paid ? std::optional(paid->Date()) : std::nullopt, Text(CustomerName), Text(ContactName),
                   Text(Campaign));
    }
    m_inventoryClashes.clear();
    // The items of a new order are part of its write.
    if (m_inventory == InventoryStep::Create)
        m_inventoryClashes = CreateInventoryFromOrder(database, number, Text(CustomerName), Lines(), Today());
}

void Order::Saved(EditMode)
{
    m_paymentChanged = false;
    // The box shows no more of a stored number than its last four digits.
    if (const QString number = Text(CardNo); !number.isEmpty() && !IsCardMask(number))
        SetStoredText(CardNo, MaskedCardNumber(number));
    const qint64 number = LeadingInteger(Text(OrderNo));
    const InventoryStep step = std::exchange(m_inventory, InventoryStep::None);
    bool listItems = step != InventoryStep::None;
    if (step == InventoryStep::Offer && Confirm(Msg::RecreateOrderInventory)) {
        // The order stands saved whatever becomes of its items; making them again is a write of its own, whole.
        Attempt(Msg::CannotUpdate, [&] {
            DataDb().Transact([&] {
                DeleteOrderItems(DataDb(), number);
                listItems = OrderHasInventoryProducts(DataDb(), Lines());
                if (listItems)
                    m_inventoryClashes =
                        CreateInventoryFromOrder(DataDb(), number, Text(CustomerName), Lines(), Today());
            });
        });
    }
    if (!m_inventoryClashes.isEmpty())
        ShowMessage(Msg::InventoryClashes, "\n\n" + std::exchange(m_inventoryClashes, {}).join('\n'));
    if (!listItems)
        return;
    if (auto* list = records::ShowListOfRows(CustomerInventory::Table, OrderItemsSelect(number)))
        list->KeepStatusAtOpening(Msg::SalesOrderSaved);
    SetStatusMessage(Msg::SalesOrderSaved);
}

}
