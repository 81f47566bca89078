#include "foundation/data/Databases.h"
#include "records/MessageNumbers.h"
#include "reports/MessageNumbers.h"
#include "reports/RunReport.h"
#include "reports/SelMonth.h"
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
    ReportWindows() { SetNow(Moment({2030, 3, 20}, {12, 0})); }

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
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    Window& Picker()
    {
        Menu("mnuReportRun");
        return Child("RunReport");
    }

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
        const QString pdf = TemporaryFile(QString(name).remove(' ') + ".pdf");
        User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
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
    DefinitionsDb().Execute("DELETE FROM [Report Definitions]");
    Define("Sales", "Orders", "Territory.rpt");
    Define("Accounts", "Sales", "Territory.rpt");
    Define("Accounts", "Orders", "Territory.rpt");
    LogIn();
    Window& picker = Picker();
    Screenshot(picker, "RunReport");
    auto& tree = Find<QTreeWidget>(picker, "TreeView1");
    QStringList listed;
    for (QTreeWidgetItemIterator node(&tree); *node; ++node)
        listed << ((*node)->parent() ? (*node)->parent()->text(0) + '/' : QString()) + (*node)->text(0);
    EXPECT_THAT(listed, ElementsAre("Accounts", "Accounts/Orders", "Accounts/Sales", "Sales", "Sales/Orders"));

    // A category, or nothing, selected: Run does nothing.
    tree.setCurrentItem(tree.topLevelItem(0));
    Click(picker, "ListCommand_0");

    DefinitionsDb().Delete(ReportDefinitions::Table, {"Sales", "Orders"});
    User.Expect(Msg::ReportNotFound);
    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    Click(picker, "ListCommand_0");
}

TEST_F(ReportWindows, APasswordPromptThatIsLeftEndsTheAttempt)
{
    Define("Sales", "Secret", "Territory.rpt");
    DefinitionsDb().Update(
        ReportDefinitions::Table, {"Sales", "Secret"},
        {{ReportDefinitions::Password, HashPassword("pass")}, {ReportDefinitions::DefaultDestination, "printer"}});
    LogIn();
    User.ExpectDialog("Password", [](QWidget& prompt) {
        Screenshot(prompt, "Password");
        Click(prompt, "Cancelf");
    });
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
    for (int attempt = 0; attempt < 3; ++attempt)
        Run("Sales", "Secret");
}

TEST_F(ReportWindows, EveryFailureOfARunIsReportedAndLeavesNoStamp)
{
    WriteLayout("Broken.rpt", "tables = ['Customers']\nbands.detail = '''\n{{Customers.Gone}}'''\n");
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

    User.Expect(Msg::CannotOpenRecords);
    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        EXPECT_THAT(EntriesOf(criteria, "SelectCombo_0"), ElementsAre(""));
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
    EXPECT_TRUE(Stored(ReportDefinitions::Table, {"Tests", "Broken"})[ReportDefinitions::LastSelected].IsNull());

    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        EXPECT_FALSE(Find(criteria, "Frame1").isVisibleTo(&criteria));
        User.Expect(Msg::LayoutFileMissing);
        Click(criteria, "ListCommand_0");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Missing.rpt"));
        Click(criteria, "ListCommand_1");
    });
    Run("Tests", "Missing");
}

TEST_F(ReportWindows, AWorkflowUserReportsOnlyOwnRows)
{
    AddUser("dpatel", {{SystemUsers::Workflow, true}, {SystemUsers::UserName, "Dev Patel"}});
    for (const auto& [who, what, hour] : {std::tuple{"dpatel", "My own call", 9}, {"ann", "Ann's call", 10}})
        Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                                {Activities::DateTime, Moment({2030, 3, 20}, {hour, 0})},
                                {Activities::Description, what},
                                {Activities::SalesRepId, who}});
    LogIn("dpatel");
    const QString printed = RunToFile("Activities", "Activities by User", [](QWidget& criteria) {
        Find<QCheckBox>(criteria, "SelectCheck_0").setChecked(false);
    });
    EXPECT_THAT(printed.toStdString(), HasSubstr("My own call"));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Ann's call")));
}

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

    DefinitionsDb().SetRequired(ReportSelection::Table, "DefaultA", true);
    User.Expect(Msg::CannotUpdate);
    Click(definition, "ListCommand_0");
    EXPECT_NE(Status(), MessageText(Msg::ReportDefinitionSaved));
    EXPECT_TRUE(IsOpen("ReportDef"));
    EXPECT_EQ(Stored(ReportDefinitions::Table, {"Tests", "Kept"})[ReportDefinitions::Description].Text(), "");
    EXPECT_EQ(reports::LoadSelectionItems(DefinitionsDb(), "Tests", "Kept").size(), 1u);

    DefinitionsDb().SetRequired(ReportSelection::Table, "DefaultA", false);
    Click(definition, "ListCommand_0");
    EXPECT_EQ(Status(), MessageText(Msg::ReportDefinitionSaved));
    EXPECT_EQ(reports::LoadSelectionItems(DefinitionsDb(), "Tests", "Kept").size(), 2u);

    // Deleting the first item moves the second up.
    SelectRow(definition, ReportSelection::FieldName, "PCity");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(definition, "SubButton_2");
    EXPECT_THAT(ColumnOf(definition, ReportSelection::ItemNo), ElementsAre("1"));
    EXPECT_THAT(ColumnOf(definition, ReportSelection::FieldName), ElementsAre("PState"));
}

TEST_F(ReportWindows, TakesOnlyALayoutThatLiesInTheDataFolderItself)
{
    const QDir data(Global.DataFolder);
    data.mkpath("sub");
    QDir(data.absolutePath() + "2").mkpath(".");
    LogIn();
    RecordWindow& definition = *OpenNewRecord(ReportDefinitions::Table);
    for (const QString& outside : {data.filePath("sub/Territory.rpt"), data.absolutePath() + "2/Territory.rpt"}) {
        User.ExpectFile(outside);
        User.Expect(Msg::LayoutOutsideDataFolder);
        Click(definition, "Browsef");
        EXPECT_EQ(TextOf(definition, "ReportFile"), "");
    }
    User.ExpectFile(data.filePath("sub/../Territory.rpt"));
    Click(definition, "Browsef");
    EXPECT_EQ(TextOf(definition, "ReportFile"), "Territory.rpt");
}

TEST_F(ReportWindows, TheMonthPickerOpensOnTheCurrentMonth)
{
    LogIn();
    User.ExpectDialog("SelMonth", [](QWidget& picker) {
        EXPECT_EQ(TextOf(picker, "RepMonth"), QLocale().standaloneMonthName(3));
        EXPECT_EQ(TextOf(picker, "StartDate"), ShortDate({2030, 3, 1}));
        EXPECT_EQ(TextOf(picker, "EndDate"), ShortDate({2030, 3, 31}));
        Choose(picker, "RepMonth", QLocale().standaloneMonthName(11));
        Screenshot(picker, "SelMonth");
        Click(picker, "ListCommand_0");
    });
    const auto range = reports::SelMonth::Ask();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->startDate, ShortDate({2029, 11, 1}));
    EXPECT_EQ(range->endDate, ShortDate({2029, 11, 30}));

    User.ExpectDialog("SelMonth", [](QWidget& picker) { Click(picker, "ListCommand_1"); });
    EXPECT_FALSE(reports::SelMonth::Ask());
}

}
