/*
 * Tests the windows that list, define and run reports, both when all goes well and when a file, a
 * value, a password or a save fails. ReportWindows fixes the clock and offers helpers that store
 * definitions, write layouts and run a report, into a PDF file where its text is to be read.
 * SuppliedReports builds on it with a small stock of business rows and runs reports that the tests
 * do not define themselves, so the expected totals follow from the rows its constructor adds.
 * Expected dialogs, messages and file choices are queued on User before the action that causes
 * them.
 */
#include "foundation/data/Databases.h"
#include "records/MessageNumbers.h"
#include "reports/MessageNumbers.h"
#include "reports/ReportDef.h"
#include "reports/RunReport.h"
#include "reports/SelMonth.h"
#include "support/LocaleKept.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include "platform/system/Passwords.h"
#include "platform/values/Dates.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ReportWindows : public OfficeTest {
protected:
    // Today is 20 March 2030 in these tests unless one sets another moment. The expectations of
    // the month picker rest on this date.
    ReportWindows() { SetNow(Moment({2030, 3, 20}, {12, 0})); }

    // Stores a definition and numbers its items 1, 2 and so on in the order given. The items come
    // by value because each is completed here with the key of its report.
    static void Define(const QString& category, const QString& name, const QString& file,
                       std::vector<FieldValues> items = {})
    {
        Add(ReportDefinitions::Table, {{ReportDefinitions::Category, category},
                                       {ReportDefinitions::ReportName, name},
                                       {ReportDefinitions::ReportFile, file}});
        int number = 0;
        for (FieldValues& item : items) {
            item.insert({{ReportSelection::Category, category},
                         {ReportSelection::Name, name},
                         {ReportSelection::ItemNo, ++number}});
            Add(ReportSelection::Table, item);
        }
    }

    static void WriteLayout(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(Global.DataFolder).filePath(name));
        // A failed ASSERT leaves this helper but not the test that called it. The file is closed
        // on return, so the text is on disk before a report reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    Window& Picker()
    {
        Menu("mnuReportRun");
        return Child("RunReport");
    }

    // Finds the report by name and category together. The same name can stand under two
    // categories, and a category can be called like a report, but a category has no parent and so
    // is passed over.
    void Run(const QString& category, const QString& name)
    {
        Window& picker = Picker();
        auto& tree = Find<QTreeWidget>(picker, "TreeView1");
        for (QTreeWidgetItem* node : tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
            if (node->parent() && node->parent()->text(0) == category)
                tree.setCurrentItem(node);
        }
        Click(picker, "ListCommand_0");
    }

    /// Runs the report into a PDF file after `answer` has filled its criteria, and answers the file's text.
    QString RunToFile(const QString& category, const QString& name, const std::function<void(QWidget&)>& answer = {})
    {
        // The file is named after the report without its blanks, "Sales by Period" giving
        // SalesbyPeriod.pdf. The name is copied first because remove changes the string it is
        // called on.
        const QString pdf = TemporaryFile(QString(name).remove(' ') + ".pdf");
        User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
            // Without this check, a report run with its criteria untouched would call an empty
            // std::function, which throws.
            if (answer)
                answer(criteria);
            Click(criteria, "DestinationOption_2");
            User.ExpectFile(pdf);
            Click(criteria, "ListCommand_0");
            Click(criteria, "ListCommand_1");
        });
        Run(category, name);
        ScreenshotPdf(pdf, QString(name).remove(' '));
        return PdfText(pdf);
    }
};

