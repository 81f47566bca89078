/*
 * Builds the window of one inventory item and keeps its dependent views in step with the record.
 * The constructor lays out the fields and wires the controls; InitRecordForm then fills what the
 * bound fields don't cover: the parts, the request history and the contract's details. Parts are
 * edited in memory through cfgItem and reach the database only in SaveDependents. The contract's
 * type and dates are display only, and are read again whenever the window is activated or another
 * contract is picked.
 */
#include "service/Inventory.h"

#include "foundation/data/Lookups.h"
#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"
#include "platform/widgets/TextBox.h"
#include "records/TableLookup.h"
#include "service/ItemDialogs.h"
#include "service/MessageNumbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace vm::service {

using enum CustomerInventory::Position;

Inventory::Inventory()
    : RecordWindow({.table = CustomerInventory::Table,
                    .name = "Inventory",
                    .windowKey = "Inventory",
                    .caption = "Inventory Details",
                    .icon = "view-barcode",
                    .size = Twips{7320, 6525},
                    .savedStatus = Msg::InventorySaved,
                    .numbered = true}),
      m_parts(
          *this, ItemConfiguration::Table,
          [](EditMode mode, const RecordValues& entry) {
              // The dialog hands back the edited part, or nothing when it was cancelled; it
              // doesn't touch the database.
              return cfgItem::Edit({mode, entry});
          },
          [this](int number) {
              // A new part starts with the item's id as it stands in the box at that moment and
              // the number handed in; its other fields start empty.
              RecordValues entry(ItemConfiguration::StandardFieldCount);
              entry[ItemConfiguration::ItemId] = Text(ItemId);
              entry[ItemConfiguration::SubItemNo] = QString::number(number);
              return entry;
          },
          [](const RecordValues& entry) { return "\n" + entry[ItemConfiguration::ProductCode]; }),
      m_history(Named(new TableGrid, "TDBGrid2", "RequestList")), m_contractType(ShownBox("ContractType")),
      m_contractStart(ShownFigure("ContractStart", TextBox::Holds::Moment)),
      m_contractExpiry(ShownFigure("ContractExpiry", TextBox::Holds::Moment))
{
    // The parts' last two fields are kept as they are stored, and not shown.
    m_parts.Grid().hideColumn(ItemConfiguration::Reserved1 - 1);
    // A field's grid column is one less than its position, here and in the line above.
    m_parts.Grid().hideColumn(ItemConfiguration::Reserved2 - 1);
    m_history->SetupGridColumns(CompletedRequests::Table);
    OnPress(m_history, &Grid::RowActivated, [this] { m_history->OpenCurrentRow(); });
    // The customer is read each time the choices are fetched, not when the window is built, so
    // contracts and orders follow the customer now in the box. The statement is captured by value
    // because the inner function outlives this constructor's locals.
    const auto ofCustomer = [this](const QString& statement) {
        return Choices([this, statement] { return FillList(statement, 1, {Text(CustomerName)}); });
    };
    auto* notes = MemoBox();
    // Kept in a variable because its visibility is decided after the layout is built.
    QPushButton* send = Command({"ListCommand_0", "Letter", "Se&nd", "mail-send"}, [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(ItemId), Choice(ProductCode, Products::Table), Field(Version)},
            Form{Field(Description), Field(SerialNo), records::AccountField(*this, CustomerName, {}, {.locked = true})}},
        Grow(Tabs{Named(new QTabWidget, "TabStrip1"), {
            {"Support Details", "Support", Row{
                Form{Choice(ContractNo, ofCustomer("SELECT ContractId FROM [Service Contracts] WHERE "
                                                   "[Customer Name] = ? ORDER BY ContractId"),
                            {.dependsOn = CustomerName}),
                     Labelled(FormLabel("Contract Type:", "ContractType"), m_contractType),
                     Labelled(FormLabel("Start Date:", "ContractStart"), m_contractStart),
                     Labelled(FormLabel("Expiry Date:", "ContractExpiry"), m_contractExpiry)},
                Form{Field(ServiceFee), Field(WarrantyExpiry), Choice(Priority, PriorityCodes::Table),
                     Choice(SupportPerson, SystemUsers::Table), Choice(SupportArea, SupportAreas::Table)}}},
            {"Purchase Details", "Purchase", Row{
                Form{Field(PurchaseCost), Field(Installed)},
                Form{Field(Delivered),
                     Choice(OrderNo, ofCustomer("SELECT OrderNo FROM [Sales Orders] WHERE [Customer Name] = ? "
                                                "ORDER BY OrderNo"),
                            {.dependsOn = CustomerName})}}},
            {"Configuration", "Configuration", m_parts.Editor()},
            {"History", "History", Grow(m_history)},
            {"Notes", "Notes", Grow(Form{Field(Notes, notes, {.labelled = false})})},
            CustomFieldsTab()}}),
        Commands{send,
                 Command({"ListCommand_1", "Print", "&Print", "document-print"}, [this] {
                     PrintDocument({"citem.rpt", "Customer Inventory.ItemId", DocumentLayout::Text},
                                   Text(ItemId).trimmed(), windowTitle());
                 }),
                 Stretch(), SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));
    // The signal comes from a user's choice, not from filling the box in code, so InitRecordForm
    // has to call ShowContractDetails itself.
    On(qobject_cast<QComboBox*>(Control(ContractNo)), &QComboBox::activated, [this] { ShowContractDetails(); });
    // Picking a product fills in its description only while that box is empty. A text already
    // typed or stored survives a change of product, unlike in cfgItem, where the pick replaces it.
    On(qobject_cast<QComboBox*>(Control(ProductCode)), &QComboBox::activated, [this] {
        if (const QString code = Text(ProductCode); !code.isEmpty() && Text(Description).isEmpty())
            SetText(Description, LookupValue(Products::Table, {code}, Products::Description));
    });
}

