/*
 * Shows one account under a header, with a side list that chooses among the pages of a hidden tab
 * strip. A row chosen there switches the strip, whose change runs TabChanged, and that moves the
 * one shared RelatedList to the new page and fills it for the account. m_selectedTable names the
 * table on view and is empty on pages without a list; refreshing, closing and sending letters
 * depend on it. The constructor must add the pages before it fills the side list, and connects the
 * signals after both.
 */
#include "accounts/Customer.h"

#include "accounts/CustomerLists.h"
#include "accounts/CustomerSheet.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/RelatedList.h"
#include "platform/printing/PrintJob.h"
#include "platform/system/Clock.h"
#include "records/TableLookup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm::accounts {
namespace {

using enum Customers::Position;

/// The page of a list tab, which holds the one list while its tab is chosen. It asks for the list's room also while
/// it does not hold it, so that the window opens as wide as its lists need and keeps that width from tab to tab.
class ListPage : public QWidget {
public:
    // The page keeps a reference, so the list must still exist whenever a layout asks the page for
    // its size.
    explicit ListPage(const QWidget& list) : m_list(list) {}
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(m_list.sizeHint()); }

private:
    const QWidget& m_list;
};

// This property ties a page to its table or tag. Pages are found by it and not by index, because
// tabs that the user may not view are left out and shift the rest.
constexpr auto TabKeyProperty = "TabKey";

QFrame* Rule()
{
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// No page gives an empty key, which names none of the account's tables.
QString KeyOfPage(const QWidget* page)
{
    return page ? page->property(TabKeyProperty).toString() : QString();
}

/// A label's words, without the mark of its mnemonic.
QString PlainText(const QString& text)
{
    // A doubled mark stands for a real ampersand, so it is parked as character 1 while the single
    // ones are removed: "&R&&D" becomes "R&D".
    return QString(text).replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
}

}

/// One tab: its contents, or for a table none but the one list when it is chosen, and the table as its key.
struct Customer::Page {
    QString caption;
    // Serves as the page's key too when it has no table.
    QString tag;
    QString icon;
    QString table;
    QWidget* contents = nullptr;
    QString toolTip;
};

