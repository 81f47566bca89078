#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Grid.h"
#include "support/OfficeTest.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace vm::test {
namespace {

const QString LongText = "Replace the worn gasket of the inlet valve and test the pump under full pressure";

/// Windows whose grids hold long texts, on a screen that has room for them.
class GridsWithRoom : public OfficeTest {
protected:
    /// Every shown column of the grid shows the texts of its rows in view uncut, and none lies behind a scroll bar.
    static void ExpectNothingCut(const Grid& grid)
    {
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << "columns behind the scroll bar";
        const QAbstractItemModel& cells = *grid.model();
        ASSERT_GT(cells.rowCount(), 0);
        for (const int column : grid.ShownColumns()) {
            const int heading = grid.horizontalHeader()->fontMetrics().horizontalAdvance(
                cells.headerData(column, Qt::Horizontal).toString());
            EXPECT_GE(grid.columnWidth(column), heading) << "heading of column " << column;
            for (int row = 0; row < cells.rowCount(); ++row) {
                const QString text = cells.data(cells.index(row, column)).toString();
                EXPECT_GT(grid.columnWidth(column), grid.fontMetrics().horizontalAdvance(text))
                    << text.toStdString() << " in column " << column;
            }
        }
    }

    /// The window shows its grid's columns uncut where the workspace has room for them, and takes all of its width
    /// where it has not.
    static void ExpectOpenedToFit(Window& window)
    {
        const QWidget& frame = window.Frame();
        const int room = frame.parentWidget()->width();
        EXPECT_LE(frame.width(), room);
        EXPECT_LE(frame.geometry().right(), room);

        const auto& grid = Find<Grid>(window, "TDBGrid1");
        const QAbstractItemModel& cells = *grid.model();
        int needed = frame.width() - grid.viewport()->width();
        for (const int column : grid.ShownColumns()) {
            int widest = grid.horizontalHeader()->fontMetrics().horizontalAdvance(
                cells.headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < cells.rowCount(); ++row)
                widest = std::max(
                    widest, grid.fontMetrics().horizontalAdvance(cells.data(cells.index(row, column)).toString()));
            needed += widest + 18;
        }
        if (needed <= room)
            ExpectNothingCut(grid);
        else
            EXPECT_EQ(frame.width(), room) << "the columns need " << needed;
    }
};

TEST_F(GridsWithRoom, RecordWindowsOpenWideEnoughForTheirGridsColumns)
{
    SetNow({QDate(2026, 3, 10), QTime(9, 0)});
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    Add(ServiceContracts::Table,
        {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Harbour Lane Studios"}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, "Harbour Lane Studios"}});
    for (int line = 1; line <= 3; ++line) {
        Add(CustomerCarePlansSteps::Table, {{CustomerCarePlansSteps::PlanName, "Welcome"},
                                            {CustomerCarePlansSteps::StepNo, line},
                                            {CustomerCarePlansSteps::ActivityType, "Call"},
                                            {CustomerCarePlansSteps::Description, LongText},
                                            {CustomerCarePlansSteps::FormLetter, "Welcome letter for new accounts"},
                                            {CustomerCarePlansSteps::UserId, "admin"},
                                            {CustomerCarePlansSteps::ScriptName, "Survey of the first month"},
                                            {CustomerCarePlansSteps::TriggerPeriod, 30}});
        Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, "Survey"},
                                   {ScriptsDetail::ScriptBranchId, line},
                                   {ScriptsDetail::Prompt, "Did the engineer " + LongText.toLower() + '?'},
                                   {ScriptsDetail::ResponseType, 2},
                                   {ScriptsDetail::Responses, "Yes, at once;Yes, later;No"},
                                   {ScriptsDetail::Branches, "2;3;4"}});
        Add(CustomerInventory::Table, {{CustomerInventory::ItemId, line},
                                       {CustomerInventory::ProductCode, "PUMP-HP-2000-STAINLESS"},
                                       {CustomerInventory::Description, LongText},
                                       {CustomerInventory::SerialNo, "SN-2026-000184-B"},
                                       {CustomerInventory::CustomerName, "Harbour Lane Studios"},
                                       {CustomerInventory::ContractNo, "C-1"}});
        Add(QuotationsDetail::Table, {{QuotationsDetail::QuoteNo, 7},
                                      {QuotationsDetail::LineNo, line},
                                      {QuotationsDetail::ProductCode, "PUMP-HP-2000-STAINLESS-XL"},
                                      {QuotationsDetail::Description, LongText},
                                      {QuotationsDetail::Quantity, 2},
                                      {QuotationsDetail::UnitPrice, *Money::FromNumber(1234.5)}});
        Add(ScheduledActivities::Table,
            {{ScheduledActivities::CustomerName, "Harbour Lane Studios"},
             {ScheduledActivities::SchedDateTime, Moment(QDate(2026, 3, 10), QTime(10 + line, 0))},
             {ScheduledActivities::ActivityType, "Call"},
             {ScheduledActivities::Description, LongText},
             {ScheduledActivities::UserId, "admin"},
             {ScheduledActivities::ContactName, "Ann Lee"}});
    }
    LogIn();

