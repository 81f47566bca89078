/*
 * Drives the service windows of the program as a user would, by menus, buttons, boxes and dialogs,
 * and checks the outcome both on screen and in the stored tables. A fixture fills the database
 * with a small set of customers, contracts and items and fixes the clock; a second fixture built
 * on it adds requests that already have work logged. Each test then logs in, opens windows and
 * reads records back by their keys. Messages and dialogs must be announced to User before the
 * click or entry that raises them, because they are answered while that action is still running.
 * The tests cover a request's passage from open to completed and back, the usage it charges to a
 * contract, and what must stay unchanged when a save fails or another program writes first.
 */
#include "activities/Diary.h"
#include "activities/Requests.h"
#include "foundation/data/Databases.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/widgets/MonthView.h"
#include "sales/Billing.h"
#include "service/MessageNumbers.h"
#include "service/Request.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace vm::test {
namespace {

// The data every test in this document starts from, with the steps they share. The records go in
// through the constructor, so they are in place before a test body logs in and opens its first
// window.
class ServiceRoad : public OfficeTest {
protected:
    // Acme has a contact, the contract C-1 and the item IT-1 that C-1 covers; Brill has just the
    // contract C-9. Two customers with a contract apiece let a test tell whether a window offers
    // contracts by customer. No usage figures are given for C-1, so its counters start blank and
    // the first charge takes the count to 1.
    ServiceRoad()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Acme"}, {Customers::AccountNo, "A-100"}});
        Add(Customers::Table, {{Customers::CustomerName, "Brill"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Acme"},
                              {Contacts::ContactName, "Jo Bloggs"},
                              {Contacts::BusinessPhone, "0123 456"}});
        // The prices are round so that totals can be checked by hand: two pumps sell for 2 x 10 =
        // 20 and cost 2 x 4 = 8. Tests that expect 80.00 charged and 8.00 cost depend on them.
        Add(Products::Table, {{Products::ProductCode, "PUMP"},
                              {Products::Description, "Garden pump"},
                              {Products::RetailPrice, *Money::FromNumber(10)},
                              {Products::CostPrice, *Money::FromNumber(4)}});
        Add(ContractTypes::Table, {{ContractTypes::Code, "Gold"}});
        Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-1"},
                                      {ServiceContracts::CustomerName, "Acme"},
                                      {ServiceContracts::ContractType, "Gold"}});
        Add(ServiceContracts::Table,
            {{ServiceContracts::ContractId, "C-9"}, {ServiceContracts::CustomerName, "Brill"}});
        Add(CustomerInventory::Table, {{CustomerInventory::ItemId, "IT-1"},
                                       {CustomerInventory::CustomerName, "Acme"},
                                       {CustomerInventory::ProductCode, "PUMP"},
                                       {CustomerInventory::ContractNo, "C-1"}});
        // The user that the tests log in as charges 40 an hour. The work dialog offers this rate
        // as 40.00, and 1.5 hours at it make the 60.00 of labour that the job sheet shows. No cost
        // rate is set, so labour adds nothing to a request's cost.
        DatabaseOf(SystemUsers::Table)
            .Update(SystemUsers::Table, {"admin"}, {{SystemUsers::ChargeRate, *Money::FromNumber(40)}});
        // The clock is fixed at a Monday morning so that nothing depends on the day the tests run.
        // A test that needs time to have passed sets it again before it opens its window.
        SetNow(Moment(QDate(2026, 3, 2), QTime(10, 0)));
    }

    // Goes by way of the list of open requests, whose second button starts a new one. LogIn must
    // have run first, as the menu belongs to the main window.
    Window& NewRequest()
    {
        Menu("mnuRequestsOpen");
        Click(List(CurrentRequests::Table), "ListCommand_1");
        return Child("Request");
    }

    void PickCustomer(Window& window, const QString& name)
    {
        // The handler is registered before the click because the lookup opens and is answered
        // while the click is still being handled. It takes the name by value, so it does not
        // depend on the caller's string.
        User.ExpectDialog("TableLookup", [name](QWidget& dialog) {
            Type(dialog, "fieldvalue", name);
            Click(dialog, "selectf");
        });
        Click(window, "Searchf");
    }

    // Indexes count from 0. On the request window, 2 is the work done and 3 the materials. The
    // SubButton controls act on the page that is showing, so a test must choose the tab before it
    // clicks one of them.
    static void ShowTab(Window& window, int index) { Find<QTabWidget>(window, "TabStrip1").setCurrentIndex(index); }

    // Gives just the product and the quantity and leaves the price to come from the product, so a
    // quantity of "2" makes a line worth 20. It leaves the request on its materials tab.
    void AddMaterial(Window& request, const QString& quantity)
    {
        ShowTab(request, 3);
        User.ExpectDialog("LineItem", [=](QWidget& dialog) {
            Choose(dialog, "ProductCode", "PUMP");
            Type(dialog, "Quantity", quantity);
            Click(dialog, "SaveDetails");
        });
        Click(request, "SubButton_0");
    }

    /// A saved request of Acme's, numbered.
    qint64 SavedRequest(Window& request)
    {
        PickCustomer(request, "Acme");
        Type(request, "Summary", "Pump leaks");
        Click(request, "ListCommand_1");
        return TextOf(request, "RequestNo").toLongLong();
    }

    // Reads the database anew at every call, so a test can ask before and after a step and see
    // what the step wrote, whatever an open contract window is showing.
    static Record Contract() { return Stored(ServiceContracts::Table, {"C-1"}); }
};