TEST_F(ReportWindows, ListsEveryDefinitionAndRefusesOneThatIsGone)
{
    // Clears out the definitions already there, so that the tree can be compared with an exact
    // list.
    DefinitionsDb().Execute("DELETE FROM [Report Definitions]");
    // Entered in another order than the one expected, these show that the tree sorts categories
    // and the reports within them. "Sales" is both a category and a report, and "Orders" occurs
    // twice, so the tree has to tell nodes apart by their category.
    Define("Sales", "Orders", "Territory.rpt");
    Define("Accounts", "Sales", "Territory.rpt");
    Define("Accounts", "Orders", "Territory.rpt");
    LogIn();
    for (QAction* button : Find(Main(), "Toolbar1").actions()) {
        if (TagOf(*button) == "RunReport")
            button->trigger();
    }
    Window& picker = Child("RunReport");
    Screenshot(picker, "RunReport");
    auto& tree = Find<QTreeWidget>(picker, "TreeView1");
    QStringList listed;
    // The iterator gives a category before its reports. With the parent's name in front, the flat
    // list shows both the order and the nesting.
    for (QTreeWidgetItemIterator node(&tree); *node; ++node)
        listed << ((*node)->parent() ? (*node)->parent()->text(0) + '/' : QString()) + (*node)->text(0);
    EXPECT_THAT(listed, ElementsAre("Accounts", "Accounts/Orders", "Accounts/Sales", "Sales", "Sales/Orders"));

    // A category, or nothing, selected: Run does nothing.
    tree.setCurrentItem(tree.topLevelItem(0));
    Click(picker, "ListCommand_0");

    // The definition goes while the picker is open, so the tree still shows a report that no
    // longer exists. Run has to look it up again and say that it is gone.
    DefinitionsDb().Delete(ReportDefinitions::Table, {"Sales", "Orders"});
    User.Expect(Msg::ReportNotFound);
    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    Click(picker, "ListCommand_0");
}

TEST_F(ReportWindows, APasswordPromptThatIsLeftEndsTheAttempt)
{
    Define("Sales", "Secret", "Territory.rpt");
    // The password is stored as a hash, as the definition window would store it, because the
    // prompt compares what is typed with a hash.
    DefinitionsDb().Update(
        ReportDefinitions::Table, {"Sales", "Secret"},
        {{ReportDefinitions::Password, HashPassword("pass")}, {ReportDefinitions::DefaultDestination, "printer"}});
    LogIn();
    User.ExpectDialog("Password", [](QWidget& prompt) {
        Screenshot(prompt, "Password");
        Click(prompt, "Cancelf");
    });
    // Pressing OK with nothing typed ends the attempt like Cancel does. No message about a wrong
    // password is expected, and no second prompt.
    User.ExpectDialog("Password", [](QWidget& prompt) { Click(prompt, "okf"); });
    User.ExpectDialog("Password", [](QWidget& prompt) {
        Type(prompt, "PasswordText", "pass");
        Click(prompt, "okf");
    });
    User.ExpectDialog("ReportCriteria", [](QWidget& criteria) {
        // Only "Printer" exactly chooses the printer.
        EXPECT_TRUE(Find<QRadioButton>(criteria, "DestinationOption_0").isChecked());
        Click(criteria, "ListCommand_1");
    });
    // Each pass uses up one of the three prompts queued above: the first is cancelled, the second
    // left empty and the third answered. The criteria therefore open once, in the last pass.
    for (int attempt = 0; attempt < 3; ++attempt)
        Run("Sales", "Secret");
}

