/*
 * Builds the service contract window, with the contract's fields above and tabs that list its
 * items and requests below. The list tabs share one grid panel: ShowTabList moves it to the tab in
 * front and fills it with the rows linked to this contract, and runs on a tab change, when a
 * record is shown and after items are added or removed. Adding and removing write the item's
 * contract number straight to the database, apart from the window's own save. The figures that
 * other work keeps up to date are shown afresh on activation and left out of the save.
 */
#include "service/Contract.h"

#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"
#include "platform/values/Numbers.h"
#include "records/TableLookup.h"
#include "service/Contracts.h"
#include "service/MessageNumbers.h"
#include "service/SharedList.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace vm::service {

using enum ServiceContracts::Position;

namespace {

// Ties a tab, found by its tag, to the table it lists and to the column of that table that holds
// the contract's number.
struct ListTab {
    QString tag;
    QString caption;
    QString table;
    QString linkField;
    QString toolTip;
};

// The constructor lays these out by index, 0 to 2, so a new entry also needs its own line in the
// layout.
const ListTab ListTabs[] = {
    {"Items", "Supported Items", CustomerInventory::Table, "ContractNo",
     "The inventory items that the contract covers"},
    {"History", "Service History", CompletedRequests::Table, "AgreementNo",
     "The completed requests under the contract"},
    {"Current", "Current Issues", CurrentRequests::Table, "AgreementNo", "The open requests under the contract"},
};

// Answers null for a tab that has no list, such as the custom fields; callers take that as nothing
// to do.
const ListTab* TabOf(const QString& tag)
{
    for (const ListTab& tab : ListTabs) {
        if (tab.tag == tag)
            return &tab;
    }
    return nullptr;
}

}

Contract::Contract()
    : RecordWindow({.table = ServiceContracts::Table,
                    .name = "Contract",
                    .windowKey = "Contract",
                    .caption = "Service Contract Details",
                    .icon = "document-sign",
                    .size = Twips{7200, 7650},
                    .savedStatus = Msg::ContractSaved,
                    .numbered = true,
                    .formCaptionsLast = true}),
      m_tabs(Named(new QTabWidget, "TabStrip1")), m_grid(Named(new TableGrid, "TDBGrid1", "ItemList"))
{
    m_add = ToolCommand({"SubButton_0", "Add", "&Add", "list-add"}, [this] { AddItem(); });
    m_remove = ToolCommand({"SubButton_1", "Delete", "&Remove", "list-remove"}, [this] { RemoveItem(); });
    // The grid and its buttons exist once, in a panel that is laid into no tab here; the tabs get
    // empty pages, and ShowTabList puts the panel into the one in front.
    m_list = Column{Grow(m_grid), Row{m_add, m_remove, Stretch()}}.Panel();
    // Only the covered items are changed here; the requests are listed to be looked at.
    const auto items = [this] { return m_grid->Table() == CustomerInventory::Table; };
    ChangesRecord(m_add, items);
    ChangesRow(m_remove, *m_grid, items);
    OnPress(m_grid, &Grid::RowActivated, [this] { m_grid->OpenCurrentRow(); });

    // Reads the customer when the list is asked for, so the contacts belong to the customer shown
    // then.
    const Choices contacts = [this] { return ContactsOf(Text(CustomerName)); };
    auto* comments = MemoBox(4, MemoHeight::AtMost);
    QPushButton* send = Command({"ListCommand_0", "Letter", "Se&nd", "mail-send"}, [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(ContractId, {.name = "ContractNo"}), Choice(ContractType, ContractTypes::Table),
                 records::AccountField(*this, CustomerName, {}, {.locked = true}),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName}),
                 Field(StartDate), Field(ExpiryDate)},
            Form{Field(ContractCost), Field(MaxRequests), Field(RequestsToDate, {.name = "ToDate", .locked = true}),
                 Field(ResponseTime), Field(HoursPurchased), Field(HoursUsed, {.locked = true}),
                 Field(OrderNo, {.locked = true})}},
        Form{Field(Comments, comments)},
        Grow(Tabs{m_tabs, {
            {ListTabs[0].caption, ListTabs[0].tag, SharedListPage(), ListTabs[0].toolTip},
            {ListTabs[1].caption, ListTabs[1].tag, SharedListPage(), ListTabs[1].toolTip},
            {ListTabs[2].caption, ListTabs[2].tag, SharedListPage(), ListTabs[2].toolTip},
            CustomFieldsTab()}}),
        Commands{send,
                 Command({"ListCommand_1", "Print", "&Print", "document-print"}, [this] {
                     PrintDocument({"contract.rpt", "Service Contracts.ContractId", DocumentLayout::Text},
                                   Text(ContractId).trimmed(), windowTitle());
                 }),
                 Stretch(), SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));
    // A user who may not see a list's rows does not get its tab.
    for (int index = m_tabs->count() - 1; index >= 0; --index) {
        // Going from the last tab down keeps the indexes still to come valid when one is removed.
        // A tab without a list is kept whatever the user's rights.
        const ListTab* tab = TabOf(TagOf(*m_tabs->widget(index)));
        if (tab && !MayView(tab->table))
            m_tabs->removeTab(index);
    }
    // Puts an edited cost into two decimals: 250 becomes 250.00.
    OnEdited(ContractCost, [this] { SetText(ContractCost, FormatNumber(LeadingNumber(Text(ContractCost)), u"0.00")); });
    // Connected after the tabs are laid out and thinned out, since both can change the current tab
    // and would otherwise run ShowTabList while the window is still being built.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { Guarded([this] { ShowTabList(); }); });
}