// Follows one request through its whole life. The steps build on each other: the item and contract
// numbers made first are what the request looks up, and the 1.5 hours logged midway are what the
// contract is charged, given back and charged again. An ASSERT guards each number that later steps
// use as a key.
TEST_F(ServiceRoad, ARequestIsLoggedWorkedChargedToItsContractReopenedAndInvoiced)
{
    LogIn();
    // The item, with its two parts, and the contract that covers it, each added in its window.
    Menu("mnuCustomerInventory");
    Click(List(CustomerInventory::Table), "ListCommand_1");
    Window& item = Child("Inventory");
    PickCustomer(item, "Acme");
    Choose(item, "ProductCode", "PUMP");
    Type(item, "SerialNo", "SN-7");
    // The handler copies the model, so each dialog gets its own: the first part is M-1, the second
    // M-2. Parts are numbered in the order they are added, which is why M-2 is looked up under 2
    // after the save.
    for (const QString model : {"M-1", "M-2"}) {
        User.ExpectDialog("cfgItem", [model](QWidget& dialog) {
            Choose(dialog, "ProductCode", "PUMP");
            Type(dialog, "ModelNo", model);
            Click(dialog, "SaveDetails");
        });
        Click(item, "SubButton_0");
    }
    // The item gets its number from this save, and the parts entered before it are written under
    // that number along with it.
    Click(item, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::InventorySaved));
    const QString itemId = TextOf(item, "ItemId");
    ASSERT_FALSE(itemId.isEmpty());
    EXPECT_EQ(Stored(ItemConfiguration::Table, {itemId, 2})[ItemConfiguration::ModelNo].Text(), "M-2");

    // The contract window stays open while the request charges it.
    Menu("mnuContracts");
    Click(List(ServiceContracts::Table), "ListCommand_1");
    Window& contract = Child("Contract");
    PickCustomer(contract, "Acme");
    Choose(contract, "ContractType", "Gold");
    Type(contract, "ContractCost", "250");
    Type(contract, "MaxRequests", "12");
    Type(contract, "HoursPurchased", "20");
    Type(contract, "ResponseTime", "4");
    Click(contract, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::ContractSaved));
    const QString contractId = TextOf(contract, "ContractNo");
    ASSERT_FALSE(contractId.isEmpty());
    // The item is added after the contract has been saved, because it records its cover by holding
    // the contract's number, which a new contract lacks until then.
    User.ExpectDialog("TableLookup", [itemId](QWidget& dialog) {
        Type(dialog, "fieldvalue", itemId);
        Click(dialog, "selectf");
    });
    Click(contract, "SubButton_0");
    EXPECT_THAT(ColumnOf(contract, CustomerInventory::ItemId), testing::ElementsAre(itemId));
    Screenshot(contract, "ContractCovering");
    // A function instead of a record, so that each use reads the stored contract again. The usage
    // it returns goes from 1 request and 1.5 hours after closing to 0 and 0 after re-opening, then
    // back to 1.
    const auto covering = [contractId] { return Stored(ServiceContracts::Table, {contractId}); };

    Window& request = NewRequest();
    PickCustomer(request, "Acme");
    // Choosing the item brings its contract, the contract's type and the product with it; none of
    // the three is typed. This works because the item was put on the contract a few steps earlier.
    Choose(request, "ItemId", itemId);
    EXPECT_EQ(TextOf(request, "ContractNo"), contractId);
    EXPECT_EQ(TextOf(request, "ContractType"), "Gold");
    EXPECT_EQ(TextOf(request, "ProductCode"), "PUMP");
    Choose(request, "ContactName", "Jo Bloggs");
    EXPECT_EQ(TextOf(request, "TelephoneNo"), "0123 456");
    Type(request, "Summary", "Pump leaks");
    // Naming a person also fills in when the request was allocated, and it is that person whom the
    // work dialog later proposes.
    Choose(request, "AllocatedPerson", "admin");
    EXPECT_FALSE(TextOf(request, "Allocated").isEmpty());
    Type(request, "ScheduleDate", ShortDate(QDate(2026, 3, 3)));
    Type(request, "ScheduleTime", "14:30");
    Screenshot(request, "Request");
    Click(request, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::RequestSaved));
    const qint64 number = TextOf(request, "RequestNo").toLongLong();
    ASSERT_GT(number, 0);
    // The date and the time are typed in two boxes but kept as one moment, so a save that took
    // just one of them would fail here.
    EXPECT_EQ(*Stored(CurrentRequests::Table, {number})[CurrentRequests::ScheduledDateTime].When(),
              Moment(QDate(2026, 3, 3), QTime(14, 30)));

    // The visit, planned for the day of the schedule, stands in the engineer's diary on that day.
    ShowTab(request, 2);
    // The visit is entered with a scheduled day and no completion, which is what makes it
    // something still to do when the diary is opened.
    User.ExpectDialog("RActivity", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "Person"), "admin");
        Type(dialog, "Description", "Replace the seal");
        Type(dialog, "Scheduled", ShortDate(QDate(2026, 3, 3)));
        Click(dialog, "SaveDetails");
    });
    Click(request, "SubButton_0");
    Menu("mnuDiary");
    // The cast is unchecked: it relies on the window named Diary being an activities::Diary, whose
    // calendar the test needs to reach.
    auto& diary = static_cast<activities::Diary&>(Child("Diary"));
    diary.Month().setSelectedDate(QDate(2026, 3, 3));
    auto& toDo = Find<QTreeWidget>(diary, "ListView1");
    ASSERT_EQ(toDo.topLevelItemCount(), 1);
    EXPECT_EQ(toDo.topLevelItem(0)->text(0), "Replace the seal");
    EXPECT_EQ(toDo.topLevelItem(0)->text(1), "Acme");
    Screenshot(Main(), "DiaryRequest");
    // The following day has to be empty. Without this step, a diary that ignored the chosen day
    // would pass as well. Going back to the 3rd fills the list again for the activation below.
    diary.Month().setSelectedDate(QDate(2026, 3, 4));
    EXPECT_EQ(toDo.topLevelItemCount(), 0);
    diary.Month().setSelectedDate(QDate(2026, 3, 3));
    toDo.setCurrentItem(toDo.topLevelItem(0));
    // Raising the signal directly stands for a double-click or the Enter key. The row is made
    // current first, so that the diary finds the entry whether it uses the signal's argument or
    // the current row.
    toDo.itemActivated(toDo.topLevelItem(0), 0);
    // It opens the request on its work, where the visit is then logged as done.
    EXPECT_EQ(&Child("Request", CurrentRequests::Table), &request);
    // The page is recognised by its tag and not by its position, so this check survives a change
    // in the order of the tabs.
    EXPECT_EQ(TagOf(*Find<QTabWidget>(request, "TabStrip1").currentWidget()), "Activities");
    SelectRow(request, RequestActivities::Description, "Replace the seal");
    User.ExpectDialog("RActivity", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "ChargeRate"), "40.00");
        // The box takes minutes, though the work log lists hours.
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        // The label is found by its tag because its wording is the very thing to be checked. If
        // none has that tag, the ASSERT leaves just this handler, not the whole test.
        const auto duration = std::ranges::find_if(labels, [](const QLabel* label) { return TagOf(*label) == "7"; });
        ASSERT_NE(duration, labels.end());
        EXPECT_EQ((*duration)->text(), "Duration (minutes):");
        Type(dialog, "Duration", "90");
        Type(dialog, "Description", "Replaced the seal");
        Type(dialog, "Completed", ShortDate(QDate(2026, 3, 3)));
        Screenshot(dialog, "RActivity");
        Click(dialog, "SaveDetails");
    });
    Click(request, "SubButton_1");
    // The box took 90 minutes and the table keeps hours: 90 / 60 = 1.5. The row is already stored
    // though the request itself has not been saved since, because the work of a saved request is
    // written when its dialog is confirmed.
    EXPECT_EQ(Stored(RequestActivities::Table, {number, 1})[RequestActivities::Duration].Number(), 1.5);
    // Still one row: logging the visit as done changes the planned entry and does not add a
    // second.
    EXPECT_EQ(CountOf(RequestActivities::Table), 1);
    AddMaterial(request, "2");
    Screenshot(request, "RequestMaterials");
    EXPECT_EQ(TextOf(request, "HoursWorked"), "1.50");
    // Labour of 1.5 x 40 = 60 and materials of 2 x 10 = 20 make 80. The cost is the pumps alone, 2
    // x 4 = 8. The window shows these figures before the request is saved; the stored total is
    // checked after the click below.
    EXPECT_EQ(TextOf(request, "TotalCharged"), "80.00");
    EXPECT_EQ(TextOf(request, "TotalCost"), "8.00");
    Click(request, "ListCommand_1");
    EXPECT_EQ(Stored(CurrentRequests::Table, {number})[CurrentRequests::TotalCharge].Amount(), *Money::FromNumber(80));

    {
        // The printer must exist before the click that prints. Its block ends before the next one
        // is made, so the two job sheets of this test are kept apart.
        PdfPrinter printer;
        Click(request, "ListCommand_0");
        ScreenshotPdf(printer.File(), "JobSheet");
        const QString text = printer.Text();
        EXPECT_TRUE(text.contains("Job Sheet")) << text.toStdString();
        EXPECT_TRUE(text.contains(contractId)) << text.toStdString();
        // The labour of 1.5 hours at 40.00 and the materials add up to the charge on the page.
        EXPECT_TRUE(text.contains("Replaced the seal 1.50 60.00 Labour 1.50 60.00")) << text.toStdString();
        EXPECT_TRUE(text.contains("Materials incl. tax 20.00 Total charge 80.00")) << text.toStdString();
    }

    // Closed, charging the contract, with the day and time it was completed.
    Type(request, "Completed", ShortDate(QDate(2026, 3, 4)) + " 16:45");
    // The answer decides whether the contract is charged, so it has to be waiting before the
    // closing asks.
    User.Expect(Msg::ChargeToContract, Answer::Yes);
    Click(request, "CloseRequest");
    EXPECT_EQ(Status(), MessageText(Msg::RequestClosed));
    EXPECT_FALSE(IsOpen("Request"));
    EXPECT_EQ(CountOf(CurrentRequests::Table), 0);
    // Closing moves the record from the open to the completed table under the same number, so the
    // number read from the window earlier finds it again.
    const Record closed = Stored(CompletedRequests::Table, {number});
    EXPECT_EQ(closed[CompletedRequests::CurrentStatus].Text(), "Closed");
    EXPECT_EQ(closed[CompletedRequests::ContractFlag].Text(), "Yes");
    EXPECT_EQ(covering()[ServiceContracts::RequestsToDate].Integer(), 1);
    EXPECT_EQ(covering()[ServiceContracts::HoursUsed].Number(), 1.5);
    // The contract window, opened before, does not undo the charge when it is saved.
    Child("Contract", ServiceContracts::Table);
    Click(contract, "ListCommand_2");
    Screenshot(contract, "ContractCharged");
    EXPECT_EQ(covering()[ServiceContracts::RequestsToDate].Integer(), 1);

    // Re-opened: the charge is taken back; closed again, charged again.
    ASSERT_TRUE(OpenStoredRecord(CompletedRequests::Table, {number}));
    // Open and completed requests share the window name "Request"; the table passed along says
    // which kind is wanted.
    Window& completed = Child("Request", CompletedRequests::Table);
    // Work cannot be added to a completed request; it has to be re-opened first.
    EXPECT_FALSE(Find<QWidget>(completed, "SubButton_0").isEnabled());
    // The same button closes an open request and re-opens a completed one, depending on the table
    // its window was opened from.
    Click(completed, "CloseRequest");
    EXPECT_EQ(Status(), MessageText(Msg::RequestReopened));
    // The flag records that the contract has been charged. Re-opening clears it along with the
    // usage, so the next closing asks again and charges once more, where a flag left at "Yes"
    // would claim a charge that had been taken back.
    EXPECT_EQ(Stored(CurrentRequests::Table, {number})[CurrentRequests::ContractFlag].Text(), "");
    EXPECT_EQ(covering()[ServiceContracts::RequestsToDate].Integer(), 0);
    EXPECT_EQ(covering()[ServiceContracts::HoursUsed].Number(), 0);
    ASSERT_TRUE(OpenStoredRecord(CurrentRequests::Table, {number}));
    User.Expect(Msg::ChargeToContract, Answer::Yes);
    Click(Child("Request", CurrentRequests::Table), "CloseRequest");
    EXPECT_EQ(covering()[ServiceContracts::RequestsToDate].Integer(), 1);

    // Its order is raised once; the billing run then leaves the request alone.
    ASSERT_TRUE(OpenStoredRecord(CompletedRequests::Table, {number}));
    {
        PdfPrinter printer;
        Click(Child("Request", CompletedRequests::Table), "ListCommand_0");
        ScreenshotPdf(printer.File(), "JobSheetCompleted");
        EXPECT_TRUE(printer.Text().contains("Replaced the seal 1.50 60.00 Labour 1.50 60.00"))
            << printer.Text().toStdString();
        EXPECT_TRUE(printer.Text().contains("Materials incl. tax 20.00 Total charge 80.00"))
            << printer.Text().toStdString();
        // The moment typed at closing has come through the re-opening and the second closing,
        // where it was not typed again.
        EXPECT_TRUE(printer.Text().contains("Completed Wednesday, 4 March 2026, 16:45"))
            << printer.Text().toStdString();
    }
    ShowTab(Child("Request", CompletedRequests::Table), 6);
    Screenshot(Child("Request", CompletedRequests::Table), "RequestCompleted");
    Click(Child("Request", CompletedRequests::Table), "RaiseOrder");
    Window& order = Child("Order");
    const qint64 orderNo = TextOf(order, "DocumentId").toLongLong();
    ASSERT_GT(orderNo, 0);
    // The request keeps the number of the order raised from it. That is how a later run can tell
    // it has been dealt with.
    EXPECT_EQ(Stored(CompletedRequests::Table, {number})[CompletedRequests::OrderNo].Integer(), orderNo);
    // The first order line stands for the request itself, under a code made of "Request:" and its
    // number; its materials follow as lines of their own. Together they come to the request's 80,
    // labour 60 and pumps 20.
    EXPECT_EQ(Stored(SalesOrdersDetail::Table, {orderNo, 1})[SalesOrdersDetail::ProductCode].Text(),
              "Request:" + QString::number(number));
    EXPECT_EQ(Stored(SalesOrdersDetail::Table, {orderNo, 2})[SalesOrdersDetail::ProductCode].Text(), "PUMP");
    EXPECT_EQ(Stored(SalesOrders::Table, {orderNo})[SalesOrders::ItemTotal].Amount(), *Money::FromNumber(80));
    sales::BillingOptions options;
    // The run is told to bill requests and nothing else. This request is the only one in the
    // database, so an empty result means that it was passed over because it has its order.
    options.sources[static_cast<int>(sales::BillingSource::Requests)] = true;
    EXPECT_TRUE(sales::RunBilling(DataDb(), options).invoices.empty());
    ASSERT_TRUE(OpenStoredRecord(ServiceContracts::Table, {contractId}));
    // One closing, one re-opening and one more closing: 1 - 1 + 1 leaves a single request counted.
    EXPECT_EQ(TextOf(Child("Contract"), "ToDate"), "1");
    Screenshot(Child("Contract"), "ContractUsed");
}