// The shared list gets functions, not values, so it asks about the saved state, the defaults and
// the addressee at the moment it needs them.
Customer::Customer()
    : RecordWindow({.table = Customers::Table,
                    .name = "Customer",
                    .caption = "Account Details",
                    .icon = "view-pim-contacts",
                    .size = Twips{10695, 7035},
                    .savedStatus = Msg::AccountSaved,
                    .staysOpen = true,
                    .formCaptionsLast = true}),
      m_tabs(Named(new QTabWidget, "TabStrip1")), m_tabList(Named(new QListWidget, "TabList")),
      m_list(new RelatedList(*this, {.ready = [this] { return AccountSaved(); },
                                     .newRow =
                                         [this](const RelatedTable& related) {
                                             // Starts from the values in the window, so changes to
                                             // the account that are not saved yet reach the new
                                             // row as well.
                                             return NewRelatedRowDefaults(related.table, Collect(),
                                                                          Global.CurrentUserId, Now());
                                         },
                                     .addressee = [this] { return Addressee{Text(CustomerName)}; }}))
{
    m_list->setObjectName("DataPanel_1");
    // Takes in all the account's tables, also those whose tabs AddPages will leave out for this
    // user.
    QStringList listed;
    for (const RelatedTable& related : AccountTables())
        listed += related.table;
    m_list->Grid().ExpectRowsOf(listed);

    // The list tabs share one list, which moves to the page of the tab that is chosen.
    std::vector<Page> pages{{"Address", "Address", "go-home", {}, AddressPanel()}};
    // clang-format off
    const Page lists[] = {
        {"Contacts", "Contacts", "view-pim-contacts", Contacts::Table},
        {"Activities", "Activity", "view-pim-journal", Activities::Table},
        {"Scheduled", "Scheduled", "view-calendar-upcoming-events", ScheduledActivities::Table},
        {"Opportunities", "Opportunities", "office-chart-line", SalesOpportunities::Table},
        {"Sales Orders", "Orders", "view-financial-list", SalesOrders::Table},
        {"Quotations", "Quotes", "document-edit-sign", Quotations::Table},
        {"Scripts", "Scripts", "text-x-script", ScriptsHistory::Table},
        {"Sales Plans", "Plans", "view-calendar-timeline", CustomerCarePlanStatus::Table},
        {"Service OS", "Service OS", "tools-wizard", CurrentRequests::Table},
        {"Service Hist", "Service Hist", "document-open-recent", CompletedRequests::Table},
        {"Contracts", "Contracts", "view-certificate", ServiceContracts::Table},
        {"Inventory", "Inventory", "package", CustomerInventory::Table},
        {"RMAs", "RMAs", "edit-undo", RMAs::Table},
        {"Attachments", "Attachments", "mail-attachment", CustomerAttachments::Table},
        {"Feedback", "Feedback", "help-feedback", CustomerFeedback::Table},
        {"Projects", "Projects", "project-development", Projects::Table},
    };
    // clang-format on
    pages.insert(pages.end(), std::begin(lists), std::end(lists));
    pages.push_back({"Notes", "Notes", "view-pim-notes", {}, NotesPanel()});
    // An empty caption means that there is no such tab to add.
    if (const Tab custom = CustomFieldsTab(); !custom.caption.isEmpty())
        pages.push_back(
            {custom.caption, "CustomFields", "document-properties", {}, custom.contents.Panel(), custom.toolTip});
    AddPages(pages);

    auto* save = SaveCommand("ListCommand_0");
    auto* billing = Command({"ListCommand_2", "Billing", "&Billing", "wallet-open"},
                            [this] { OpenWindow("BillInfo", {Text(CustomerName)}); });
    auto* print = Command({"ListCommand_3", "Print", "&Print..."}, [this] { PrintAccount(); });
    auto* letter = Command({"SubButton_3", "Letter", "&Letter...", "mail-message-new"}, [this] { SendLetter(); });

    // clang-format off
    Lay(Row{m_tabList,
            Column{Header(),
                   Rule(),
                   Grow(m_tabs),
                   Commands{letter, print, billing, Stretch(), save, CloseCommand("ListCommand_1")}}});
    // clang-format on

    billing->setVisible(Global.HasBillingAccess && IsWindowRegistered("BillInfo"));
    letter->setVisible(IsWindowRegistered("SendSelect"));
    m_tabList->setAccessibleName("Pages of the account");
    // Has to follow AddPages, for it copies the strip's tabs. It precedes the connections, so
    // choosing its first row does not run TabChanged too early.
    FillTabList();
    On(m_tabs, &QTabWidget::currentChanged, [this] { TabChanged(m_tabs->currentIndex()); });
    // The side list drives the strip and the strip drives the page. TabChanged sets the row in
    // return, with signals blocked, for the changes that begin at the strip.
    On(m_tabList, &QListWidget::currentRowChanged, [this] { m_tabs->setCurrentIndex(m_tabList->currentRow()); });
    // The strip already stands on its first page, so no signal will come for it and the first call
    // is made by hand.
    TabChanged(0);
}

Item Customer::Header()
{
    auto* pick = SmallCommand({"Searchf", "Search", "Choose another account", "edit-find"}, [this] { PickAccount(); });
    // clang-format off
    Item header = Column{
        Form{Field(CustomerName, {.beside = pick})},
        Row{Form{Field(TelephoneNo), Field(FaxNo), Field(AccountNo), Field(ReferredBy)},
            Form{Choice(SalesRepresentative, SystemUsers::Table, {.name = "SalesRep"}),
                 Choice(Campaign, SalesCampaigns::Table),
                 Choice(Relationship, RelationshipCodes::Table)},
            Form{Choice(IndustryType, IndustryCodes::Table, {.name = "Industry"}),
                 Choice(SalesTerritory, SalesTerritories::Table, {.name = "Territory"}),
                 Choice(TimeZone, TimeZones::Table)}}};
    // clang-format on

    // The account's name heads the window.
    QWidget* name = Control(CustomerName);
    QFont font = name->font();
    font.setBold(true);
    // The size is taken from the control's own font and raised by 15 per cent, so 10 points become
    // 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    name->setFont(font);
    return header;
}

// PrintAccount finds the two groups by the names Frame1 and Frame2 to get its headings, so a
// change of name must be made in both places.
QWidget* Customer::AddressPanel()
{
    auto* toDelivery = SmallCommand({"CopyAddress_0", "CopyAddress1", "Copy to the delivery address", "go-next"},
                                    [this] { CopyAddress(true); });
    auto* toPostal = SmallCommand({"CopyAddress_1", "CopyAddress2", "Copy to the postal address", "go-previous"},
                                  [this] { CopyAddress(false); });
    // clang-format off
    QWidget* panel = Column{
        Row{Group{"Postal Address", "Address1",
                  Form{Field(PStreet), Field(PCity), Field(PState), Field(PPCode)}, "Frame1"},
            Column{Stretch(), toDelivery, toPostal, Stretch()},
            Group{"Delivery Address", "Address2",
                  Form{Field(DStreet), Field(DCity), Field(DState), Field(DPCode)}, "Frame2"}},
        Form{Choice(Country, Countries::Table), Field(InternetURL), Field(EMailAddress, {.name = "EMail"})}}.Panel();
    // clang-format on
    panel->setObjectName("DataPanel_0");
    return panel;
}