TEST_F(ReportWindows, EveryFailureOfARunIsReportedAndLeavesNoStamp)
{
    // The unknown field stands on the third line of the text, after the tables and the line that
    // opens the detail band. The message expected below names that line.
    WriteLayout("Broken.rpt", "tables = ['Customers']\nbands.detail = '''\n{{Customers.Gone}}'''\n");
    // The first item asks for a list but gives a statement that is no SELECT. The second compares
    // a number, so that a text can be refused. OptionType 1 shows up as a combo box and 0 as a
    // text box.
    Define("Tests", "Broken", "Broken.rpt",
           {{{ReportSelection::TableName, "Customers"},
             {ReportSelection::FieldName, "Sales Territory"},
             {ReportSelection::Operator, "="},
             {ReportSelection::OptionType, 1},
             {ReportSelection::LookupSelect, "DELETE FROM Customers"}},
            {{ReportSelection::TableName, "Customers"},
             {ReportSelection::FieldName, "PaymentDays"},
             {ReportSelection::Operator, ">"},
             {ReportSelection::OptionType, 0}}});
    Define("Tests", "Missing", "Missing.rpt");
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    LogIn();

    // Queued ahead of the criteria because the lists are filled while that window is being
    // prepared. The refused statement leaves the list with its blank entry, and the window opens
    // all the same.
    User.Expect(Msg::CannotOpenRecords);
    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        EXPECT_THAT(EntriesOf(criteria, "SelectCombo_0"), ElementsAre(""));
        // The first run stops at the value, before the layout is read. Once the value is a number,
        // the second run gets as far as the layout and fails there.
        Type(criteria, "SelectText_0", "0 Or True");
        User.Expect(Msg::CriterionNeedsValue);
        Click(criteria, "ListCommand_0");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Customers, PaymentDays"));

        Type(criteria, "SelectText_0", "30");
        User.Expect(Msg::ReportFailed);
        Click(criteria, "ListCommand_0");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Broken.rpt, line 3"));
        EXPECT_EQ(Status(), "");
        Click(criteria, "ListCommand_1");
    });
    Run("Tests", "Broken");
    // Neither failed run may count as a use of the report, so the definition has no time of last
    // selection.
    EXPECT_TRUE(Stored(ReportDefinitions::Table, {"Tests", "Broken"})[ReportDefinitions::LastSelected].IsNull());

    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        // A report without items has no criteria to show, so their frame is hidden. isVisibleTo
        // asks about the frame itself, whether or not the window is on the screen at that moment.
        EXPECT_FALSE(Find(criteria, "Frame1").isVisibleTo(&criteria));
        User.Expect(Msg::LayoutFileMissing);
        // The missing layout comes to light when the report is run, not when its criteria open.
        Click(criteria, "ListCommand_0");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Missing.rpt"));
        Click(criteria, "ListCommand_1");
    });
    Run("Tests", "Missing");
}

TEST_F(ReportWindows, AWorkflowUserReportsOnlyOwnRows)
{
    AddUser("dpatel", {{SystemUsers::Workflow, true}, {SystemUsers::UserName, "Dev Patel"}});
    // The two rows share customer and day and differ in their owner, so the print shows whether
    // the owner was taken into account.
    for (const auto& [who, what, hour] : {std::tuple{"dpatel", "My own call", 9}, {"ann", "Ann's call", 10}})
        Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                                {Activities::DateTime, Moment({2030, 3, 20}, {hour, 0})},
                                {Activities::Description, what},
                                {Activities::SalesRepId, who}});
    LogIn("dpatel");
    // The answer names no user. The limit to the user's own rows has to come from the login, not
    // from a criterion that could be left empty.
    const QString printed = RunToFile("Activities", "Activities by User", [](QWidget& criteria) {
        Find<QCheckBox>(criteria, "SelectCheck_0").setChecked(false);
    });
    EXPECT_THAT(printed.toStdString(), HasSubstr("My own call"));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Ann's call")));
}

// A definition and its items must be stored together or not at all. The test forces a failure,
// looks at what is stored, removes the cause and saves again from the same window.
TEST_F(ReportWindows, AFailedSaveKeepsTheStoredDefinitionAndItsItems)
{
    Define("Tests", "Kept", "Territory.rpt",
           {{{ReportSelection::TableName, "Customers"}, {ReportSelection::FieldName, "PCity"}}});
    LogIn();
    RecordWindow& definition = *OpenStoredRecord(ReportDefinitions::Table, {"Tests", "Kept"});
    Type(definition, "Description", "Changed");
    User.ExpectDialog("ReportItem", [](QWidget& item) {
        Type(item, "TableName", "Customers");
        Type(item, "FieldName", "PState");
        Click(item, "SaveDetails");
    });
    Click(definition, "SubButton_0");

    // Makes the items impossible to store, since neither of them has a value for DefaultA. The
    // definition's own row would still be accepted, which makes this a test of the two being saved
    // as one.
    DefinitionsDb().SetRequired(ReportSelection::Table, "DefaultA", true);
    User.Expect(Msg::CannotUpdate);
    Click(definition, "ListCommand_0");
    EXPECT_NE(Status(), MessageText(Msg::ReportDefinitionSaved));
    EXPECT_TRUE(IsOpen("ReportDef"));
    // The old description and the single old item show that nothing of the failed save remained,
    // neither the changed text nor the second item.
    EXPECT_EQ(Stored(ReportDefinitions::Table, {"Tests", "Kept"})[ReportDefinitions::Description].Text(), "");
    EXPECT_EQ(reports::LoadSelectionItems(DefinitionsDb(), "Tests", "Kept").size(), 1u);

    DefinitionsDb().SetRequired(ReportSelection::Table, "DefaultA", false);
    // The window kept its edits through the failure, so a second click stores both the text and
    // the new item without anything being typed again.
    Click(definition, "ListCommand_0");
    EXPECT_EQ(Status(), MessageText(Msg::ReportDefinitionSaved));
    EXPECT_EQ(reports::LoadSelectionItems(DefinitionsDb(), "Tests", "Kept").size(), 2u);

    // Deleting the first item moves the second up.
    SelectRow(definition, ReportSelection::FieldName, "PCity");
    // The item is removed from the window's list, and the one that is left must be renumbered, or
    // the numbers would start at 2.
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(definition, "SubButton_2");
    EXPECT_THAT(ColumnOf(definition, ReportSelection::ItemNo), ElementsAre("1"));
    EXPECT_THAT(ColumnOf(definition, ReportSelection::FieldName), ElementsAre("PState"));
}