// The number given by the first save must be used by the second. If the window did not take it on,
// the added keywords would go into a second record and the count would be 2.
TEST_F(ServiceRoad, AKnownProblemIsSavedOnceAndUpdatedAfter)
{
    LogIn();
    Menu("mnuKnownProblems");
    Click(List(KnownProblems::Table), "ListCommand_1");
    Window& problem = Child("Problem");
    Type(problem, "ProductCode", "PUMP");
    Type(problem, "Summary", "Seal wears out");
    Type(problem, "Details", "Water drips from the housing.");
    Type(problem, "Resolution", "Fit the reinforced seal.");
    Screenshot(problem, "Problem");
    Click(problem, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::ProblemSaved));
    const qint64 number = TextOf(problem, "ProblemNo").toLongLong();
    ASSERT_GT(number, 0);
    Type(problem, "Keywords", "seal leak");
    Click(problem, "ListCommand_2");
    EXPECT_EQ(CountOf(KnownProblems::Table), 1);
    EXPECT_EQ(Stored(KnownProblems::Table, {number})[KnownProblems::Keywords].Text(), "seal leak");
    PdfPrinter printer;
    Click(problem, "ListCommand_1");
    ScreenshotPdf(printer.File(), "ProblemPrintout");
    EXPECT_TRUE(printer.Text().contains("Fit the reinforced seal.")) << printer.Text().toStdString();
}