void Contract::InitRecordForm()
{
    // Each contract opened lists its own rows.
    ShowTabList();
}

void Contract::Activated()
{
    // The base handles the activation first, and the three stored figures are read again after it.
    RecordWindow::Activated();
    // Closing or re-opening a request, and the billing run, change them while the window is open.
    ShowStoredAgain({RequestsToDate, HoursUsed, OrderNo});
}

void Contract::AdjustWrite(FieldValues& fields)
{
    // Requests and the billing run keep these; the window's copy may be older than the stored one.
    for (const int position : {RequestsToDate, HoursUsed, OrderNo})
        fields.erase(position);
}

void Contract::ShowTabList()
{
    // There is no current page when the tab widget is empty, and no list when the custom fields
    // are in front; the grid then stays as it was.
    QWidget* page = m_tabs->currentWidget();
    const ListTab* tab = page ? TabOf(TagOf(*page)) : nullptr;
    if (!tab)
        return;
    ShowSharedListIn(*page, m_list);
    m_list->show();
    // Columns are set up again when the table changes, not when another contract's rows of the
    // same table are shown.
    if (m_grid->Table() != tab->table)
        m_grid->SetupGridColumns(tab->table);
    // The number is compared as it stands: "007" is not "7".
    const QString key = tab->table == CustomerInventory::Table ? "ItemId" : "RequestNo";
    // The table and column names come from ListTabs, so they can be joined into the text; the
    // contract's number comes from the window and goes in as a parameter.
    m_grid->ShowSelection("SELECT * FROM [" + tab->table + "] WHERE " + tab->linkField + " = ? ORDER BY " + key +
                              SortDirection(tab->table),
                          {Text(ContractId).trimmed()});
}

void Contract::AddItem()
{
    // A new contract is not stored yet, so there is nothing that an item could be linked to.
    if (IsNew()) {
        ShowMessage(Msg::SaveContractFirst);
        return;
    }
    // Offers the items of the contract's customer, whether or not they are under a contract
    // already; picking one that is gives it this contract's number instead.
    const auto item =
        records::PickValue({.table = CustomerInventory::Table,
                            .position = 1,
                            .select = "SELECT * FROM [Customer Inventory] WHERE [Customer Name] = ? ORDER BY ItemId",
                            .parameters = {Text(CustomerName)}});
    // A closed or empty pick changes nothing. Otherwise the link is written now and stays even if
    // the window is then closed without saving.
    if (item && !item->isEmpty())
        Attempt(Msg::CannotUpdate, [&] { SetItemContract(DataDb(), *item, Text(ContractId).trimmed()); });
    // Runs after a cancelled or failed attempt too, so the list shows what is stored.
    ShowTabList();
}

void Contract::RemoveItem()
{
    if (IsNew()) {
        ShowMessage(Msg::SaveContractFirst);
        return;
    }
    // With no current row the id stays empty, and the method ends before it asks for confirmation.
    const auto row = m_grid->CurrentRecord();
    const QString item = row ? (*row)[CustomerInventory::ItemId].Text() : QString();
    if (item.isEmpty() || !Confirm(Msg::RemoveFromContract, item))
        return;
    // An empty contract number takes the item out of the contract; the item itself is not deleted
    // here.
    Attempt(Msg::CannotUpdate, [&] { SetItemContract(DataDb(), item, {}); });
    ShowTabList();
}

}