// Guards the way of an item from the database through its dialog and back. A value that the dialog
// showed in another form and did not turn back exactly would alter the definition although nobody
// changed anything.
TEST_F(ReportWindows, AnItemSavedUnchangedComesBackAsItWas)
{
    Define("Tests", "Lookups", "Territory.rpt",
           {{{ReportSelection::TableName, "Activities"},
             {ReportSelection::FieldName, "Contact Name"},
             {ReportSelection::Operator, "Like"},
             {ReportSelection::OptionType, 4},
             {ReportSelection::DefaultA, "x"},
             {ReportSelection::RequiredField, true},
             {ReportSelection::LookupTableName, "Contacts"},
             {ReportSelection::LookupFieldName, 1},
             {ReportSelection::LookupSelect, "SELECT * FROM Contacts"}}});
    LogIn();
    // The cast to a reference throws if the window opened is of another class, so the calls to
    // Items below always reach a ReportDef.
    auto& definition =
        dynamic_cast<reports::ReportDef&>(*OpenStoredRecord(ReportDefinitions::Table, {"Tests", "Lookups"}));
    // This is a copy, so the comparisons below see any change that the dialogs make to the
    // window's own items.
    const auto stored = definition.Items();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LookupFieldName, 1);

    // Edit with no row selected must give a message and open no item dialog.
    User.Expect(Msg::NoRowSelected);
    Click(definition, "SubButton_1");
    SelectRow(definition, ReportSelection::FieldName, "Contact Name");
    User.ExpectDialog("ReportItem", [](QWidget& item) {
        // The lookup field is stored as the number 1 but shown by its name. Saving has to turn the
        // name back into the same number, and a shift by one would show up in the comparison
        // below.
        EXPECT_EQ(TextOf(item, "LookupFieldName"), "Contact Name");
        EXPECT_EQ(TextOf(item, "OptionType"), "Extended List");
        Click(item, "SaveDetails");
    });
    Click(definition, "SubButton_1");
    EXPECT_EQ(definition.Items(), stored);

    SelectRow(definition, ReportSelection::FieldName, "Contact Name");
    User.ExpectDialog("ReportItem", [](QWidget& item) {
        // The field is changed and the dialog then cancelled. The items must stay as they were, so
        // the dialog may not write into them before it is saved.
        Type(item, "FieldName", "Description");
        Click(item, "Cancelf");
    });
    Click(definition, "SubButton_1");
    EXPECT_EQ(definition.Items(), stored);
}

TEST_F(ReportWindows, TakesOnlyALayoutThatLiesInTheDataFolderItself)
{
    const QDir data(Global.DataFolder);
    data.mkpath("sub");
    // This folder's path is that of the data folder with a 2 added. It begins with the same text,
    // so a comparison of mere beginnings would wrongly take its files as lying inside.
    QDir(data.absolutePath() + "2").mkpath(".");
    LogIn();
    RecordWindow& definition = *OpenNewRecord(ReportDefinitions::Table);
    for (const QString& outside : {data.filePath("sub/Territory.rpt"), data.absolutePath() + "2/Territory.rpt"}) {
        User.ExpectFile(outside);
        User.Expect(Msg::LayoutOutsideDataFolder);
        Click(definition, "Browsef");
        EXPECT_EQ(TextOf(definition, "ReportFile"), "");
    }
    // The path goes into the subfolder and out again, so the file does lie in the data folder. It
    // has to be resolved before it is compared, and the bare name is kept.
    User.ExpectFile(data.filePath("sub/../Territory.rpt"));
    Click(definition, "Browsef");
    EXPECT_EQ(TextOf(definition, "ReportFile"), "Territory.rpt");
}

