// A double-click on a row opens the row's dialog from inside the grid's own handler of the click. Whatever happens
// while the dialog stands, the window closed under it or the program ended, the grid is still there when its handler
// goes on, and the window goes once it has returned.
#include "support/OfficeTest.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace vm::test {

// The constructor stores a parent and one child row for each kind of window except the report,
// Cases pairs each window with the dialog it should raise, and DoubleClickUnder plays one case.
// The QPointer it returns tells a test whether the window outlived the double-click.
class RowDialogs : public OfficeTest {
protected:
    RowDialogs()
    {
        // Rows go in before LogIn, and each detail row repeats its parent's key, such as quote 7
        // or order 501, so that the record opens with a row to double-click. No report is stored
        // here: that case needs "Accounts by Territory" to exist already.
        Add(Customers::Table, {{Customers::CustomerName, account}});
        Add(Suppliers::Table, {{Suppliers::SupplierName, "Parts Ltd"}});
        Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, account}});
        Add(QuotationsDetail::Table, {{QuotationsDetail::QuoteNo, 7},
                                      {QuotationsDetail::LineNo, 1},
                                      {QuotationsDetail::ProductCode, "PUMP"},
                                      {QuotationsDetail::Quantity, 2}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 501}, {SalesOrders::CustomerName, account}});
        Add(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, 501},
                                       {SalesOrdersDetail::LineNo, 1},
                                       {SalesOrdersDetail::Description, "Toner"},
                                       {SalesOrdersDetail::Quantity, 1}});
        Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 9}, {PurchaseOrders::CustomerName, "Parts Ltd"}});
        Add(PurchaseOrdersDetail::Table, {{PurchaseOrdersDetail::OrderNo, 9},
                                          {PurchaseOrdersDetail::LineNo, 1},
                                          {PurchaseOrdersDetail::Description, "Gaskets"},
                                          {PurchaseOrdersDetail::Quantity, 40}});
        Add(RMAs::Table, {{RMAs::RMANo, 5}, {RMAs::CustomerName, account}});
        Add(RMAItems::Table, {{RMAItems::RMANo, 5}, {RMAItems::ItemNo, 1}, {RMAItems::SerialNo, "SN-1"}});
        Add(CustomerInventory::Table,
            {{CustomerInventory::ItemId, "IT-1"}, {CustomerInventory::CustomerName, account}});
        Add(ItemConfiguration::Table, {{ItemConfiguration::ItemId, "IT-1"},
                                       {ItemConfiguration::SubItemNo, 1},
                                       {ItemConfiguration::Description, "Motor"}});
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 3}, {CurrentRequests::CustomerName, account}});
        Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, 3},
                                      {RequestMaterials::LineNo, 1},
                                      {RequestMaterials::Description, "Seal"},
                                      {RequestMaterials::Quantity, 1}});
        Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
        Add(CustomerCarePlansSteps::Table, {{CustomerCarePlansSteps::PlanName, "Welcome"},
                                            {CustomerCarePlansSteps::StepNo, 1},
                                            {CustomerCarePlansSteps::Description, "Call to welcome"}});
        Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
        // Two responses, each ended by a tab, with a branch for each in the same order: Yes has 2
        // and No has 3. The last test needs at least one of them in the item's list to
        // double-click.
        Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, "Survey"},
                                   {ScriptsDetail::ScriptBranchId, 1},
                                   {ScriptsDetail::Prompt, "Was the engineer on time?"},
                                   {ScriptsDetail::ResponseType, 2},
                                   {ScriptsDetail::Responses, "Yes\tNo\t"},
                                   {ScriptsDetail::Branches, "2\t3\t"}});
        LogIn();
    }

    struct Case {
        const char* what;
        std::function<Window&()> open;
        /// The dialog that a double-click on the first row opens.
        QString dialog;
        // Left empty, the window stays on the tab with which it opens. A case that names a tab
        // must open a RecordWindow, or the cast in DoubleClickUnder throws.
        QString tab = {};
    };

    static std::vector<Case> Cases()
    {
        // The returned function copies the table and key, since it runs after the arguments of
        // this call are gone.
        const auto stored = [](const QString& table, const Key& key) {
            return [table, key]() -> Window& { return *OpenStoredRecord(table, key); };
        };
        return {
            {"a quotation's line", stored(Quotations::Table, {7}), "LineItem"},
            {"a sales order's line", stored(SalesOrders::Table, {501}), "LineItem"},
            {"a purchase order's line", stored(PurchaseOrders::Table, {9}), "LineItem"},
            {"an RMA's item", stored(RMAs::Table, {5}), "RMAItem"},
            {"a report's item", stored(ReportDefinitions::Table, {"Accounts", "Accounts by Territory"}), "ReportItem"},
            {"an inventory item's part", stored(CustomerInventory::Table, {"IT-1"}), "cfgItem"},
            {"a request's material", stored(CurrentRequests::Table, {3}), "LineItem", "Materials"},
            {"a plan's step", stored(CustomerCarePlans::Table, {"Welcome"}), "PlanStep"},
            {"a script's item", stored(Scripts::Table, {"Survey"}), "ScriptItem"},
        };
    }

    /// Opens the case's window, double-clicks its first row and runs `meanwhile` in the dialog that it opens.
    QPointer<Window> DoubleClickUnder(const Case& test,
                                      const std::function<void(Window& window, QWidget& dialog)>& meanwhile)
    {
        Window& window = test.open();
        if (!test.tab.isEmpty())
            dynamic_cast<RecordWindow&>(window).SetCurrentTab(test.tab);
        // As the click would, the user's window comes to the front.
        Main().activateWindow();
        (void)QTest::qWaitForWindowActive(&Main());
        Settle();
        auto& grid = Find<Grid>(window, "TDBGrid1");
        EXPECT_TRUE(grid.HasRows());
        // Taken before the double-click, because the window may be destroyed before this method
        // returns and a plain reference could not tell. It is null on return where the window has
        // gone.
        const QPointer<Window> opened = &window;
        // Must be set before the double-click, which does not return while the dialog stands.
        // Capturing by reference holds for the same reason: the callback runs while this call is
        // still on the stack.
        User.ExpectDialog(test.dialog, [&](QWidget& dialog) { meanwhile(window, dialog); });
        // The first shown column, as column 0 may be hidden: with columns 1 and 2 shown, the click
        // lands in column 1.
        DoubleClick(grid, grid.model()->index(0, grid.ShownColumns().value(0)));
        Settle();
        User.Verify();
        return opened;
    }

    const QString account = "Acme";
};