// Parts of an item can be added, changed and deleted in its window, and they reach the table when
// the item is saved. The test changes one before the first save and deletes one after it, then
// puts the item under a contract.
TEST_F(ServiceRoad, AnItemIsKeptWithItsPartsAndCoveredByAContract)
{
    LogIn();
    Menu("mnuCustomerInventory");
    Click(List(CustomerInventory::Table), "ListCommand_1");
    Window& item = Child("Inventory");
    PickCustomer(item, "Acme");
    Choose(item, "ProductCode", "PUMP");
    EXPECT_EQ(TextOf(item, "Description"), "Garden pump");
    Type(item, "SerialNo", "SN-42");
    for (const QString model : {"M-1", "M-2"}) {
        User.ExpectDialog("cfgItem", [model](QWidget& dialog) {
            Choose(dialog, "ProductCode", "PUMP");
            EXPECT_EQ(TextOf(dialog, "Description"), "Garden pump");
            Type(dialog, "ModelNo", model);
            Screenshot(dialog, "cfgItem");
            Click(dialog, "SaveDetails");
        });
        Click(item, "SubButton_0");
    }
    // A part added before the item has its number can be changed all the same.
    SelectRow(item, ItemConfiguration::ModelNo, "M-2", "TDBGrid1");
    // The second part is already numbered 2 here, although nothing has been stored and the item
    // has no number of its own.
    User.ExpectDialog("cfgItem", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "SubItemNo"), "2");
        Type(dialog, "Notes", "Spare");
        Click(dialog, "SaveDetails");
    });
    Click(item, "SubButton_1");
    // Another tab and back keeps what has not been saved yet.
    Find<QTabWidget>(item, "TabStrip1").setCurrentIndex(3);
    Find<QTabWidget>(item, "TabStrip1").setCurrentIndex(2);
    // The grid must still list both parts after the change of tabs, since at this point the window
    // is the only place that holds them.
    EXPECT_EQ(ColumnOf(item, ItemConfiguration::ModelNo).size(), 2);
    Screenshot(item, "Inventory");
    Click(item, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::InventorySaved));
    const QString itemId = TextOf(item, "ItemId");
    ASSERT_FALSE(itemId.isEmpty());
    EXPECT_EQ(Stored(ItemConfiguration::Table, {itemId, 2})[ItemConfiguration::Notes].Text(), "Spare");

    // Deleting the first part and saving numbers the other 1.
    SelectRow(item, ItemConfiguration::ModelNo, "M-1", "TDBGrid1");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(item, "SubButton_2");
    Click(item, "ListCommand_2");
    // Parts are numbered without gaps. With M-1 gone, M-2 moves from 2 to 1, and the count below
    // shows that no copy is left behind under its old number.
    EXPECT_EQ(Stored(ItemConfiguration::Table, {itemId, 1})[ItemConfiguration::ModelNo].Text(), "M-2");
    EXPECT_EQ(CountOf(ItemConfiguration::Table), 1);
    {
        PdfPrinter printer;
        Click(item, "ListCommand_1");
        ScreenshotPdf(printer.File(), "ItemPrintout");
        EXPECT_TRUE(printer.Text().contains("SN-42")) << printer.Text().toStdString();
    }

    // A new contract covers it.
    Menu("mnuContracts");
    Click(List(ServiceContracts::Table), "ListCommand_1");
    Window& contract = Child("Contract");
    // Adding an item to a contract that has no number yet is refused with a message, and no lookup
    // opens. The same click succeeds further down, once the contract has been saved.
    User.Expect(Msg::SaveContractFirst);
    Click(contract, "SubButton_0");
    PickCustomer(contract, "Acme");
    Type(contract, "ContractCost", "250");
    EXPECT_EQ(TextOf(contract, "ContractCost"), "250.00");
    Click(contract, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::ContractSaved));
    const QString contractId = TextOf(contract, "ContractNo");
    ASSERT_FALSE(contractId.isEmpty());
    User.ExpectDialog("TableLookup", [itemId](QWidget& dialog) {
        Type(dialog, "fieldvalue", itemId);
        Click(dialog, "selectf");
    });
    Click(contract, "SubButton_0");
    // The link is stored on the item, as its contract number; the contract's list of items is
    // found from there.
    EXPECT_EQ(Stored(CustomerInventory::Table, {itemId})[CustomerInventory::ContractNo].Text(), contractId);
    {
        PdfPrinter printer;
        Click(contract, "ListCommand_1");
        ScreenshotPdf(printer.File(), "ContractPrintout");
        EXPECT_TRUE(printer.Text().contains("SN-42")) << printer.Text().toStdString();
    }
}

// Takes a return with two items through a first save, a second round of edits and its printout.
// The item numbers have to hold throughout, because the edits are matched to their rows by them.
TEST_F(ServiceRoad, AReturnIsWrittenWithTwoItemsEditedAndPrinted)
{
    LogIn();
    Menu("mnuRMA");
    Click(List(RMAs::Table), "ListCommand_1");
    Window& rma = Child("RMA");
    PickCustomer(rma, "Acme");
    Type(rma, "Summary", "Two pumps leak");
    for (const QString serial : {"SN-1", "SN-2"}) {
        User.ExpectDialog("RMAItem", [serial](QWidget& dialog) {
            // Who received the item is filled in with the user who is logged in.
            EXPECT_EQ(TextOf(dialog, "ReceivedBy"), "admin");
            Type(dialog, "SerialNo", serial);
            Choose(dialog, "ProductCode", "PUMP");
            Screenshot(dialog, "RMAItem");
            Click(dialog, "SaveDetails");
        });
        Click(rma, "SubButton_0");
    }
    // An emptied number discards the edit, as a cancel does.
    SelectRow(rma, RMAItems::SerialNo, "SN-2");
    User.ExpectDialog("RMAItem", [](QWidget& dialog) {
        Type(dialog, "ItemNo", "");
        Type(dialog, "Description", "Scratched");
        Click(dialog, "SaveDetails");
    });
    Click(rma, "SubButton_1");
    // The same row is still selected, so this dialog shows what the emptied edit left behind. The
    // blank description proves that "Scratched" was dropped.
    User.ExpectDialog("RMAItem", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "Description"), "");
        Type(dialog, "Description", "Cracked housing");
        Click(dialog, "SaveDetails");
    });
    Click(rma, "SubButton_1");
    Screenshot(rma, "RMA");
    Click(rma, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::RMASaved));
    const qint64 number = TextOf(rma, "RMANo").toLongLong();
    ASSERT_GT(number, 0);
    EXPECT_EQ(Stored(RMAItems::Table, {number, 2})[RMAItems::Description].Text(), "Cracked housing");
    EXPECT_EQ(CountOf(RMAItems::Table), 2);

    // Edited again once saved: the header and the first item change, and both items stay under their numbers.
    Type(rma, "Summary", "Two pumps returned");
    Type(rma, "Completed", ShortDate(QDate(2026, 3, 4)));
    SelectRow(rma, RMAItems::SerialNo, "SN-1");
    User.ExpectDialog("RMAItem", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "SerialNo"), "SN-1");
        Type(dialog, "Description", "Worn seal");
        Click(dialog, "SaveDetails");
    });
    Click(rma, "SubButton_1");
    Click(rma, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::RMASaved));
    // The second save must change the return and not write another, so its number stays and the
    // counts remain at one return and two items.
    EXPECT_EQ(TextOf(rma, "RMANo").toLongLong(), number);
    EXPECT_EQ(CountOf(RMAs::Table), 1);
    EXPECT_EQ(Stored(RMAs::Table, {number})[RMAs::Summary].Text(), "Two pumps returned");
    EXPECT_EQ(Stored(RMAItems::Table, {number, 1})[RMAItems::Description].Text(), "Worn seal");
    EXPECT_EQ(Stored(RMAItems::Table, {number, 2})[RMAItems::Description].Text(), "Cracked housing");
    EXPECT_EQ(CountOf(RMAItems::Table), 2);

    PdfPrinter printer;
    Click(rma, "ListCommand_1");
    ScreenshotPdf(printer.File(), "RMAPrintout");
    const QString text = printer.Text();
    EXPECT_TRUE(text.contains("Two pumps returned")) << text.toStdString();
    EXPECT_TRUE(text.contains("Worn seal")) << text.toStdString();
    EXPECT_TRUE(text.contains("Cracked housing")) << text.toStdString();
    EXPECT_TRUE(text.contains("Completed Wednesday, 4 March 2026")) << text.toStdString();
}