// Holds the three dates that ShowContactDates brings up to date.
QWidget* Customer::NotesPanel()
{
    // clang-format off
    QWidget* panel = Column{
        Row{Form{Field(FirstDate)}, Form{Field(LastDate)}, Form{Field(NextDate)}},
        Grow(Form{Field(Comments)})}.Panel();
    // clang-format on
    panel->setObjectName("DataPanel_2");
    return panel;
}

// Makes a tab of each page that the user may view, in the order given. The shared list must exist
// by now, since the list pages refer to it.
void Customer::AddPages(const std::vector<Page>& pages)
{
    // The side list takes the place of the tab bar, but the tabs stay and supply its icons, texts
    // and tips.
    m_tabs->tabBar()->hide();
    m_tabs->setDocumentMode(true);
    for (const Page& page : pages) {
        // A user who may not see a table has no tab for it.
        if (!page.table.isEmpty() && !MayView(page.table))
            continue;
        auto* holder = page.contents ? new QWidget : new ListPage(*m_list);
        SetTag(*holder, page.tag);
        // Pages without a table go by their tag, which is why SetCurrentTab finds the first page
        // under "Address".
        holder->setProperty(TabKeyProperty, page.table.isEmpty() ? page.tag : page.table);
        // A page with contents is filled at once. A list page gets an empty layout, which
        // TabChanged needs when it puts the shared list there.
        if (page.contents)
            Column{Grow(page.contents)}.Fill(*holder);
        else
            new QVBoxLayout(holder);
        holder->layout()->setContentsMargins({});
        const int index = m_tabs->addTab(holder, Icon(page.icon), page.caption);
        m_tabs->setTabToolTip(index, page.toolTip);
    }
}

// Adds one row for each tab in the same order, so a row number is also a tab index. The signal
// connections and TabChanged use the one for the other, so sorting or leaving out rows here would
// open the wrong pages.
void Customer::FillTabList()
{
    // The tabs' texts, once the definitions have given them theirs, head a list that keeps every tab in view.
    m_tabList->setIconSize({16, 16});
    m_tabList->setUniformItemSizes(true);
    m_tabList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabList->setStyleSheet("QListWidget::item { padding: 2px 6px; }");
    for (int index = 0; index < m_tabs->count(); ++index) {
        auto* item = new QListWidgetItem(m_tabs->tabIcon(index), PlainText(m_tabs->tabText(index)), m_tabList);
        item->setToolTip(m_tabs->tabToolTip(index));
    }
    // The rows are equally high, so the first one's height is enough: 20 rows of 24 pixels make
    // 480, and the frame is added above and below. As the scroll bars are off, this minimum height
    // keeps the last rows in reach.
    const int rows = m_tabList->sizeHintForRow(0) * m_tabList->count();
    // The widest row sets the width, so no tab's text is cut.
    m_tabList->setFixedWidth(m_tabList->sizeHintForColumn(0) + 2 * m_tabList->frameWidth() + 8);
    m_tabList->setMinimumHeight(rows + 2 * m_tabList->frameWidth());
    m_tabList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_tabList->setCurrentRow(0);
}

// A key that no page has, such as a table that the user may not view, leaves the current tab as it
// is.
void Customer::SetCurrentTab(const QString& key)
{
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (KeyOfPage(m_tabs->widget(index)) == key)
            m_tabs->setCurrentIndex(index);
    }
}

// Runs at each change of the strip, and once from the constructor for the first page.
void Customer::TabChanged(int index)
{
    // m_selectedTable still names the table that is being left, so this must come before it is set
    // anew and before the list moves.
    if (!m_selectedTable.isEmpty())
        m_list->Leave();
    QWidget* page = m_tabs->widget(index);
    const RelatedTable* related = AccountTable(KeyOfPage(page));
    // Address, Notes and the custom fields have keys that match no table, which leaves this empty
    // and the list where it was.
    m_selectedTable = related ? related->table : QString();
    {
        // Without the blocker the new row would send its own signal back to the strip while this
        // change is still under way.
        const QSignalBlocker quiet(m_tabList);
        m_tabList->setCurrentRow(index);
    }
    if (related) {
        // Adding the list to this layout makes the page its parent and so takes it from the page
        // that held it before. It is filled after that, once it has its place.
        page->layout()->addWidget(m_list);
        m_list->show();
        m_list->Show(*related, Text(CustomerName));
    }
    ShowContactDates();
}

