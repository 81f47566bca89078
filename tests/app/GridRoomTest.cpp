/*
 * Opens windows on rows of known texts and compares the pixel widths of frames and grid columns
 * with what those texts need or what the settings hold. A test first adds rows and settings, then
 * logs in, opens a window, lets it settle and measures. GridsWithRoom supplies an account with a
 * contact and the checks against text widths; StoredGridLayouts builds on it and compares layouts
 * in twips, 15 to a pixel. Stored widths, orders and row heights lie under a table's name and are
 * shared by the windows showing that table, so the order in which windows open and close matters.
 */
#include "accounts/Customer.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Twips.h"
#include "records/MessageNumbers.h"
#include "support/OfficeTest.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

namespace vm::test {
namespace {

// The tests measure this text with the grid's own font metrics, so they hold no pixel count for
// it. Some double it to get a text that a normal window has no room for.
const QString LongText = "Replace the worn gasket of the inlet valve and test the pump under full pressure";

/// Windows whose grids hold long texts, on a screen that has room for them.
class GridsWithRoom : public OfficeTest {
protected:
    /// An account whose one contact has a long e-mail address, opened after the login.
    RecordWindow& OpenAccountWithAContact()
    {
        // Adds the customer's row and logs in, so a caller adds its other rows and settings before
        // the call and leaves this customer out. The e-mail address is the long text that the
        // contacts page has to find room for.
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                              {Contacts::ContactName, "Ann Lee"},
                              {Contacts::BusinessPhone, "+44 20 7946 0958"},
                              {Contacts::EMailAddress, "ann.lee@harbourlanestudios.example"}});
        LogIn();
        RecordWindow& account = *OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"});
        // Callers measure the frame as soon as they have the account, so it has to be settled
        // before it is handed over.
        Settle();
        return account;
    }

    /// Every shown column of the grid shows the texts of its rows in view uncut, and none lies behind a scroll bar.
    static void ExpectNothingCut(const Grid& grid)
    {
        // A maximum of 0 means there is nothing to scroll to, so the columns together are no wider
        // than the view.
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << "columns behind the scroll bar";
        const QAbstractItemModel& cells = *grid.model();
        // Without rows the loop below would compare no cell and pass. A failure here leaves this
        // function only; the calling test goes on.
        ASSERT_GT(cells.rowCount(), 0);
        for (const int column : grid.ShownColumns()) {
            // The heading is measured in the header's font and the cells in the grid's, as the two
            // may differ.
            const int heading = grid.horizontalHeader()->fontMetrics().horizontalAdvance(
                cells.headerData(column, Qt::Horizontal).toString());
            EXPECT_GE(grid.columnWidth(column), heading) << "heading of column " << column;
            for (int row = 0; row < cells.rowCount(); ++row) {
                const QString text = cells.data(cells.index(row, column)).toString();
                // A cell's text must leave at least one pixel over, while a heading may fill its
                // column exactly: a text of 120 pixels needs a column of 121, a heading of 120 is
                // content with 120.
                EXPECT_GT(grid.columnWidth(column), grid.fontMetrics().horizontalAdvance(text))
                    << text.toStdString() << " in column " << column;
            }
        }
    }

    /// The window shows its grid's columns uncut where the workspace has room for them, and takes all of its width
    /// where it has not.
    static void ExpectOpenedToFit(Window& window)
    {
        // The parent of the frame is the workspace it moves in, so its width is the most that a
        // window can take without running out of view.
        const QWidget& frame = window.Frame();
        const int room = frame.parentWidget()->width();
        EXPECT_LE(frame.width(), room);
        // In Qt the right edge of a rectangle is its left edge plus its width less one, so a frame
        // at 0 that is 900 wide has its right edge at 899. This line catches a window that is
        // narrow enough but placed too far to the right.
        EXPECT_LE(frame.geometry().right(), room);

        const auto& grid = Find<Grid>(window, "TDBGrid1");
        const QAbstractItemModel& cells = *grid.model();
        // Starts with what the frame needs beside the columns, such as borders and margins: its
        // width less that of the grid's view. With 60 pixels around the view and two columns whose
        // widest texts take 200 and 300, the sum is 60 + 218 + 318 = 596. A workspace of 1000 must
        // then show both columns uncut, and in one of 500 the frame must be 500 wide.
        int needed = frame.width() - grid.viewport()->width();
        for (const int column : grid.ShownColumns()) {
            int widest = grid.horizontalHeader()->fontMetrics().horizontalAdvance(
                cells.headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < cells.rowCount(); ++row)
                widest = std::max(
                    widest, grid.fontMetrics().horizontalAdvance(cells.data(cells.index(row, column)).toString()));
            // The 18 pixels for each column come on top of its widest text, so a window is held to
            // show all columns uncut only where the workspace has that much to spare as well.
            needed += widest + 18;
        }
        // Just one of the two checks runs. Where the columns need more than the workspace has, cut
        // texts are no failure here, and a test that cares about one column must check it itself.
        if (needed <= room)
            ExpectNothingCut(grid);
        else
            EXPECT_EQ(frame.width(), room) << "the columns need " << needed;
    }
};