// Boxes show moments as text, and text can say less than what is stored. A save therefore has to
// leave alone the dates that nobody changed, both those of rows it was not asked to touch and
// those shown in a dialog that was opened for something else.
TEST_F(ServiceRoad, SubRowsThatTheSaveDoesNotTouchKeepTheirTimeOfDay)
{
    const Moment received(QDate(2026, 5, 1), QTime(14, 30));
    // This one has seconds as well, so a value cut to the day or to the minute on its way through
    // a window would no longer be equal.
    const Moment completed(QDate(2026, 5, 2), QTime(9, 15, 20));
    const Moment installed(QDate(2026, 4, 3), QTime(8, 5));
    Add(RMAs::Table, {{RMAs::RMANo, 5}, {RMAs::CustomerName, "Acme"}});
    Add(RMAItems::Table, {{RMAItems::RMANo, 5},
                          {RMAItems::ItemNo, 1},
                          {RMAItems::SerialNo, "SN-1"},
                          {RMAItems::Received, received},
                          {RMAItems::Completed, completed}});
    Add(ItemConfiguration::Table, {{ItemConfiguration::ItemId, "IT-1"},
                                   {ItemConfiguration::SubItemNo, 1},
                                   {ItemConfiguration::DateInstalled, installed}});
    LogIn();

    ASSERT_TRUE(OpenStoredRecord(RMAs::Table, {5}));
    Window& rma = Child("RMA");
    Type(rma, "Summary", "Leaks");
    Click(rma, "ListCommand_2");
    EXPECT_EQ(Status(), MessageText(Msg::RMASaved));
    // Only the header was changed, yet the save covers the items too; both moments must come back
    // exactly.
    const Record item = Stored(RMAItems::Table, {5, 1});
    EXPECT_EQ(item[RMAItems::Received].When(), received);
    EXPECT_EQ(item[RMAItems::Completed].When(), completed);
    // The dialog shows the item as stored, and gives it back so when its dates are left alone.
    SelectRow(rma, RMAItems::SerialNo, "SN-1");
    // Capturing by reference is enough, because the dialog is finished before the click below
    // returns and the moments outlive it.
    User.ExpectDialog("RMAItem", [&](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "Received"), GeneralDate(received));
        Type(dialog, "Description", "Cracked");
        Click(dialog, "SaveDetails");
    });
    Click(rma, "SubButton_1");
    Screenshot(rma, "RMA-times");
    Click(rma, "ListCommand_2");
    EXPECT_EQ(Stored(RMAItems::Table, {5, 1})[RMAItems::Completed].When(), completed);

    // The same rule for the parts of an item: a new version is typed, and the part's installation
    // time must not move.
    ASSERT_TRUE(OpenStoredRecord(CustomerInventory::Table, {"IT-1"}));
    Window& inventory = Child("Inventory");
    Type(inventory, "Version", "2");
    Click(inventory, "ListCommand_2");
    EXPECT_EQ(Stored(ItemConfiguration::Table, {"IT-1", 1})[ItemConfiguration::DateInstalled].When(), installed);
}

// The source says which document the item came from. The save of another field has to leave it as
// stored, or the item would lose its tie to that order.
TEST_F(ServiceRoad, AnItemThatAnOrderMadeKeepsItsSource)
{
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, "_5/1"},
                                   {CustomerInventory::CustomerName, "Acme"},
                                   {CustomerInventory::SourceDocType, "order"},
                                   {CustomerInventory::SourceDocId, "5"}});
    LogIn();
    ASSERT_TRUE(OpenStoredRecord(CustomerInventory::Table, {"_5/1"}));
    Window& item = Child("Inventory");
    Type(item, "Version", "2");
    Click(item, "ListCommand_2");
    const Record stored = Stored(CustomerInventory::Table, {"_5/1"});
    EXPECT_EQ(stored[CustomerInventory::SourceDocType].Text(), "order");
    EXPECT_EQ(stored[CustomerInventory::SourceDocId].Text(), "5");
    EXPECT_EQ(stored[CustomerInventory::Version].Text(), "2");
}

// An item and its parts are written as one. The test makes the database refuse the part and then
// looks for traces of the item's own change.
TEST_F(ServiceRoad, AnItemWhosePartIsRefusedIsSavedWholeOrNotAtAll)
{
    LogIn();
    ASSERT_TRUE(OpenStoredRecord(CustomerInventory::Table, {"IT-1"}));
    Window& item = Child("Inventory");
    Type(item, "Version", "3");
    // The message is expected twice, once when the box is left and once when saving checks it
    // again. The dialog closes only after the entry has been replaced by a real date, which hands
    // the part to the window.
    User.ExpectDialog("cfgItem", [this](QWidget& dialog) {
        // What is no date stays in the part's dialog, which keeps it as typed until it is corrected.
        User.Expect(Msg::EntryNotAMoment);
        Type(dialog, "DateInstalled", "not a date");
        User.Expect(Msg::EntryNotAMoment);
        Click(dialog, "SaveDetails");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "DateInstalled"), "not a date");
        Type(dialog, "DateInstalled", ShortDate(QDate(2026, 3, 2)));
        Click(dialog, "SaveDetails");
    });
    // The trigger refuses every new part. In SQLite, ABORT undoes the failing statement but keeps
    // the earlier ones of the same transaction, so the item's new version would remain unless the
    // save rolled back the whole transaction itself.
    WriteAsAnotherProgram("CREATE TRIGGER NoParts BEFORE INSERT ON [Item Configuration] "
                          "BEGIN SELECT RAISE(ABORT, 'No parts today'); END");
    Click(item, "SubButton_0");
    User.Expect(Msg::CannotUpdate);
    Click(item, "ListCommand_2");
    // Blank and not "3": the item's change has gone together with the refused part.
    EXPECT_EQ(Stored(CustomerInventory::Table, {"IT-1"})[CustomerInventory::Version].Text(), "");
    EXPECT_EQ(CountOf(ItemConfiguration::Table), 0);
    EXPECT_NE(Status(), MessageText(Msg::InventorySaved));
}

// Adds requests put straight into the tables, so that a test can start from an open or a completed
// one without clicking through its entry. None of the activities has a rate; they count for their
// hours, 1 + 2 + 3 = 6.
class RequestMends : public ServiceRoad {
protected:
    /// Stores an open request of Acme's with activities of 1, 2 and 3 hours.
    static void StoreRequest(qint64 number, const QString& table = CurrentRequests::Table, FieldValues more = {})
    {
        // The caller's extra fields come in by value and are completed here, the three set below
        // taking precedence over the same fields in them. The names of the open table serve for
        // the completed one too, so this relies on both calling these columns the same.
        more[CurrentRequests::RequestNo] = number;
        more[CurrentRequests::CustomerName] = QString("Acme");
        more[CurrentRequests::Requested] = Moment(QDate(2026, 3, 2), QTime(9, 0));
        Add(table, more);
        for (int activity = 1; activity <= 3; ++activity) {
            // The work of open and completed requests lies in one table, found by request number.
            // It can therefore stay where it is when a request is closed or re-opened.
            Add(RequestActivities::Table, {{RequestActivities::RequestNo, number},
                                           {RequestActivities::ActivityNo, activity},
                                           {RequestActivities::Description, "Work " + QString::number(activity)},
                                           {RequestActivities::Duration, double(activity)}});
        }
    }

    Window& Open(qint64 number, const QString& table = CurrentRequests::Table)
    {
        // An EXPECT, because a function that returns a reference cannot use ASSERT, which returns
        // without a value.
        EXPECT_TRUE(OpenStoredRecord(table, {number}));
        return Child("Request", table);
    }
};