TEST_F(ReportWindows, TheMonthPickerOpensOnTheCurrentMonth)
{
    LogIn();
    User.ExpectDialog("SelMonth", [](QWidget& picker) {
        // With the clock at 20 March 2030 the picker offers the whole of March, including the days
        // still to come.
        EXPECT_EQ(TextOf(picker, "RepMonth"), QLocale().standaloneMonthName(3));
        EXPECT_EQ(TextOf(picker, "StartDate"), ShortDate({2030, 3, 1}));
        EXPECT_EQ(TextOf(picker, "EndDate"), ShortDate({2030, 3, 31}));
        // November 2030 has not begun on 20 March 2030, so the latest November is that of 2029.
        Choose(picker, "RepMonth", QLocale().standaloneMonthName(11));
        Screenshot(picker, "SelMonth");
        Click(picker, "ListCommand_0");
    });
    const auto range = reports::SelMonth::Ask();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->startDate, ShortDate({2029, 11, 1}));
    EXPECT_EQ(range->endDate, ShortDate({2029, 11, 30}));

    // Leaving the picker gives no range at all, which the caller can tell from a range with dates.
    User.ExpectDialog("SelMonth", [](QWidget& picker) { Click(picker, "ListCommand_1"); });
    EXPECT_FALSE(reports::SelMonth::Ask());
}

}