// Opens five kinds of window one after the other, each with three rows of long texts in its grid,
// and holds them to the same check.
TEST_F(GridsWithRoom, RecordWindowsOpenWideEnoughForTheirGridsColumns)
{
    // The clock is set before the login and to an hour before the planned calls, which are at
    // 11:00, 12:00 and 13:00 of the same day.
    SetNow({QDate(2026, 3, 10), QTime(9, 0)});
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    Add(ServiceContracts::Table,
        {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Harbour Lane Studios"}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, "Harbour Lane Studios"}});
    // The line number also keeps the rows of a table apart: it is the step, branch, item or
    // quotation line, and for the activities it moves the hour, since customer and moment form
    // their key.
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

    // Holds a function instead of a window, so that a window opens when its turn comes and the one
    // before it has closed.
    struct Case {
        const char* name;
        std::function<Window&()> open;
    };
    // The lambdas name their return type because a deduced one would be a Window by value, not the
    // reference to the open window that the function type asks for.
    const Case cases[] = {
        {"Plan", []() -> Window& { return *OpenStoredRecord(CustomerCarePlans::Table, {"Welcome"}); }},
        {"Script", []() -> Window& { return *OpenStoredRecord(Scripts::Table, {"Survey"}); }},
        {"Contract", []() -> Window& { return *OpenStoredRecord(ServiceContracts::Table, {"C-1"}); }},
        {"Quotation", []() -> Window& { return *OpenStoredRecord(Quotations::Table, {7}); }},
        {"ToDoList",
         [this]() -> Window& {
             // The to-do list belongs to no single record, so it is opened by name and then looked
             // up among the open windows.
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

// The contacts come into view after the window has opened, and the check then finds their grid, so
// the frame must have the room for the e-mail address by then.
TEST_F(GridsWithRoom, APageThatComesIntoViewGetsTheRoomForItsGrid)
{
    RecordWindow& account = OpenAccountWithAContact();
    account.SetCurrentTab(Contacts::Table);
    Settle();
    Screenshot(account, "RoomAccountContacts");
    ExpectOpenedToFit(account);
}

// A size chosen by hand outranks the fitting: neither another page with wider columns nor asking
// for the account again may change the frame.
TEST_F(GridsWithRoom, AWindowTheUserMadeNarrowerKeepsItsWidthOnEveryPage)
{
    RecordWindow& account = OpenAccountWithAContact();
    QWidget& frame = account.Frame();
    // Lies 40 pixels above the smallest width the frame suggests, so that the resize is not held
    // up by a minimum.
    const QSize chosen(frame.minimumSizeHint().width() + 40, frame.height() - 60);
    frame.resize(chosen);
    Settle();
    // Had the frame not taken the chosen width, the comparisons below would say nothing about
    // keeping it, so the test ends here.
    ASSERT_EQ(frame.width(), chosen.width());
    // The last page is wrapped in a QString because the elements of a braced list in a loop must
    // all have one type.
    for (const QString& page : {Contacts::Table, Activities::Table, QString("Address")}) {
        SCOPED_TRACE(page.toStdString());
        account.SetCurrentTab(page);
        Settle();
        EXPECT_EQ(frame.width(), chosen.width());
        EXPECT_EQ(frame.height(), chosen.height());
        Screenshot(account, "Narrowed" + page);
    }
    // Asked for again, the window comes forward as the user left it.
    OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"});
    Settle();
    EXPECT_EQ(frame.width(), chosen.width());
    EXPECT_EQ(frame.height(), chosen.height());
}

// The rows give several pages of the account, the planned activity and the request a long
// description, so a window that was sized for its first page alone would have to grow when a later
// page is chosen.
TEST_F(GridsWithRoom, AWindowOpensAsWideAsItsWidestPageAndKeepsThatWidthAsPagesAreChosen)
{
    SetNow({QDate(2026, 3, 10), QTime(9, 0)});
    const QString account = "Harbour Lane Studios";
    Add(Activities::Table, {{Activities::CustomerName, account},
                            {Activities::DateTime, Moment(QDate(2026, 3, 2), QTime(10, 0))},
                            {Activities::ActivityType, "Call"},
                            {Activities::Description, LongText},
                            {Activities::ContactName, "Ann Lee"},
                            {Activities::Billable, true}});
    Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                     {ScheduledActivities::SchedDateTime, Moment(QDate(2026, 3, 12), QTime(10, 0))},
                                     {ScheduledActivities::ContactName, "Ann Lee"},
                                     {ScheduledActivities::Description, LongText}});
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 5}, {CurrentRequests::CustomerName, account}});
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 5},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::DateTime, Moment(QDate(2026, 3, 2), QTime(10, 0))},
                                   {RequestActivities::Description, LongText},
                                   {RequestActivities::Duration, 90}});
    // This call logs in, so the rows above had to be added first. The reference is used again at
    // the end for the billing dialog.
    RecordWindow& customer = OpenAccountWithAContact();

    // The width of each page in turn, as the window shows it.
    const auto widths = [](QWidget& frame, QTabWidget& pages) {
        // The braces make a list that holds one width, that of the first page; in parentheses the
        // width would be taken as the number of elements. The loop therefore starts at page 1.
        QList<int> seen{frame.width()};
        for (int page = 1; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            Settle();
            seen += frame.width();
        }
        return seen;
    };
    // The first entry spells out its type, and the others, plain braces, take theirs from it.
    for (const auto& [table, key] : {std::pair<QString, Key>{Customers::Table, {account}},
                                     {ScheduledActivities::Table, {account, Moment(QDate(2026, 3, 12), QTime(10, 0))}},
                                     {CurrentRequests::Table, {5}}}) {
        SCOPED_TRACE(table.toStdString());
        RecordWindow& window = *OpenStoredRecord(table, key);
        Settle();
        const int opened = window.Frame().width();
        // With four pages and an opened width of 900, the list must read 900, 900, 900, 900. One
        // page that widens or narrows the frame fails the match.
        EXPECT_THAT(widths(window.Frame(), Find<QTabWidget>(window, "TabStrip1")), testing::Each(opened));
        Screenshot(window, "OneWidth" + window.objectName());
        // The account is left open because its button is clicked below; the other windows are done
        // with.
        if (table != Customers::Table)
            window.Close();
    }

    // The dialog is expected before the click that brings it up. Its pages are compared with the
    // width it opened with, as for the windows above, and at the end the dialog is rejected so
    // that it does not stay open.
    User.ExpectDialog("BillInfo", [&](QWidget& billing) {
        Settle();
        const int opened = billing.width();
        auto& pages = Find<QTabBar>(billing, "TabStrip1");
        for (int page = 1; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            Settle();
            EXPECT_EQ(billing.width(), opened) << "page " << page;
        }
        Screenshot(billing, "OneWidthBillInfo");
        static_cast<QDialog&>(billing).reject();
    });
    Click(customer, "ListCommand_2");
}