// The order in which the list shows the work must not affect how it is numbered.
TEST_F(RequestMends, TheWorkListBelongsToTheRequestShownAndIsRenumberedAscending)
{
    // Stored before the window opens, so that the work list is read in descending order from the
    // start.
    SaveSetting(RequestActivities::Table, "Descending Sort", "1");
    StoreRequest(5);
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 6}, {CurrentRequests::CustomerName, "Acme"}});
    LogIn();
    Window& request = Open(5);
    ShowTab(request, 2);
    EXPECT_THAT(ColumnOf(request, RequestActivities::Description), testing::ElementsAre("Work 3", "Work 2", "Work 1"));
    SelectRow(request, RequestActivities::Description, "Work 2");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(request, "SubButton_2");
    // Works 1 and 3 are left and become 1 and 2. Numbering them as listed, from the top, would
    // have given Work 3 the 1.
    EXPECT_EQ(Stored(RequestActivities::Table, {5, 2})[RequestActivities::Description].Text(), "Work 3");
    EXPECT_EQ(CountOf(RequestActivities::Table), 2);
    // The hours follow the deletion at once: 1 + 3 = 4.
    EXPECT_EQ(TextOf(request, "HoursWorked"), "4.00");

    // Another request in the same window lists only its own work, so Delete cannot reach the former's.
    Open(6);
    // The reference obtained for request 5 is still good, as the second request is shown in the
    // same window.
    EXPECT_TRUE(ColumnOf(request, RequestActivities::Description).isEmpty());
}

TEST_F(RequestMends, ACompletedRequestKeepsItsTimesAndItsWork)
{
    StoreRequest(7, CompletedRequests::Table, {{CompletedRequests::LeadTime, 3.0}});
    // A week after the request came in. If saving worked out the lead time again from the clock,
    // it would no longer be 3.
    SetNow(Moment(QDate(2026, 3, 9), QTime(12, 0)));
    LogIn();
    Window& request = Open(7, CompletedRequests::Table);
    ShowTab(request, 6);
    EXPECT_EQ(TextOf(request, "LeadTime"), "3.00");
    ShowTab(request, 2);
    SelectRow(request, RequestActivities::Description, "Work 1");
    // The edit button is disabled, and a double-click obeys it: no dialog comes.
    Find<Grid>(request, "TDBGrid1").RowActivated();
    Click(request, "ListCommand_1");
    EXPECT_EQ(Stored(CompletedRequests::Table, {7})[CompletedRequests::LeadTime].Number(), 3.0);
}

// Open and completed requests share one run of numbers. An open request numbered 8 could not be
// closed later, because its place among the completed ones is taken.
TEST_F(RequestMends, ANewRequestMayNotTakeTheNumberOfACompletedOne)
{
    StoreRequest(8, CompletedRequests::Table);
    LogIn();
    Window& request = NewRequest();
    PickCustomer(request, "Acme");
    Type(request, "RequestNo", "8");
    User.Expect(Msg::RequestNumberTaken);
    Click(request, "ListCommand_1");
    EXPECT_EQ(CountOf(CurrentRequests::Table), 0);
}

// A window can be showing a request that has since moved to the other table. Saving then finds no
// row to change, and adding one instead would leave the same request in both tables.
TEST_F(RequestMends, ARequestClosedOrReopenedMeanwhileIsNeverAddedAgain)
{
    StoreRequest(12);
    LogIn();
    Window& request = Open(12);
    Type(request, "Summary", "Typed here");
    // Another workstation closes it. Neither saving nor closing here adds it to the open requests again.
    service::MoveRequest(DataDb(), {.requestNo = 12, .move = service::RequestMove::Close});
    User.Expect(Msg::ClosedMeanwhile);
    Click(request, "ListCommand_1");
    // Closing saves first, so the message about the move comes again, followed by the one that
    // says the request was not saved.
    User.Expect(Msg::ClosedMeanwhile);
    User.Expect(Msg::RequestNotSaved);
    Click(request, "CloseRequest");
    EXPECT_EQ(CountOf(CurrentRequests::Table), 0);
    // What was typed has not been written to the completed request either. It remains in the
    // window, which stays open.
    EXPECT_EQ(Stored(CompletedRequests::Table, {12})[CompletedRequests::Summary].Text(), "");
    EXPECT_TRUE(IsOpen("Request"));
    EXPECT_EQ(TextOf(request, "Summary"), "Typed here");

    // The mirror: re-opened elsewhere while the completed request is shown here.
    Window& completed = Open(12, CompletedRequests::Table);
    Type(completed, "Resolution", "Typed here");
    service::MoveRequest(DataDb(), {.requestNo = 12, .move = service::RequestMove::Reopen});
    User.Expect(Msg::ReopenedMeanwhile);
    Click(completed, "ListCommand_1");
    // The re-opened request is the only copy: the late save neither brings the completed one back
    // nor writes its resolution into the open one.
    EXPECT_EQ(CountOf(CompletedRequests::Table), 0);
    EXPECT_EQ(Stored(CurrentRequests::Table, {12})[CurrentRequests::Resolution].Text(), "");
    EXPECT_EQ(TextOf(completed, "Resolution"), "Typed here");
}

TEST_F(RequestMends, ClosingIsRefusedWholeOrDoneWhole)
{
    // No contract has the id NONE, which the second half of the test needs.
    StoreRequest(9, CurrentRequests::Table, {{CurrentRequests::AgreementNo, "NONE"}});
    LogIn();
    Window& request = Open(9);
    // A schedule that is no date stops the closing before anything is written.
    User.Expect(Msg::EntryNotAMoment);
    Type(request, "ScheduleDate", "31/31/2026");
    // The first message came on leaving the box. Closing checks the entry once more, so a second
    // one is announced here.
    User.Expect(Msg::EntryNotAMoment);
    Click(request, "CloseRequest");
    EXPECT_EQ(CountOf(CompletedRequests::Table), 0);
    Type(request, "ScheduleDate", "");
    // A contract that does not exist is not marked as charged.
    User.Expect(Msg::ChargeToContract, Answer::Yes);
    Click(request, "CloseRequest");
    EXPECT_EQ(CountOf(CurrentRequests::Table), 0);
    // The user agreed to the charge and the request is closed, but there was no contract to
    // charge, so the flag stays blank. Otherwise a later re-opening would take back something that
    // had not been given.
    EXPECT_EQ(Stored(CompletedRequests::Table, {9})[CompletedRequests::ContractFlag].Text(), "");
    EXPECT_EQ(CountOf(RequestActivities::Table), 3);
}

TEST_F(RequestMends, SavingKeepsTheOrderThatWasRaisedMeanwhile)
{
    StoreRequest(10);
    LogIn();
    Window& request = Open(10);
    // Written behind the window's back, after it has loaded the request without an order. Saving
    // must write what the user changed and leave this number, or the request would look as if it
    // had no order and could be billed twice.
    DataDb().Update(CurrentRequests::Table, {10}, {{CurrentRequests::OrderNo, 77}});
    Type(request, "Summary", "Changed");
    Click(request, "ListCommand_1");
    const Record stored = Stored(CurrentRequests::Table, {10});
    EXPECT_EQ(stored[CurrentRequests::OrderNo].Integer(), 77);
    EXPECT_EQ(stored[CurrentRequests::Summary].Text(), "Changed");
}

// The rights are granted before the login. The buttons that would change the request are disabled,
// while ListCommand_4 can still be clicked and is answered with a message and no list.
TEST_F(RequestMends, WithoutTheRightToSaveNothingIsClosedOrRaised)
{
    StoreRequest(11);
    AddUser("sam");
    Grant("sam", CurrentRequests::Table, 1);
    Grant("sam", KnownProblems::Table, 0);
    LogIn("sam");
    Window& request = Open(11);
    // Nothing that changes the request is offered, its work included.
    for (const char* button :
         {"ListCommand_1", "CloseRequest", "RaiseOrder", "SubButton_0", "SubButton_1", "SubButton_2"})
        EXPECT_FALSE(Find(request, button).isEnabled()) << button;
    User.Expect(Msg::NoRight);
    Click(request, "ListCommand_4");
    EXPECT_EQ(CountOf(CompletedRequests::Table), 0);
    EXPECT_FALSE(IsOpen("ListForm"));
}