// Does nothing on a page without a list. Otherwise the list is opened again for the name now in
// the window, which covers a change of rows as well as a change of account.
void Customer::RefreshList()
{
    if (!m_selectedTable.isEmpty())
        m_list->Reopen(Text(CustomerName));
}

// The base class goes first; then the list and the dates catch up with what other windows may have
// stored. A new account starts with the focus on its name.
void Customer::Activated()
{
    RecordWindow::Activated();
    RefreshList();
    ShowContactDates();
    if (IsNew())
        Control(CustomerName)->setFocus();
}

void Customer::ShowContactDates()
{
    // The activities that are logged, scheduled or deleted meanwhile roll them up; a box the user changed keeps its
    // text.
    ShowStoredAgain({FirstDate, LastDate, NextDate});
}

// The save may have changed the name by which the rows are found, so the list is opened again with
// the present one.
void Customer::Saved(EditMode)
{
    RefreshList();
}

void Customer::Closing()
{
    if (!m_selectedTable.isEmpty())
        m_list->Leave();
    // With no table selected, RefreshList has nothing to do and Leave is not called a second time
    // for the same list.
    m_selectedTable.clear();
    ClearStatusMessage();
}

// Related rows and letters name the account, so it must be stored first. Just a new account is
// refused, with a message; unsaved changes to an existing one do not count.
bool Customer::AccountSaved() const
{
    if (IsNew())
        ShowMessage(Msg::SaveAccountFirst);
    return !IsNew();
}

void Customer::PickAccount()
{
    const QString shown = Text(CustomerName);
    const auto picked = records::PickValue({.table = Customers::Table, .startText = shown});
    // A search that was given up and a choice of the same account both leave the window as it is.
    if (picked && *picked != shown) {
        // The account in hand is not saved first.
        if (const auto account = LoadRecordToArray(Customers::Table, {*picked})) {
            Load(Customers::Table, *account, EditMode::Existing);
            // The qualified call runs the base class's part alone; this class's own Activated
            // would refresh the list a second time.
            RecordWindow::Activated();
            RefreshList();
        }
    }
    Control(CustomerName)->setFocus();
}

void Customer::CopyAddress(bool toDelivery)
{
    // Each line is copied even when it is empty, so the target ends up the same as the source and
    // loses what it held.
    const std::pair<int, int> lines[] = {{PStreet, DStreet}, {PCity, DCity}, {PState, DState}, {PPCode, DPCode}};
    for (const auto& [postal, delivery] : lines) {
        if (toDelivery)
            SetText(delivery, Text(postal));
        else
            SetText(postal, Text(delivery));
    }
}

void Customer::PrintAccount()
{
    if (!Confirm(Msg::PrintAccountDetails))
        return;
    // The sheet takes its title, headings and values from the window, so it prints what the user
    // sees, with changes that are not saved yet.
    AccountSheet sheet{.title = windowTitle(),
                       .postalHeading = PlainText(findChild<QGroupBox*>("Frame1")->title()),
                       .deliveryHeading = PlainText(findChild<QGroupBox*>("Frame2")->title()),
                       .values = Collect()};
    // This alters the sheet's copy of the values, not the window's.
    sheet.values[SalesRepresentative] = StaffName(sheet.values[SalesRepresentative]);
    // The range ends just before PaymentDays. A position that has no label in this window gets
    // none on the sheet.
    for (int position = CustomerName; position < Customers::PaymentDays; ++position) {
        if (const QLabel* label = LabelOf(position))
            sheet.labels[position] = PlainText(label->text());
    }
    TryPrinting([&] { PrintAccountSheet(sheet); });
}

// The contact comes from the shared list when a list page is on view. On the other pages the
// letter is addressed to the account alone, and a contact left over in the list from an earlier
// tab is ignored.
void Customer::SendLetter()
{
    if (AccountSaved())
        OpenWindow("SendSelect",
                   {Text(CustomerName), m_selectedTable.isEmpty() ? QString() : m_list->CurrentContact()});
}

}
