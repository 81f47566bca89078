// Each record window opens as large as what it shows needs, within the main window: its boxes show their texts whole,
// and a document's lines show every column.
#include "support/OfficeTest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>

namespace vm::test {
namespace {

const QString Account = "Greenborough Publishing Group";
const QString LongLine = "Annual support for the editorial workstations, with on-site visits";

/// The faults of what the window shows: a box that cuts its text, and a grid that hides a column where it should not.
QStringList Faults(Window& window, bool everyColumn = false)
{
    QStringList faults;
    const QRect room = window.Frame().parentWidget()->rect();
    const QSize wanted = window.Frame().sizeHint().boundedTo(room.size());
    if (window.Frame().width() < wanted.width() || window.Frame().height() < wanted.height())
        faults += QString("opens at %1x%2 of %3x%4")
                      .arg(window.Frame().width())
                      .arg(window.Frame().height())
                      .arg(wanted.width())
                      .arg(wanted.height());
    // The boxes of every tab, each in turn.
    const auto boxFaults = [&faults, &window] {
        for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (!box->isVisible() || box->text().isEmpty())
                continue;
            const QWidget* shown = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            const QString fault = shown->objectName() + " cuts \"" + box->text() + "\"";
            if (box->fontMetrics().horizontalAdvance(box->text()) > room && !faults.contains(fault))
                faults += fault;
        }
    };
    boxFaults();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            Settle();
            boxFaults();
        }
        tabs->setCurrentIndex(current);
    }
    for (const Grid* grid : window.findChildren<Grid*>()) {
        if (!grid->isVisible() || grid->objectName() != "TDBGrid1" || !grid->sizeHint().isValid())
            continue;
        const int right = grid->horizontalHeader()->length();
        if (everyColumn && window.Frame().width() < room.width() && right > grid->viewport()->width())
            faults +=
                QString("its grid shows %1 of the %2 pixels of its columns").arg(grid->viewport()->width()).arg(right);
    }
    return faults;
}

}

class WindowRoom : public OfficeTest {
protected:
    WindowRoom()
    {
        Add(Customers::Table, {{Customers::CustomerName, Account}});
        Add(Contacts::Table, {{Contacts::CustomerName, Account},
                              {Contacts::ContactName, "Ann Lee"},
                              {Contacts::FirstContact, Moment({2025, 11, 3}, {9, 5, 12})},
                              {Contacts::LastContact, Moment({2026, 3, 10}, {15, 30, 45})},
                              {Contacts::NextContact, Moment({2026, 3, 17}, {10, 0})}});
    }

    /// Opens the stored record, shows it as the main window holds it, on the tab of that key if any, and lists what
    /// it cannot show.
    QStringList Open(const QString& table, const Key& key, const QString& shot, bool everyColumn = false,
                     const QString& tab = {})
    {
        RecordWindow* window = OpenStoredRecord(table, key);
        if (!window)
            return {"does not open"};
        window->SetCurrentTab(tab);
        Settle();
        Screenshot(Main(), shot);
        const QStringList faults = Faults(*window, everyColumn);
        window->Close();
        Settle();
        return faults;
    }

    /// Eight lines whose texts and figures are as long as an office's get.
    template <class Lines>
    static void AddLines(int document)
    {
        for (int line = 1; line <= 8; ++line)
            // The document's number stands before the line's.
            Add(Lines::Table, {{Lines::LineNo - 1, document},
                               {Lines::LineNo, line},
                               {Lines::ProductCode, QString("SUPPORT-PLUS-%1").arg(line)},
                               {Lines::Description, LongLine},
                               {Lines::Quantity, 12},
                               {Lines::UnitPrice, 1250.5},
                               {Lines::DiscountRate, 12.5},
                               {Lines::TaxRate, 20},
                               {Lines::LineValue, 15756.3}});
    }
};

TEST_F(WindowRoom, ADocumentShowsEveryColumnOfItsLines)
{
    LogIn();
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, Account}});
    AddLines<SalesOrdersDetail>(7);
    EXPECT_THAT(Open(SalesOrders::Table, {7}, "RoomOrder", true), testing::IsEmpty());

    Add(Quotations::Table, {{Quotations::QuoteNo, 8}, {Quotations::CustomerName, Account}});
    AddLines<QuotationsDetail>(8);
    EXPECT_THAT(Open(Quotations::Table, {8}, "RoomQuote", true), testing::IsEmpty());

    Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 9}, {PurchaseOrders::CustomerName, Account}});
    AddLines<PurchaseOrdersDetail>(9);
    EXPECT_THAT(Open(PurchaseOrders::Table, {9}, "RoomPurchaseOrder", true), testing::IsEmpty());
}

TEST_F(WindowRoom, ARecordWindowShowsItsAccountDatesAndItems)
{
    LogIn();
    EXPECT_THAT(Open(Contacts::Table, {Account, "Ann Lee"}, "RoomContact", false, "Comments"), testing::IsEmpty());

    Add(SalesOpportunities::Table, {{SalesOpportunities::CustomerName, Account},
                                    {SalesOpportunities::Identified, Moment({2026, 3, 10}, {15, 30, 45})},
                                    {SalesOpportunities::Description, "Second site"}});
    EXPECT_THAT(Open(SalesOpportunities::Table, {Account, Moment({2026, 3, 10}, {15, 30, 45})}, "RoomOpportunity"),
                testing::IsEmpty());

    Add(RMAs::Table, {{RMAs::RMANo, 4}, {RMAs::CustomerName, Account}, {RMAs::Summary, "Returned drive"}});
    EXPECT_THAT(Open(RMAs::Table, {4}, "RoomRMA"), testing::IsEmpty());

    Add(ServiceContracts::Table, {{ServiceContracts::CustomerName, Account}, {ServiceContracts::ContractId, "C-12"}});
    for (int item = 1; item <= 6; ++item)
        Add(CustomerInventory::Table, {{CustomerInventory::CustomerName, Account},
                                       {CustomerInventory::ItemId, QString::number(item)},
                                       {CustomerInventory::ContractNo, "C-12"},
                                       {CustomerInventory::Description, "Editorial workstation"}});
    RecordWindow* contract = OpenStoredRecord(ServiceContracts::Table, {"C-12"});
    ASSERT_TRUE(contract);
    Settle();
    const auto& items = Find<Grid>(*contract, "TDBGrid1");
    EXPECT_GE(items.viewport()->height(), 4 * items.verticalHeader()->defaultSectionSize()) << "four items in view";
    EXPECT_THAT(Faults(*contract), testing::IsEmpty());
    Screenshot(Main(), "RoomContract");
}

TEST(GridRoom, GivesRoomToTheColumnsThatCutTheirTextsAndTakesItBack)
{
    Grid grid;
    grid.SetColumns({{.caption = "Code"}, {.caption = "Description"}, {.caption = "Value"}});
    grid.ShowRecords(std::vector{Record({Value("A1"), Value(LongLine + ", and again " + LongLine), Value(12.5)})});
    grid.resize(300, 200);
    grid.show();
    const int code = grid.columnWidth(0), description = grid.columnWidth(1), value = grid.columnWidth(2);
    EXPECT_LT(code + description + value, 900);

    grid.resize(1400, 200);
    EXPECT_EQ(grid.columnWidth(0), code) << "it shows its text already";
    EXPECT_GT(grid.columnWidth(1), description + 200);
    EXPECT_EQ(grid.columnWidth(2), value);

    grid.resize(300, 200);
    EXPECT_EQ(grid.columnWidth(1), description) << "the room is taken back";
}

}