TEST_F(RequestMends, AnotherCustomerDoesNotKeepTheFormerOnesContract)
{
    LogIn();
    Window& request = NewRequest();
    PickCustomer(request, "Acme");
    Choose(request, "ContractNo", "C-1");
    PickCustomer(request, "Brill");
    EXPECT_EQ(TextOf(request, "ContractNo"), "");
    // Brill's own contract is the only one offered. C-1 must go from the choices as well as from
    // the box, or one customer's work could be charged to another's contract.
    EXPECT_THAT(EntriesOf(request, "ContractNo"), testing::ElementsAre("C-9"));
}

// Contract ids are text. "007" and "7" are equal as numbers, so a lookup that compared them as
// numbers would list IT-7 under the wrong contract.
TEST_F(RequestMends, AContractListsTheItemsStoredUnderItsIdAsItStands)
{
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "007"}, {ServiceContracts::CustomerName, "Acme"}});
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, "IT-7"}, {CustomerInventory::ContractNo, "7"}});
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, "IT-8"}, {CustomerInventory::CustomerName, "Acme"}});
    LogIn();
    ASSERT_TRUE(OpenStoredRecord(ServiceContracts::Table, {"007"}));
    Window& contract = Child("Contract");
    EXPECT_TRUE(ColumnOf(contract, CustomerInventory::ItemId).isEmpty());
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "IT-8");
        Click(dialog, "selectf");
    });
    Click(contract, "SubButton_0");
    EXPECT_THAT(ColumnOf(contract, CustomerInventory::ItemId), testing::ElementsAre("IT-8"));
    Screenshot(contract, "Contract");
    SelectRow(contract, CustomerInventory::ItemId, "IT-8");
    // Answering No must leave the item on the contract, which the stored number "007" confirms
    // with its zeros in place.
    User.Expect(Msg::RemoveFromContract, Answer::No);
    Click(contract, "SubButton_1");
    EXPECT_EQ(Stored(CustomerInventory::Table, {"IT-8"})[CustomerInventory::ContractNo].Text(), "007");
}

TEST_F(RequestMends, TheToDoListAndTheDiaryOpenARequestOnItsWork)
{
    StoreRequest(12, CurrentRequests::Table, {{CurrentRequests::Personnel, "admin"}});
    StoreRequest(13, CompletedRequests::Table);
    LogIn();
    Menu("mnuToDo");
    Window& toDo = Child("ToDoList");
    // The tabs of this window are a bare QTabBar and not a QTabWidget as on the request, so
    // ShowTab would not find them.
    Find<QTabBar>(toDo, "TabStrip1").setCurrentIndex(1);
    SelectRow(toDo, CurrentRequests::RequestNo, "12");
    Click(toDo, "ListCommand_0");
    EXPECT_EQ(TextOf(Child("Request", CurrentRequests::Table), "RequestNo"), "12");

    // A diary entry of completed work opens the completed request on its activity log.
    activities::OpenRequestOnItsWork("13", "2");
    Window& request = Child("Request", CompletedRequests::Table);
    EXPECT_EQ(TextOf(request, "RequestNo"), "13");
    EXPECT_EQ(TagOf(*Find<QTabWidget>(request, "TabStrip1").currentWidget()), "Activities");
    // All three activities are listed, which shows that completed work is read from the same table
    // as open work.
    EXPECT_EQ(ColumnOf(request, RequestActivities::Description).size(), 3);
}

// The contract stays open while another window charges it. It has to show the new usage without
// being opened again, and saving it afterwards must not put the old, blank figure back.
TEST_F(RequestMends, AnOpenContractShowsTheUsageThatClosingARequestCharged)
{
    StoreRequest(17, CurrentRequests::Table, {{CurrentRequests::AgreementNo, "C-1"}});
    LogIn();
    ASSERT_TRUE(OpenStoredRecord(ServiceContracts::Table, {"C-1"}));
    EXPECT_EQ(TextOf(Child("Contract"), "ToDate"), "");
    Window& request = Open(17);
    User.Expect(Msg::ChargeToContract, Answer::Yes);
    Click(request, "CloseRequest");
    // An ASSERT, since comparing the window with the table proves nothing unless the charge has
    // really been stored.
    ASSERT_EQ(Contract()[ServiceContracts::RequestsToDate].Integer(), 1);

    Window& contract = Child("Contract");
    EXPECT_EQ(TextOf(contract, "ToDate"), "1");
    EXPECT_EQ(TextOf(contract, "HoursUsed"), Contract()[ServiceContracts::HoursUsed].Text());
    Type(contract, "Comments", "Renewed");
    Click(contract, "ListCommand_2");
    EXPECT_EQ(Contract()[ServiceContracts::RequestsToDate].Integer(), 1);
    EXPECT_EQ(Contract()[ServiceContracts::Comments].Text(), "Renewed");
}

TEST_F(RequestMends, AMaterialKeepsItsFractionsWhenItIsEdited)
{
    StoreRequest(14);
    // The line value is deliberately not what its parts give: 1.5 x 10.0025 less 17.5 % is about
    // 12.3781. Finding 12.375 again therefore shows that it was neither rounded nor worked out
    // anew.
    Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, 14},
                                  {RequestMaterials::LineNo, 1},
                                  {RequestMaterials::ProductCode, "PUMP"},
                                  {RequestMaterials::Quantity, 1.5},
                                  {RequestMaterials::UnitPrice, *Money::FromNumber(10.0025)},
                                  {RequestMaterials::DiscountRate, 17.5},
                                  {RequestMaterials::TaxRate, 0},
                                  {RequestMaterials::LineValue, *Money::FromNumber(12.375)}});
    LogIn();
    Window& request = Open(14);
    ShowTab(request, 3);
    SelectRow(request, RequestMaterials::ProductCode, "PUMP");
    User.ExpectDialog("LineItem", [](QWidget& dialog) {
        // Amounts in the form that a document's lines show them in.
        EXPECT_EQ(TextOf(dialog, "UnitPrice"), "10.00");
        // The half cent is rounded up, from 12.375 to 12.38, for display alone.
        EXPECT_EQ(TextOf(dialog, "LineValue"), "12.38");
        EXPECT_EQ(TextOf(dialog, "DiscountRate"), "17.5");
        Click(dialog, "SaveDetails");
    });
    Click(request, "SubButton_1");
    const Record stored = Stored(RequestMaterials::Table, {14, 1});
    EXPECT_EQ(stored[RequestMaterials::DiscountRate].Number(), 17.5);
    EXPECT_EQ(stored[RequestMaterials::Quantity].Number(), 1.5);
    // Amounts that the boxes show with their cents are kept with all their digits while they are left alone.
    EXPECT_EQ(stored[RequestMaterials::UnitPrice].Text(), "10.0025");
    EXPECT_EQ(stored[RequestMaterials::LineValue].Text(), "12.375");
}

TEST_F(RequestMends, AnEntryOfWorkKeepsTheDigitsOfItsRatesWhenItIsEdited)
{
    StoreRequest(16);
    // Number 4, because StoreRequest has already used 1 to 3. Both rates have more digits than
    // their boxes show: 40.1234 appears as 40.12 and 20.005 as 20.01.
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 16},
                                   {RequestActivities::ActivityNo, 4},
                                   {RequestActivities::Description, "Visit"},
                                   {RequestActivities::Duration, 1.25},
                                   {RequestActivities::ChargeRate, *Money::FromNumber(40.1234)},
                                   {RequestActivities::CostRate, *Money::FromNumber(20.0050)}});
    LogIn();
    Window& request = Open(16);
    ShowTab(request, 2);
    SelectRow(request, RequestActivities::Description, "Visit");
    User.ExpectDialog("RActivity", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "ChargeRate"), "40.12");
        EXPECT_EQ(TextOf(dialog, "CostRate"), "20.01");
        Type(dialog, "Description", "Visited");
        Click(dialog, "SaveDetails");
    });
    Click(request, "SubButton_1");
    const Record stored = Stored(RequestActivities::Table, {16, 4});
    EXPECT_EQ(stored[RequestActivities::Description].Text(), "Visited");
    EXPECT_EQ(stored[RequestActivities::Duration].Number(), 1.25);
    // Only the description was typed, so the rates must come back with all their digits.
    EXPECT_EQ(stored[RequestActivities::ChargeRate].Text(), "40.1234");
    EXPECT_EQ(stored[RequestActivities::CostRate].Text(), "20.005");
}