// A width stored for the form stands in for the fitted one: the frame opens with it, keeps it on a
// page whose columns would like more, and stores the same number when it closes.
TEST_F(GridsWithRoom, AStoredWidthStaysOnEveryPage)
{
    SaveSetting("Options", "Start Forms at Top", "2");
    // Wider than the address needs, narrower than the contacts' columns would take.
    const int stored = 1100;
    // Form widths are stored in twips, so 1100 pixels are written as 16500.
    SaveSetting(Customers::Table, "Form Width", QString::number(TwipsOf(stored)));
    RecordWindow& account = OpenAccountWithAContact();
    QWidget& frame = account.Frame();
    // In a narrower workspace the frame could not have the stored width, and the comparison below
    // would fail for a reason that has nothing to do with the setting.
    ASSERT_GT(frame.parentWidget()->width(), stored);
    EXPECT_EQ(frame.width(), stored);
    account.SetCurrentTab(Contacts::Table);
    Settle();
    EXPECT_EQ(frame.width(), stored);
    account.Close();
    Settle();
    // A whole number of pixels survives the way to twips and back, 1100 to 16500 to 1100, so the
    // text can be compared exactly.
    EXPECT_EQ(GetSetting(Customers::Table, "Form Width"), QString::number(TwipsOf(stored)));
}