// Runs once the record's fields are filled, since all three steps read their key from the boxes:
// the item id for parts and history, the contract number for the details.
void Inventory::InitRecordForm()
{
    // The parts are read when an item is opened, never again while it is edited.
    m_parts.Load(DataDb(), Text(ItemId));
    ShowHistory();
    ShowContractDetails();
}

// The contract may have been changed in its own window while this one was in the background, so
// its details are read again. The parts are left alone, because loading them here would discard
// unsaved edits.
void Inventory::Activated()
{
    RecordWindow::Activated();
    ShowContractDetails();
}

// Parts go through the database handed in, not through DataDb(), so that they are written by the
// same connection as the save in progress. Save gets both the id now in the box and the original
// key, as the two can differ when the id was edited.
void Inventory::SaveDependents(Database& database)
{
    m_parts.Save(database, Text(ItemId), OriginalKey());
}

void Inventory::Closing()
{
    // Both grids store their layout before the base class does its own closing work.
    m_parts.Grid().SaveLayout();
    m_history->SaveLayout();
    RecordWindow::Closing();
}

void Inventory::ShowHistory()
{
    // The item id is bound as a parameter, so quotes in it can't break the statement. The highest
    // request number comes first.
    m_history->ShowSelection("SELECT * FROM [Completed Requests] WHERE ItemId = ? ORDER BY RequestNo DESC",
                             {Text(ItemId)});
}

// Shows the type and dates of the contract named in the box. With no number, or one that has no
// row, all three boxes are cleared, so details of a previously chosen contract never linger.
void Inventory::ShowContractDetails()
{
    const QString contract = Text(ContractNo).trimmed();
    const auto row = contract.isEmpty() ? std::nullopt : LoadRecordToArray(ServiceContracts::Table, {contract});
    m_contractType->setText(row ? (*row)[ServiceContracts::ContractType] : QString());
    // The dates are fetched by lookup instead of being taken from the loaded row, which here only
    // decides whether there is a contract to look up.
    m_contractStart->setText(row ? LookupValue(ServiceContracts::Table, {contract}, ServiceContracts::StartDate) : "");
    m_contractExpiry->setText(row ? LookupValue(ServiceContracts::Table, {contract}, ServiceContracts::ExpiryDate)
                                  : "");
}

}