namespace vm::test {

// Adds the rows that the reports count and sum up. The totals expected in the tests are worked out
// from these loops, so a change to a number, a date or a remainder here changes what must be
// printed there.
class SuppliedReports : public ReportWindows {
protected:
    SuppliedReports()
    {
        DataDb().Execute("UPDATE [Company Details] SET Company = ?, Address = ?, Telephone = ?",
                         {"Northwind Service Ltd", "4 Mill Lane, Leeds LS1 4AB", "0113 496 0100"});
        // The last account has no territory, so that the report has something to put under "No
        // territory". The loops below pick accounts by remainder of 4, so row 4 belongs to the
        // first account again.
        const std::tuple<const char*, const char*, const char*, const char*> accounts[] = {
            {"Acme Tools", "North", "Leeds", "0113 496 0001"},
            {"Brightwell & Co", "North", "York", "01904 496 002"},
            {"Carrow Bakery", "South", "Brighton", "01273 496 003"},
            {"Dunmore Hotels", "", "Bath", "01225 496 004"},
        };
        for (const auto& [name, territory, city, telephone] : accounts)
            Add(Customers::Table, {{Customers::CustomerName, name},
                                   {Customers::SalesTerritory, territory},
                                   {Customers::PCity, city},
                                   {Customers::TelephoneNo, telephone},
                                   {Customers::SalesRepresentative, "ann"}});
        AddUser("ann", {{SystemUsers::UserName, "Ann Lee"}});
        // The activities fall on 3, 6, 9, 12, 15 and 18 March, so a period ending on the 12th
        // holds the first four. The third and sixth belong to admin, the others to ann.
        for (int day = 1; day <= 6; ++day)
            Add(Activities::Table, {{Activities::CustomerName, std::get<0>(accounts[day % 4])},
                                    {Activities::DateTime, Moment({2030, 3, day * 3}, {9 + day, 15})},
                                    {Activities::ActivityType, day % 2 ? "Call" : "Meeting"},
                                    {Activities::Description, QString("Follow-up %1 on the quotation").arg(day)},
                                    {Activities::SalesRepId, day % 3 ? "ann" : "admin"},
                                    {Activities::Duration, 10 * day},
                                    {Activities::Cost, *Money::FromNumber(1250.0 * day)},
                                    {Activities::Billable, true}});
        // The orders fall in January, February and March, and their totals run from 129.95 to
        // 969.95 in steps of 120. Orders 1003 and 1006 are paid in full, the rest not at all.
        for (int order = 1; order <= 8; ++order) {
            const QDate date(2030, 1 + order % 3, 2 * order);
            const Money total = *Money::FromNumber((12000 * order + 995) / 100.0);
            Add(SalesOrders::Table, {{SalesOrders::OrderNo, 1000 + order},
                                     {SalesOrders::OrderDate, date},
                                     {SalesOrders::CustomerName, std::get<0>(accounts[order % 4])},
                                     {SalesOrders::SalesRep, order % 2 ? "ann" : "admin"},
                                     {SalesOrders::TotalValue, total},
                                     {SalesOrders::AmountPaid, order % 3 ? Money() : total},
                                     {SalesOrders::PaymentDue, date.addDays(30)}});
        }
        // Opportunities 1, 3 and 5 are due in March, 2 and 4 in April. The fourth is worth
        // 10,000.00, an amount that must not appear when March is chosen.
        for (int number = 1; number <= 5; ++number)
            Add(SalesOpportunities::Table,
                {{SalesOpportunities::CustomerName, std::get<0>(accounts[number % 4])},
                 {SalesOpportunities::Identified, Moment({2030, 2, number}, {10, 0})},
                 {SalesOpportunities::SalesRep, "ann"},
                 {SalesOpportunities::Description, QString("Service plan for %1 machines").arg(number * 4)},
                 {SalesOpportunities::SalesValue, *Money::FromNumber((250000 * number) / 100.0)},
                 {SalesOpportunities::Probability, 20.0 * number - 10},
                 {SalesOpportunities::SaleMonth, QLocale().standaloneMonthName(number % 2 ? 3 : 4)}});
        const char* priorities[] = {"Critical", "High", "Normal", "Low"};
        // Requests 501 to 507 date from 11 to 17 March, so a report on March holds all seven. Only
        // 503 is marked as down, and 504 is the one with the priority Critical.
        for (int request = 1; request <= 7; ++request)
            Add(CurrentRequests::Table,
                {{CurrentRequests::RequestNo, 500 + request},
                 {CurrentRequests::Requested, Moment({2030, 3, request + 10}, {8 + request, 30})},
                 {CurrentRequests::Priority, priorities[request % 4]},
                 {CurrentRequests::CurrentStatus, request % 2 ? "Allocated" : "Waiting for parts"},
                 {CurrentRequests::CustomerName, std::get<0>(accounts[request % 4])},
                 {CurrentRequests::Summary, QString("Printer %1 jams on every page").arg(request)},
                 {CurrentRequests::DownFlag, request == 3}});
        const char* types[] = {"Basic", "Premium", "Standard"};
        // The contracts expire on the 28th of March, April, May, June and July. From April to June
        // that leaves SC-2032, SC-2033 and SC-2034.
        for (int contract = 1; contract <= 5; ++contract)
            Add(ServiceContracts::Table,
                {{ServiceContracts::ContractId, QString("SC-%1").arg(2030 + contract)},
                 {ServiceContracts::ContractType, types[contract % 3]},
                 {ServiceContracts::CustomerName, std::get<0>(accounts[contract % 4])},
                 {ServiceContracts::StartDate, QDate(2029, contract, 1)},
                 {ServiceContracts::ExpiryDate, QDate(2030, contract + 2, 28)},
                 {ServiceContracts::ContractCost, *Money::FromNumber((99000 + 10000 * contract) / 100.0)},
                 {ServiceContracts::RequestsToDate, contract * 2},
                 {ServiceContracts::HoursPurchased, 40.0},
                 {ServiceContracts::HoursUsed, 6.5 * contract}});
    }
};

TEST_F(SuppliedReports, ADateThatIsNoneStaysInItsPromptAndNothingRuns)
{
    LogIn();
    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        Type(criteria, "SelectDate_0", ShortDate({2030, 3, 1}));
        // February has no 31st, so the message comes as soon as the date is entered. The text
        // stays in the box for the user to correct.
        User.Expect(Msg::EntryNotAMoment);
        Type(criteria, "SelectDate_1", "31/02/2030");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("DateTime: \u201c31/02/2030\u201d"));
        Click(criteria, "DestinationOption_2");
        // Run asks for no file: the report does not run without its condition on the date.
        User.Expect(Msg::EntryNotAMoment);
        Click(criteria, "ListCommand_0");
        Settle();
        // The refused run puts the cursor back into the box at fault and leaves its text as typed.
        // A box emptied without a word would widen the report to every later date.
        EXPECT_TRUE(Find(criteria, "SelectDate_1").hasFocus());
        EXPECT_EQ(TextOf(criteria, "SelectDate_1"), "31/02/2030");
        Click(criteria, "ListCommand_1");
    });
    Run("Activities", "Activities by User");
}