// Both grids hold a description too long for a normal window. Maximised, its column must grow, and
// if it still cuts the text it must have a good reason: no room left, or half of the view already
// taken.
TEST_F(GridsWithRoom, AMaximisedWindowGivesItsRoomToTheColumnsThatCutTheirTexts)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(ServiceContracts::Table,
        {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Harbour Lane Studios"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    // More than twice as long as LongText, so the branch for a cut description can be reached even
    // on a wide screen.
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
        // One index serves both windows, as their grids have the description in the same column.
        const int description = 3;
        // Read before the frame is maximised, as the later check needs the width to compare with.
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
        // An uncut description has all it needs and is checked no further.
        if (grid.columnWidth(description) <= grid.fontMetrics().horizontalAdvance(longer)) {
            if (grid.horizontalScrollBar()->maximum() == 0) {
                // Sharing room out in whole pixels may leave a remainder, and up to one pixel for
                // each shown column is accepted: with five columns that take 1196 of 1200 pixels,
                // the 4 left over pass and 6 would not.
                EXPECT_LE(grid.viewport()->width() - columns, std::ssize(grid.ShownColumns())) << "room left unused";
            } else {
                // Where the columns overflow, the description may stop at half of the view. The
                // pixel taken off allows for rounding: a view of 1201 gives 600 by whole division,
                // and 599 is enough.
                EXPECT_GE(grid.columnWidth(description), grid.viewport()->width() / 2 - 1);
            }
        }
        window.Close();
    }
}

// Quotations, sales orders and purchase orders share one layout for their lines. The quotation
// comes a second time at the end, to show that the windows opened in between have not changed how
// it opens.
TEST_F(GridsWithRoom, EachDocumentWindowOpensOnAFreshOfficeAsTheFirstDid)
{
    // A screen of 1280 by 720, with room for a line's figures beside its description, if not for the longest.
    const QString longer = LongText + ", then " + LongText.toLower() + " once more";
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, "Harbour Lane Studios"}});
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 8}, {SalesOrders::CustomerName, "Harbour Lane Studios"}});
    Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 9}});
    for (const QString& table : {QuotationsDetail::Table, SalesOrdersDetail::Table, PurchaseOrdersDetail::Table}) {
        // Matches the document numbers added above, so the lines belong to the quotation 7, the
        // sales order 8 or the purchase order 9.
        const int number = table == QuotationsDetail::Table ? 7 : table == SalesOrdersDetail::Table ? 8 : 9;
        // The three tables of lines share their positions.
        for (int line = 1; line <= 2; ++line)
            Add(table, {{QuotationsDetail::QuoteNo, number},
                        {QuotationsDetail::LineNo, line},
                        {QuotationsDetail::ProductCode, "PUMP-HP-2000-STAINLESS-XL"},
                        {QuotationsDetail::Description, line == 1 ? LongText : longer},
                        {QuotationsDetail::Quantity, 2},
                        {QuotationsDetail::UnitPrice, *Money::FromNumber(1234.5)}});
    }
    LogIn();
    // The size is set before the first document opens, because a window is fitted to the workspace
    // it finds.
    Main().resize(1280, 720);
    Settle();

    const std::pair<QString, Key> documents[] = {
        {Quotations::Table, {7}}, {SalesOrders::Table, {8}}, {PurchaseOrders::Table, {9}}, {Quotations::Table, {7}}};
    const int quantity = 4;
    bool first = true;
    for (const auto& [table, key] : documents) {
        SCOPED_TRACE(table.toStdString());
        Window& window = *OpenStoredRecord(table, key);
        Settle();
        Screenshot(window, "FreshOffice" + window.objectName());
        // Comes before the drag below, so the first window is judged with the widths the grid
        // chose itself and the later ones with the user's width for the one column.
        ExpectOpenedToFit(window);
        auto& grid = Find<Grid>(window, "TDBGrid1");
        // The width that the user drags one column to is theirs, in every window of the layout; the rest stays the
        // grid's own.
        if (std::exchange(first, false))
            grid.horizontalHeader()->resizeSection(quantity, 100);
        // In the first round this confirms the drag; in the later ones nothing has touched the
        // column, so the 100 pixels must have come from the stored layout.
        EXPECT_EQ(grid.columnWidth(quantity), 100);

        // Maximised, the description takes the room that the other columns leave.
        window.Frame().showMaximized();
        Settle();
        Screenshot(window, "FreshOfficeMaximised" + window.objectName());
        // The room gained goes to the description and not to the column that the user has sized.
        EXPECT_EQ(grid.columnWidth(quantity), 100);
        int columns = 0;
        for (const int column : grid.ShownColumns())
            columns += grid.columnWidth(column);
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(grid.viewport()->width() - columns, std::ssize(grid.ShownColumns())) << "room left unused";
        // Restored first, so the window closes at its normal size and not as a maximised one.
        window.Frame().showNormal();
        window.Close();
        Settle();
    }
}