    struct Case {
        const char* name;
        std::function<Window&()> open;
    };
    const Case cases[] = {
        {"Plan", []() -> Window& { return *OpenStoredRecord(CustomerCarePlans::Table, {"Welcome"}); }},
        {"Script", []() -> Window& { return *OpenStoredRecord(Scripts::Table, {"Survey"}); }},
        {"Contract", []() -> Window& { return *OpenStoredRecord(ServiceContracts::Table, {"C-1"}); }},
        {"Quotation", []() -> Window& { return *OpenStoredRecord(Quotations::Table, {7}); }},
        {"ToDoList",
         [this]() -> Window& {
             OpenWindow("ToDoList");
             return Child("ToDoList");
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Window& window = test.open();
        Settle();
        Screenshot(window, QString("Room%1").arg(test.name));
        ExpectOpenedToFit(window);
        window.Close();
    }
}

TEST_F(GridsWithRoom, APageThatComesIntoViewGetsTheRoomForItsGrid)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                          {Contacts::ContactName, "Ann Lee"},
                          {Contacts::BusinessPhone, "+44 20 7946 0958"},
                          {Contacts::EMailAddress, "ann.lee@harbourlanestudios.example"}});
    LogIn();
    RecordWindow& account = *OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"});
    Settle();
    account.SetCurrentTab(Contacts::Table);
    Settle();
    Screenshot(account, "RoomAccountContacts");
    ExpectOpenedToFit(account);
}

TEST_F(GridsWithRoom, AMaximisedWindowGivesItsRoomToTheColumnsThatCutTheirTexts)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(ServiceContracts::Table,
        {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Harbour Lane Studios"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    const QString longer = LongText + ", then " + LongText.toLower() + " once more";
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, 1},
                                   {CustomerInventory::ProductCode, "PUMP"},
                                   {CustomerInventory::Description, longer},
                                   {CustomerInventory::CustomerName, "Harbour Lane Studios"},
                                   {CustomerInventory::ContractNo, "C-1"}});
    Add(CustomerCarePlansSteps::Table, {{CustomerCarePlansSteps::PlanName, "Welcome"},
                                        {CustomerCarePlansSteps::StepNo, 1},
                                        {CustomerCarePlansSteps::Description, longer}});
    LogIn();
    const std::pair<QString, Key> windows[] = {{ServiceContracts::Table, {"C-1"}},
                                               {CustomerCarePlans::Table, {"Welcome"}}};
    for (const auto& [table, key] : windows) {
        SCOPED_TRACE(table.toStdString());
        Window& window = *OpenStoredRecord(table, key);
        // The user had made it narrow.
        window.Frame().resize(500, window.Frame().height());
        Settle();
        auto& grid = Find<Grid>(window, "TDBGrid1");
        const int description = 3;
        const int narrow = grid.columnWidth(description);
        window.Frame().showMaximized();
        Settle();
        Screenshot(window, "RoomMaximised" + table);
        int columns = 0;
        for (const int column : grid.ShownColumns())
            columns += grid.columnWidth(column);
        // The description has widened, also where the columns overflow the screen, and is cut only where the columns
        // use all the room there is, or where it takes half of the view.
        EXPECT_GT(grid.columnWidth(description), narrow);
        if (grid.columnWidth(description) <= grid.fontMetrics().horizontalAdvance(longer)) {
            if (grid.horizontalScrollBar()->maximum() == 0) {
                EXPECT_LE(grid.viewport()->width() - columns, std::ssize(grid.ShownColumns())) << "room left unused";
            } else {
                EXPECT_GE(grid.columnWidth(description), grid.viewport()->width() / 2 - 1);
            }
        }
        window.Close();
    }
}

}
}