TEST_F(SuppliedReports, PrintWithTheirCriteria)
{
    LogIn();
    // Gives back a function that fills two neighbouring date boxes, the first and last day of one
    // range. It captures by copy because it is called after this one has returned, when references
    // to the parameters would no longer be valid.
    const auto dates = [](QDate first, QDate last, int box = 0) {
        return [=](QWidget& criteria) {
            Type(criteria, QString("SelectDate_%1").arg(box), ShortDate(first));
            Type(criteria, QString("SelectDate_%1").arg(box + 1), ShortDate(last));
        };
    };
    // Texts in shown must all occur in the print, and none of those in hidden may.
    struct Case {
        QString category;
        QString name;
        std::function<void(QWidget&)> answer;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        {"Accounts", "Accounts by Territory", {}, {"North", "No territory", "Acme Tools", "All accounts: 4"}, {}},
        {"Accounts",
         "Accounts by Territory",
         [](QWidget& criteria) {
             Choose(criteria, "SelectCombo_0", "North");
             // A small b finds "Brightwell & Co", so the comparison takes no account of capitals.
             // Acme Tools lies in the same territory and is kept out by this pattern alone.
             Type(criteria, "SelectText_0", "b*");
         },
         {"Brightwell & Co", "All accounts: 1", "Page 1 of 1",
          "Sales Territory is “North” and Customer Name begins with", "“b”"},
         {"Acme Tools"}},
        {"Activities",
         "Activities by User",
         [&](QWidget& criteria) {
             // The first four activities last 10, 20, 30 and 40 minutes and cost 1,250 times their
             // number. That makes the 100 and the 12,500.00 in the line of totals.
             dates({2030, 3, 1}, {2030, 3, 12})(criteria);
             Click(criteria, "SelectCheck_0");
         },
         // The totals stand whole in their columns.
         {"Ann Lee", "Follow-up 1", "Follow-up 4", "All activities: 4 100 12,500.00"},
         {"Follow-up 5"}},
        {"Sales", "Sales by Period", dates({2030, 1, 1}, {2030, 3, 31}), {"January 2030", "All orders: 8"}, {}},
        {"Sales",
         "Unpaid Invoices",
         [](QWidget& criteria) {
             // Order 1002 owes 249.95 and falls below the limit, while 1008 owes 969.95 and is
             // listed. Orders 1003 and 1006 have totals above 300 but are paid, so the limit must
             // apply to what is owed and not to the total.
             Type(criteria, "SelectText_0", "300");
             Type(criteria, "SelectDate_0", ShortDate({2030, 12, 31}));
         },
         {"1008", "Owed is at least 300 and Payment Due is on or before"},
         {"1003", "1006", "1001 ", "{Owed}"}},
        {"Sales",
         "Opportunities by Month",
         [](QWidget& criteria) { Choose(criteria, "SelectCombo_0", QLocale().standaloneMonthName(3)); },
         {"All opportunities: 3"},
         {"10,000.00"}},
        {"Service",
         "Open Requests",
         dates({2030, 3, 1}, {2030, 3, 31}),
         {"Critical", "(down)", "All open requests: 7"},
         {}},
        {"Service",
         "Expiring Contracts",
         dates({2030, 4, 1}, {2030, 6, 30}),
         {"SC-2032", "SC-2034", "Contracts: 3"},
         {"SC-2031", "SC-2035"}},
    };
    for (const Case& report : cases) {
        const std::string printed = RunToFile(report.category, report.name, report.answer).toStdString();
        for (const std::string& text : report.shown)
            EXPECT_THAT(printed, HasSubstr(text)) << report.name.toStdString();
        for (const std::string& text : report.hidden)
            EXPECT_THAT(printed, Not(HasSubstr(text))) << report.name.toStdString();
        // A run that succeeds stamps its definition, in contrast to a failed one. Accounts by
        // Territory is run twice, so its stamp is really tested by the first of the two.
        EXPECT_FALSE(
            Stored(ReportDefinitions::Table, {report.category, report.name})[ReportDefinitions::LastSelected].IsNull());
    }
}