// A list that fitted its columns to a short text stores those widths as it closes. The account's
// page for the same table must not take them for the user's choice, as its own row has the long
// text.
TEST_F(GridsWithRoom, AListThatClosedLeavesTheAccountsPageOfItsTableToFitItsOwnRows)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(Activities::Table, {{Activities::CustomerName, "Harbour Lane Studios"},
                            {Activities::DateTime, Moment(QDate(2026, 3, 2), QTime(10, 0))},
                            {Activities::ActivityType, "Call"},
                            {Activities::Description, LongText}});
    Add(Activities::Table, {{Activities::CustomerName, "Brill and Sons"},
                            {Activities::DateTime, Moment(QDate(2026, 3, 3), QTime(10, 0))},
                            {Activities::ActivityType, "Call"},
                            {Activities::Description, "Called back"}});
    LogIn();
    Main().resize(1280, 720);
    Settle();
    // The list shows the short description first, and stores what it fitted to its rows as its own.
    Menu("mnuActivities");
    Settle();
    // Escape closes the list, and with that its layout is stored before the account opens.
    QTest::keyClick(&Find<Grid>(List(Activities::Table), "TDBGrid1"), Qt::Key_Escape);
    Settle();
    auto& account = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"}));
    account.SetCurrentTab(Activities::Table);
    Settle();
    Screenshot(account, "FreshOfficeAccountActivities");
    // Its columns overflow the window, which shows the description uncut all the same.
    ExpectOpenedToFit(account);
    // The fit check above asks nothing of single columns once they overflow the workspace, so the
    // description is measured on its own. On this page a grid column has a number one lower than
    // its field.
    const auto& grid = Find<Grid>(account, "TDBGrid1");
    EXPECT_GT(grid.columnWidth(Activities::Description - 1), grid.fontMetrics().horizontalAdvance(LongText));
}

/// Stored layouts beside room to share: what the user set is what the grid shows and stores again.
class StoredGridLayouts : public GridsWithRoom {
protected:
    /// The widths of the grid's first columns, in twips as they are stored.
    static QList<int> WidthsOf(const Grid& grid, int columns)
    {
        // Columns are taken by their logical number, so an order the user has changed makes no
        // difference, and a hidden column counts as 0. A column of 100 pixels gives 1500.
        QList<int> widths;
        for (int column = 0; column < columns; ++column)
            widths += TwipsOf(grid.columnWidth(column));
        return widths;
    }
};

