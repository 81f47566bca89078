/*
 * Shows one customer's billing figures on a summary page and the rows behind them in a grid. The
 * constructor builds the boxes from the Balances and Billed tables and keeps them by name in
 * m_figures, where ComputeBillingSummary finds them again. Choosing a list tab sets m_listTable,
 * from which ShowBillingList sets up and fills the one grid that the list tabs share. Activated
 * refreshes the figures, and the list too once a list tab has been chosen.
 */
#include "sales/BillInfo.h"

#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/TextBox.h"
#include "records/TableLookup.h"
#include "sales/BillingSummary.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

namespace vm::sales {
namespace {

struct Figure {
    // Serves both as the widget's name and as the key in m_figures. ComputeBillingSummary looks
    // boxes up by the same spelling; a name missing from the map would give a null pointer there.
    const char* name;
    const char* tag;
    const char* caption;
};

// The order matters: the total comes first and the four ages follow in the order of
// BillingSummary's aged array, because ComputeBillingSummary pairs them by position.
constexpr Figure Balances[] = {{"CurrentBalance", "CBal", "Current Balance"},
                               {"Day30", "30Bal", "30 Day"},
                               {"Day60", "60Bal", "60 Day"},
                               {"Day90", "90Bal", "90 Day"},
                               {"Day91", "91Bal", "90+ Day"}};
constexpr Figure Billed[] = {{"BTD", "btd", "Billed To Date"},
                             {"BYTD", "bytd", "Billed Year to Date"},
                             {"BMTD", "bmtd", "Billed Month to Date"},
                             {"InvCount", "invcount", "# Invoices Issued"},
                             {"unbilled", "unbilled", "Unbilled Activities"}};

struct ListTab {
    const char* caption;
    const char* tag;
};

// TabChosen and ShowBillingList test these positions as numbers, so moving or inserting a tab
// means changing them there as well.
constexpr ListTab Tabs[] = {{"Summary", "Summary"},
                            {"Billing History", "History"},
                            {"Unbilled Activities", "Activities"},
                            {"Unbilled Service Requests", "Requests"},
                            {"Unpaid Invoices", "Unpaid"}};

/// A sum as money, or empty where it is beyond what money holds.
QString Currency(std::optional<Money> amount)
{
    return amount ? FormatAmount(*amount, u"Currency") : QString();
}

}

BillInfo::BillInfo(const QString& customerName)
    : Window({.name = "BillInfo",
              .windowKey = "Billing Info",
              .caption = "Customer Billing Information",
              .icon = "wallet-open",
              .size = Twips{8400, 5400}}),
      m_customerName(Named(new QLineEdit(customerName), "CustomerName", "CustomerName")),
      m_tabs(Named(new QTabBar, "TabStrip1")), m_pages(new QStackedWidget),
      m_grid(Named(new TableGrid, "TDBGrid1", "BillingGrid"))
{
    m_customerName->setReadOnly(true);
    TintLocked(*m_customerName);
    m_grid->ExpectRowsOf({SalesOrders::Table, Activities::Table, CompletedRequests::Table});
    const auto figures = [this](std::span<const Figure> list) {
        std::vector<Item> items;
        for (const Figure& figure : list) {
            // The invoice count is a plain figure; the other boxes hold money.
            const bool count = QStringView(u"invcount") == QLatin1StringView(figure.tag);
            auto* box =
                Named(new TextBox(count ? TextBox::Holds::Figure : TextBox::Holds::Money), figure.name, figure.tag);
            box->setReadOnly(true);
            TintLocked(*box);
            m_figures[figure.name] = box;
            items.push_back(Labelled(figure.caption, box, figure.tag));
        }
        return Form(items);
    };
    // The tabs are added before currentChanged is connected, so the first one becoming current
    // does not call TabChosen on a window still being built.
    for (const ListTab& tab : Tabs) {
        const int index = m_tabs->addTab(tab.caption);
        m_tabs->setTabData(index, QString(tab.tag));
    }
    auto* summary = Row{figures(Balances), figures(Billed)}.Panel();
    summary->setObjectName("DataPanel_0");
    auto* list = Column{Grow(m_grid)}.Panel();
    list->setObjectName("DataPanel_1");
    m_pages->addWidget(summary);
    m_pages->addWidget(list);

    QToolButton* search =
        SmallCommand({.name = "Searchf", .tag = "Search", .caption = "Choose a customer", .icon = "edit-find"}, [this] {
            if (const auto name =
                    records::PickValue({.table = Customers::Table, .startText = m_customerName->text()})) {
                m_customerName->setText(*name);
                ComputeBillingSummary();
            }
        });
    // clang-format off
    Lay(Column{
        Form{Labelled("Customer Name", Row{Grow(m_customerName), search}, "CustomerName")},
        m_tabs,
        Grow(m_pages),
        Commands{Stretch(), CloseCommand("ListCommand_1")}});
    // clang-format on
    On(m_tabs, &QTabBar::currentChanged, [this] { TabChosen(m_tabs->currentIndex()); });
}

void BillInfo::Activated()
{
    if (m_customerName->text().isEmpty())
        return;
    ComputeBillingSummary();
    if (!m_listTable.isEmpty())
        ShowBillingList();
}

void BillInfo::TabChosen(int index)
{
    // There are two pages for five tabs: the summary, and one grid page for the four lists.
    m_pages->setCurrentIndex(index == 0 ? 0 : 1);
    if (index == 0)
        return;
    // Tabs 1 and 4 both list SalesOrders; ShowBillingList tells them apart by the tab index.
    m_listTable = index == 2 ? Activities::Table : index == 3 ? CompletedRequests::Table : SalesOrders::Table;
    ShowBillingList();
}

void BillInfo::ComputeBillingSummary()
{
    Attempt(Msg::CannotOpenRecords, [this] {
        // The namespace is spelled out because the member of the same name would otherwise hide
        // the free function.
        const BillingSummary summary = sales::ComputeBillingSummary(DataDb(), m_customerName->text(), Today());
        m_figures["CurrentBalance"]->setText(Currency(summary.balance));
        // Bracket 0 goes to Balances[1], which is Day30, and bracket 3 to Balances[4], which is
        // Day91.
        for (int bracket = 0; bracket < 4; ++bracket)
            m_figures[Balances[bracket + 1].name]->setText(Currency(summary.aged[bracket]));
        m_figures["BTD"]->setText(Currency(summary.billedToDate));
        m_figures["BYTD"]->setText(Currency(summary.billedThisYear));
        m_figures["BMTD"]->setText(Currency(summary.billedThisMonth));
        m_figures["InvCount"]->setText(QString::number(summary.invoices));
        m_figures["unbilled"]->setText(Currency(summary.unbilled));
    });
}

void BillInfo::ShowBillingList()
{
    m_grid->SetupGridColumns(m_listTable);
    Attempt(Msg::CannotOpenRecords, [this] {
        const TableInfo table = DataDb().Table(m_listTable);
        // The list is for one customer, so the name column would repeat itself. Field positions
        // count from 1 and grid columns from 0: position 3 hides column 2.
        if (const auto customer = table.PositionOf(u"Customer Name"))
            m_grid->hideColumn(*customer - 1);
        const QString select = BillingListSelect(DataDb(), m_listTable, m_tabs->currentIndex() == 4);
        // The name travels as a parameter and not in the statement's text, so an apostrophe in it
        // needs no escaping.
        m_grid->ShowSelection(select + SortDirection(m_listTable), {m_customerName->text()});
    });
}

}