TEST_F(SuppliedReports, FindAnOpportunityUnderTheMonthThatItsWindowOffersInEveryLanguage)
{
    // The loop changes the locale for the whole process, and later tests must not inherit the last
    // one.
    const LocaleKept keptLocale;
    LogIn();
    int day = 0;
    // Where a month named alone has another form than in a date, as "март" beside "1 марта".
    for (const char* locale : {"en_GB", "ru_RU", "ca_ES", "el_GR", "pl_PL"}) {
        QLocale::setDefault(QLocale(locale));
        // Each pass has a day of its own, 21 to 25 February, so no two of the opportunities
        // entered here share a moment.
        SetNow(Moment({2030, 2, 20 + ++day}, {9, 0}));
        Menu("mnuOpportunities");
        Click(List(SalesOpportunities::Table), "ListCommand_1");
        Window& opportunity = Child("Opportunity");
        PickAccount(opportunity, "Acme Tools");
        Type(opportunity, "Description", QString("Hoped for in %1").arg(locale));
        // Kept for the report below, whose list has to offer the very same names. If the two
        // windows took different forms of a month's name, the opportunity would not be found.
        const QStringList months = EntriesOf(opportunity, "SaleMonth");
        Choose(opportunity, "SaleMonth", months[8]);
        Click(opportunity, "SaveDetails");
        // Both windows are closed so that the next pass opens them afresh under its own locale.
        opportunity.close();
        List(SalesOpportunities::Table).close();
        Settle();

        const QString printed = RunToFile("Sales", "Opportunities by Month", [&](QWidget& criteria) {
            // The criteria offer the months in the same order as the opportunity's window, after a
            // blank entry for no choice.
            EXPECT_EQ(EntriesOf(criteria, "SelectCombo_0"), QStringList{""} + months) << locale;
            Choose(criteria, "SelectCombo_0", months[8]);
        });
        EXPECT_THAT(printed.toStdString(), HasSubstr(QString("Hoped for in %1").arg(locale).toStdString()));
        // Every pass picks the same place in the list, so a total of 1 also shows that the
        // opportunities of earlier passes, entered under another language, are not counted.
        EXPECT_THAT(printed.toStdString(), HasSubstr("All opportunities: 1")) << locale;
    }
}

TEST_F(SuppliedReports, EveryPageOfALongReportSaysHowManyThereAre)
{
    // These 150 come on top of the fixture's four accounts, which gives the 154 expected at the
    // end. The number is padded to three digits, as in "Account 007", so that sorting by name
    // follows the count.
    for (int account = 1; account <= 150; ++account)
        Add(Customers::Table, {{Customers::CustomerName, QString("Account %1").arg(account, 3, 10, QChar('0'))},
                               {Customers::SalesTerritory, account % 3 ? "North" : "South"}});
    LogIn();
    RunToFile("Accounts", "Accounts by Territory");
    // Must be the name that RunToFile makes from the report's name, because this asks for the path
    // of the file just written, not for a new one.
    const QString pdf = TemporaryFile("AccountsbyTerritory.pdf");
    ScreenshotPdf(pdf, "AccountsByTerritory", true);
    const QStringList pages = PdfPages(pdf);
    // With more than two pages there is at least one in the middle, and the test stops here if the
    // report came out shorter.
    ASSERT_GT(pages.size(), 2);
    // Even the first page must state the final number of pages. Blanks and line breaks are
    // simplified first, because the text taken from a PDF may split the phrase.
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_THAT(pages[page].simplified().toStdString(),
                    HasSubstr(QString("Page %1 of %2").arg(page + 1).arg(pages.size()).toStdString()));
    EXPECT_THAT(pages.back().toStdString(), HasSubstr("All accounts: 154"));
}

}