// Follows one list through its stored widths, closing and reopening, a drag, a wider frame and a
// reset. The fourth column has no stored width that is read, so it is fitted to its rows.
TEST_F(StoredGridLayouts, AListShowsAndStoresTheWidthsItWasGiven)
{
    for (int number = 1; number <= 3; ++number)
        Add(Products::Table, {{Products::ProductCode, QString("PUMP-HP-2000-STAINLESS-%1").arg(number)},
                              {Products::ProductType, "Pumps and their spare parts"},
                              {Products::Description, LongText}});
    // An empty entry is a column of no width; what follows the last comma is not read.
    SaveSetting(Products::Table, "Widths", "1500,,750,2000");
    LogIn();
    Menu("mnuProducts");
    // A function and not a reference, because the list is closed and opened again and its grid has
    // to be looked up anew.
    const auto grid = [this]() -> Grid& { return Find<Grid>(List(Products::Table), "TDBGrid1"); };
    Settle();
    Screenshot(List(Products::Table), "StoredWidthsList");
    // The entries stand for 100, 0 and 50 pixels. The fourth column is left out, as its width
    // depends on the font.
    EXPECT_EQ(WidthsOf(grid(), 3), QList<int>({1500, 0, 750}));

    QTest::keyClick(&grid(), Qt::Key_Escape);
    // The empty entry comes back as a 0, and each width is followed by a comma.
    EXPECT_TRUE(GetSetting(Products::Table, "Widths").startsWith("1500,0,750,"))
        << GetSetting(Products::Table, "Widths").toStdString();

    Menu("mnuProducts");
    Settle();
    EXPECT_EQ(WidthsOf(grid(), 3), QList<int>({1500, 0, 750})) << "the layout drifts as the list is opened";
    // A column fitted to its rows, and so given room to spare, keeps the width that the user then drags it to.
    grid().horizontalHeader()->resizeSection(3, 80);
    // The extra 200 pixels give the grid room to share out again, which is when a dragged column
    // could lose its width.
    List(Products::Table).Frame().resize(List(Products::Table).Frame().size() + QSize(200, 0));
    Settle();
    EXPECT_EQ(grid().columnWidth(3), 80);
    // The answer has to be in place before F2 is pressed, since the key brings up the question.
    User.Expect(Msg::ResetListLayout, Answer::Yes);
    QTest::keyClick(&grid(), Qt::Key_F2);
    Settle();
    // A reset gives the columns the same width, 1545 twips or 103 pixels, also the second one,
    // which had none before.
    EXPECT_EQ(WidthsOf(grid(), 3), QList<int>({1545, 1545, 1545}));
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_TRUE(GetSetting(Products::Table, "Widths").startsWith("1545,1545,1545,"))
        << GetSetting(Products::Table, "Widths").toStdString();
}

// Showing a layout turns twips into whole pixels, and storing what is shown would lose the rest:
// 1510 twips are 100.67 pixels and would come back as 1500 or 1515. A column that the user has not
// sized must therefore keep its stored number.
TEST_F(StoredGridLayouts, AnUnchangedLayoutIsStoredAgainAsItWas)
{
    for (int number = 1; number <= 3; ++number)
        Add(Products::Table,
            {{Products::ProductCode, QString("PUMP-%1").arg(number)}, {Products::Description, LongText}});
    // Another program's widths, which no whole number of pixels holds.
    SaveSetting(Products::Table, "Widths", "1510,1234,755,2000,");
    SaveSetting(Products::Table, "Order", "2,0,1,");
    // A row height of 0 keeps the grid's own.
    SaveSetting(Products::Table, "RowHeight", "0");
    LogIn();
    const auto grid = [this]() -> Grid& { return Find<Grid>(List(Products::Table), "TDBGrid1"); };
    // The second round starts from what the first one stored, so a change that builds up with each
    // opening shows as well.
    for (int round = 0; round < 2; ++round) {
        Menu("mnuProducts");
        Settle();
        QTest::keyClick(&grid(), Qt::Key_Escape);
        EXPECT_TRUE(GetSetting(Products::Table, "Widths").startsWith("1510,1234,755,2000,"))
            << GetSetting(Products::Table, "Widths").toStdString();
        EXPECT_EQ(GetSetting(Products::Table, "Order"), "2,0,1,");
        EXPECT_EQ(GetSetting(Products::Table, "RowHeight"), "0");
    }
    // A column that the user sizes stores its new width; the others stay as they were.
    Menu("mnuProducts");
    // The number is the logical one and not the place on the screen. With the columns in the order
    // 2,0,1 the 90 pixels still end up as 1350 in the second entry, so widths are stored by
    // logical number.
    grid().horizontalHeader()->resizeSection(1, 90);
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_TRUE(GetSetting(Products::Table, "Widths").startsWith("1510,1350,755,2000,"))
        << GetSetting(Products::Table, "Widths").toStdString();
}