TEST_F(RowDialogs, ADoubleClickOpensTheRowsDialogAndTheWindowGoesOnAfterIt)
{
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.what);
        const QPointer<Window> window =
            DoubleClickUnder(test, [](Window&, QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        // An ASSERT, because the next lines go through the pointer; an EXPECT would let them run
        // on null.
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->IsClosed());
        window->Close();
        Settle();
        EXPECT_FALSE(window);
    }
}

// Inside the callback the window is closed but must still exist; after DoubleClickUnder has
// settled it must be gone. Destroyed any earlier, it would take the grid from under its running
// handler.
TEST_F(RowDialogs, TheWindowClosedUnderTheDialogGoesOnceTheDoubleClickHasBeenHandled)
{
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.what);
        const QPointer<Window> gone = DoubleClickUnder(test, [](Window& window, QWidget& dialog) {
            const QPointer<Window> closed = &window;
            window.Frame().close();
            // The dialog is closed with its window; the window itself waits.
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(closed);
        });
        EXPECT_FALSE(gone);
        EXPECT_TRUE(OpenWindows().isEmpty());
    }
}

TEST_F(RowDialogs, TheProgramEndedUnderTheDialogLeavesTheDoubleClickToReturn)
{
    EndAsTheProgramEnds();
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.what);
        DoubleClickUnder(test, [this](Window&, QWidget&) {
            // The main window is closed from within the callback, so the program has ended while
            // the double-click is still on the stack; the second check is made after it has
            // unwound.
            Main().close();
            EXPECT_TRUE(ProgramEnded());
        });
        EXPECT_TRUE(ProgramEnded());
        EXPECT_TRUE(OpenWindows().isEmpty());
        // The next case needs a main window again. The stored rows are not added anew, since the
        // fixture is built once for the test and not for each case.
        LogIn();
    }
}

// Two double-clicks are nested here: the script's grid is in its handler while the item's dialog
// stands, and the item's list is in its own while the response's dialog stands. An ending from the
// innermost callback must let both return in turn.
TEST_F(RowDialogs, ARowOfADialogsListOpensItsOwnDialogAndTheWindowUnderBothMayGo)
{
    // The script's item is a dialog, whose responses open a dialog of their own by a double-click.
    for (const bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "the program ended" : "the script closed");
        if (ending)
            EndAsTheProgramEnds();
        const Case script{"a script's item", []() -> Window& { return *OpenStoredRecord(Scripts::Table, {"Survey"}); },
                          "ScriptItem"};
        const QPointer<Window> window = DoubleClickUnder(script, [&](Window& owner, QWidget& item) {
            auto& responses = Find<QTreeWidget>(item, "ListView1");
            // In this callback ASSERT leaves only the lambda, not the test, so the checks after
            // DoubleClickUnder still run.
            ASSERT_GT(responses.topLevelItemCount(), 0);
            User.ExpectDialog("ScriptResponse", [&](QWidget& response) {
                if (ending)
                    Main().close();
                else
                    owner.Frame().close();
                EXPECT_FALSE(response.isVisible());
            });
            // When the inner double-click returns, the item's dialog must be hidden but not yet
            // destroyed, because the outer double-click that opened it has still to return.
            const QPointer<QWidget> shown = &item;
            DoubleClick(responses, responses.model()->index(0, 0));
            // The item's dialog went with the window under it, once the response's had been closed.
            EXPECT_TRUE(shown);
            EXPECT_FALSE(item.isVisible());
        });
        EXPECT_FALSE(window);
        EXPECT_TRUE(OpenWindows().isEmpty());
        if (ending)
            LogIn();
    }
}

}