// Saving the typed summary, moving the record and charging the contract succeed or fail together.
// The number 15 already taken among the completed requests makes the move fail, after the user has
// agreed to the charge.
TEST_F(RequestMends, AMoveThatFailsLeavesTheRequestAndItsContractAsTheyWere)
{
    StoreRequest(15, CurrentRequests::Table, {{CurrentRequests::AgreementNo, "C-1"}});
    // Another program has stored a completed request under the same number.
    Database::Open(DataDb().Path())
        .Insert(CompletedRequests::Table,
                {{CompletedRequests::RequestNo, 15}, {CompletedRequests::CustomerName, "Brill"}});
    LogIn();
    Window& request = Open(15);
    Type(request, "Summary", "Changed");
    User.Expect(Msg::ChargeToContract, Answer::Yes);
    // Three messages come in turn: the question about the contract, the refusal by the database,
    // and the notice that the request was not saved.
    User.Expect(Msg::CannotUpdate);
    User.Expect(Msg::RequestNotSaved);
    Click(request, "CloseRequest");
    EXPECT_TRUE(IsOpen("Request"));
    EXPECT_EQ(Stored(CurrentRequests::Table, {15})[CurrentRequests::Summary].Text(), "");
    EXPECT_EQ(Stored(CompletedRequests::Table, {15})[CompletedRequests::CustomerName].Text(), "Brill");
    // C-1 started with a blank count, which reads as 0, and the charge has been undone with the
    // rest.
    EXPECT_EQ(Contract()[ServiceContracts::RequestsToDate].Integer(), 0);
}

TEST_F(RequestMends, ARefusedEntryStaysInItsDialog)
{
    StoreRequest(16);
    LogIn();
    Window& request = Open(16);
    ShowTab(request, 2);
    User.ExpectDialog("RActivity", [this](QWidget& dialog) {
        // The next free number is offered, one above the three activities already stored.
        EXPECT_EQ(TextOf(dialog, "ActivityNo"), "4");
        User.Expect(Msg::EntryNotAMoment);
        Type(dialog, "DateTime", "not a date");
        Type(dialog, "Description", "Kept");
        User.Expect(Msg::EntryNotAMoment);
        Click(dialog, "SaveDetails");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TextOf(dialog, "Description"), "Kept");
        EXPECT_EQ(TextOf(dialog, "DateTime"), "not a date");
        Settle();
        EXPECT_TRUE(Find(dialog, "DateTime").hasFocus());
        // Left by closing, with another entry typed and not yet left, nothing more is said.
        QTest::keyClicks(Find<QComboBox>(dialog, "DateTime").lineEdit(), "still none");
        // Cancel must not check the box again. No further message is announced, and the count
        // below shows that nothing was added.
        Click(dialog, "Cancelf");
    });
    Click(request, "SubButton_0");
    EXPECT_EQ(CountOf(RequestActivities::Table), 3);
}

// Totals are guarded at three points: when a line would push the sum too high, when a single entry
// is too large for any total, and when a saved request is found to hold more than the totals can
// take.
TEST_F(RequestMends, NoTotalIsStoredThatItsPartsDoNotGive)
{
    StoreRequest(17);
    LogIn();
    Window& request = Open(17);
    ShowTab(request, 3);
    // The same line is entered twice, and the flag says what to expect of it. The click has to
    // stay inside this function, because the dialog's handler refers to the flag by reference.
    const auto addMaterial = [&](bool refused) {
        User.ExpectDialog("LineItem", [&](QWidget& dialog) {
            Type(dialog, "Quantity", "6000000000");
            Type(dialog, "UnitPrice", "10");
            if (refused)
                User.Expect(Msg::CannotAdd);
            Click(dialog, "SaveDetails");
            // A refused line stays in its dialog, as typed.
            EXPECT_EQ(dialog.isVisible(), refused);
            if (refused) {
                EXPECT_EQ(TextOf(dialog, "UnitPrice"), "10.00");
                Click(dialog, "Cancelf");
            }
        });
        Click(request, "SubButton_0");
    };
    // 6000000000 x 10 gives 60000000000, which is accepted. The identical line is refused the
    // second time, so what is too large is the sum of the two and not the line itself.
    addMaterial(false);
    EXPECT_EQ(TextOf(request, "TotalCharged"), "60000000000.00");
    addMaterial(true);
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("larger than can be kept"));
    EXPECT_EQ(CountOf(RequestMaterials::Table), 1);
    EXPECT_EQ(TextOf(request, "TotalCharged"), "60000000000.00");
    Screenshot(request, "Request-largeTotals");

    // A number that no total can take is refused where it is typed.
    ShowTab(request, 2);
    SelectRow(request, RequestActivities::Description, "Work 1");
    User.ExpectDialog("RActivity", [this](QWidget& dialog) {
        User.Expect(Msg::ValueTooLarge);
        // A double can still hold 1e308, so it passes as a number; it is the charge or the cost
        // worked out from it that cannot be kept. The message names those.
        Type(dialog, "Duration", "1e308");
        EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("the work's charge or cost"));
        EXPECT_EQ(TextOf(dialog, "Duration"), "1e308");
        // A rate left while the duration stands refused is not blamed for it.
        Type(dialog, "ChargeRate", "45");
        EXPECT_EQ(TextOf(dialog, "ChargeRate"), "45.00");
        // It is not saved; the entry as it was stays stored.
        User.Expect(Msg::ValueTooLarge);
        Click(dialog, "SaveDetails");
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, "Cancelf");
    });
    Click(request, "SubButton_1");
    ShowTab(request, 3);
    User.ExpectDialog("LineItem", [this](QWidget& dialog) {
        User.Expect(Msg::ValueTooLarge);
        Type(dialog, "Quantity", "1e308");
        EXPECT_EQ(TextOf(dialog, "Quantity"), "1e308");
        // Once a sensible quantity replaces the refused one, the line is worked out again: 1 x 2 =
        // 2.00.
        Type(dialog, "Quantity", "1");
        Type(dialog, "UnitPrice", "2");
        EXPECT_EQ(TextOf(dialog, "LineValue"), "2.00");
        Click(dialog, "Cancelf");
    });
    Click(request, "SubButton_0");

    // What another program stored beyond what the totals can hold is not saved over, nor raised as an order.
    WriteAsAnotherProgram("UPDATE [Request Materials] SET LineValue = 1e308 WHERE RequestNo = 17");
    // Opened again after the change, so that the window works with the value now stored and not
    // with the lines it had read before.
    Window& again = Open(17);
    Type(again, "Summary", "Changed");
    User.Expect(Msg::RequestTotalTooLarge);
    Click(again, "ListCommand_1");
    EXPECT_EQ(Stored(CurrentRequests::Table, {17})[CurrentRequests::Summary].Text(), "");
    // The total shown earlier was never written, as it reaches the table when the request itself
    // is saved. The refused save leaves it blank instead of storing a wrong figure.
    EXPECT_TRUE(Stored(CurrentRequests::Table, {17})[CurrentRequests::TotalCharge].IsNull());
    EXPECT_EQ(TextOf(again, "Summary"), "Changed");
}
}
}