// One grid serves both pages of the account, so a height set on the contacts could leak into the
// activities on the screen and in their settings.
TEST_F(StoredGridLayouts, ARowHeightStaysWithTheLayoutThatTheUserSetItIn)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"}, {Contacts::ContactName, "Ann Lee"}});
    Add(Activities::Table, {{Activities::CustomerName, "Harbour Lane Studios"},
                            {Activities::DateTime, Moment(QDate(2026, 3, 2), QTime(10, 0))},
                            {Activities::Description, LongText}});
    LogIn();
    auto& account = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"}));
    account.SetCurrentTab(Contacts::Table);
    Settle();
    auto& grid = Find<Grid>(account, "TDBGrid1");
    // Read before the row is resized, as both later comparisons are made against the grid's own
    // height.
    const int own = grid.verticalHeader()->defaultSectionSize();
    grid.verticalHeader()->resizeSection(0, own + 15);
    // The activities have no row height of their own stored.
    account.SetCurrentTab(Activities::Table);
    Settle();
    // The reference is the one taken on the contacts page, which shows that the grid was handed on
    // and put back to its own height.
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), own);
    account.Close();
    Settle();
    // With an own height of 24 pixels, the contacts store 39 times 15, that is 585, and the
    // activities 360.
    EXPECT_EQ(GetSetting(Contacts::Table, "RowHeight"), QString::number(TwipsOf(own + 15)));
    EXPECT_EQ(GetSetting(Activities::Table, "RowHeight"), QString::number(TwipsOf(own)));
}

// Two open windows hold the layout of one table. The account took the old widths before the list
// was reset and closes after it, so it must not write them back over the reset.
TEST_F(StoredGridLayouts, AResetStaysUntilTheUserChangesTheLayout)
{
    Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"}, {Contacts::ContactName, "Ann Lee"}});
    SaveSetting(Contacts::Table, "Widths", "900,1200,600,");
    SaveSetting(Contacts::Table, "Order", "0,2,1,");
    LogIn();
    // The account shows its contacts in the layout of the list of contacts, which the user then resets.
    auto& account = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"}));
    account.SetCurrentTab(Contacts::Table);
    Settle();
    Menu("mnuContacts");
    auto& list = Find<Grid>(List(Contacts::Table), "TDBGrid1");
    User.Expect(Msg::ResetListLayout, Answer::Yes);
    QTest::keyClick(&list, Qt::Key_F2);
    QTest::keyClick(&list, Qt::Key_Escape);
    Settle();
    // The user has changed nothing in this window, so closing it must leave the settings as the
    // list stored them.
    account.Close();
    Settle();
    EXPECT_TRUE(GetSetting(Contacts::Table, "Widths").startsWith("1545,1545,1545,"))
        << GetSetting(Contacts::Table, "Widths").toStdString();
    EXPECT_TRUE(GetSetting(Contacts::Table, "Order").startsWith("0,1,2,"));

    // What the user changes in the account's list is theirs, and stored.
    auto& again = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"}));
    again.SetCurrentTab(Contacts::Table);
    Settle();
    // Makes the second column 60 pixels, or 900 twips. The other two must keep the 1545 of the
    // reset, which shows that the account reads the new layout once it is opened again.
    Find<Grid>(again, "TDBGrid1").horizontalHeader()->resizeSection(1, 60);
    again.Close();
    Settle();
    EXPECT_TRUE(GetSetting(Contacts::Table, "Widths").startsWith("1545,900,1545,"))
        << GetSetting(Contacts::Table, "Widths").toStdString();
}

// Runs the same stored widths through five grids. Each must show them although its rows have
// longer texts, and closing must not alter them.
TEST_F(StoredGridLayouts, EveryGridThatKeepsALayoutShowsItsWidthsAsStored)
{
    SetNow({QDate(2026, 3, 10), QTime(9, 0)});
    const QString account = "Harbour Lane Studios";
    Add(Customers::Table, {{Customers::CustomerName, account}});
    Add(Projects::Table, {{Projects::Name, "Refit"}, {Projects::CustomerName, account}});
    Add(Contacts::Table, {{Contacts::CustomerName, account},
                          {Contacts::ContactName, "Ann Lee of the accounts department"},
                          {Contacts::Title, "Head of purchasing for the northern stores"}});
    Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                     {ScheduledActivities::SchedDateTime, Moment(QDate(2026, 3, 10), QTime(10, 0))},
                                     {ScheduledActivities::ActivityType, "Call"},
                                     {ScheduledActivities::Description, LongText},
                                     {ScheduledActivities::UserId, "admin"}});
    // This one activity gives a row to three of the cases: the account's activities, the project's
    // page, by way of its source document, and the history of the planned activity.
    Add(Activities::Table, {{Activities::CustomerName, account},
                            {Activities::DateTime, Moment(QDate(2026, 3, 2), QTime(10, 0))},
                            {Activities::ActivityType, "Call"},
                            {Activities::Description, LongText},
                            {Activities::SourceDocType, "project"},
                            {Activities::SourceDocId, "Refit"}});
    LogIn();

    const auto page = [](Window& window, int index) {
        Find<QTabWidget>(window, "TabStrip1").setCurrentIndex(index);
        Settle();
    };
    // The key names the table under which the layout is stored, and saves tells whether the window
    // writes that layout when it closes.
    struct Case {
        const char* name;
        QString key;
        bool saves;
        std::function<Window&()> open;
    };
    const Case cases[] = {
        {"AccountContacts", Contacts::Table, true,
         [&]() -> Window& {
             auto& customer = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {account}));
             customer.SetCurrentTab(Contacts::Table);
             Settle();
             return customer;
         }},
        {"AccountActivities", Activities::Table, true,
         [&]() -> Window& {
             auto& customer = dynamic_cast<accounts::Customer&>(*OpenStoredRecord(Customers::Table, {account}));
             customer.SetCurrentTab(Activities::Table);
             Settle();
             return customer;
         }},
        {"ProjectActivities", Activities::Table, false,
         [&]() -> Window& {
             Window& project = *OpenStoredRecord(Projects::Table, {"Refit", account});
             page(project, 1);
             return project;
         }},
        {"ToDoList", ScheduledActivities::Table, true,
         [this]() -> Window& {
             OpenWindow("ToDoList");
             return Child("ToDoList");
         }},
        {"ScheduleHistory", Activities::Table, false,
         [&]() -> Window& {
             Window& schedule = *OpenStoredRecord(ScheduledActivities::Table,
                                                  {Value(account), Value(Moment(QDate(2026, 3, 10), QTime(10, 0)))});
             page(schedule, 4);
             return schedule;
         }},
    };
    const QString widths = "900,600,1200,600,750,";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Written again for each case, because three of them use the activities' layout and one
        // that saves may add entries for further columns, which would break the exact comparison
        // for those that do not.
        SaveSetting(test.key, "Widths", widths);
        Window& window = test.open();
        Screenshot(window, QString("StoredWidths%1").arg(test.name));
        const auto& grid = Find<Grid>(window, "TDBGrid1");
        ASSERT_TRUE(grid.HasRows());
        // The widths are multiples of 15, that is 60, 40, 80, 40 and 50 pixels, so they can be
        // compared without loss.
        const QList<int> stored = {900, 600, 1200, 600, 750};
        for (int column = 0; column < std::ssize(stored); ++column) {
            // A hidden column reports a width of 0 whatever is stored for it. Its entry is still
            // covered by the comparison of the settings after closing.
            if (!grid.isColumnHidden(column)) {
                EXPECT_EQ(TwipsOf(grid.columnWidth(column)), stored[column]) << "column " << column;
            }
        }
        window.Close();
        Settle();
        EXPECT_TRUE(GetSetting(test.key, "Widths").startsWith(widths)) << GetSetting(test.key, "Widths").toStdString();
        if (!test.saves) {
            // A window that does not save must leave the text untouched to its end, while one that
            // does may go on after the five widths.
            EXPECT_EQ(GetSetting(test.key, "Widths"), widths);
        }
    }
}

}
}
