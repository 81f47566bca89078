/*
 * Takes a report through the real windows, from its definition in the maintenance window to the
 * text of the printed PDF. The fixture stores users and activities, and its helpers add items to a
 * definition and start a report from the picker. One test follows a report with a password and
 * three criteria, the other a definition saved under a German locale and run under four locales.
 * Answers to dialogs, file choices and messages are queued on User before the click that brings
 * them up, so their order in the code is the order in which they must appear.
 */
#include "foundation/data/Databases.h"
#include "platform/system/Passwords.h"
#include "platform/values/Dates.h"
#include "records/MessageNumbers.h"
#include "reports/MessageNumbers.h"
#include "reports/ReportDef.h"
#include "support/LocaleKept.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ReportRoad : public OfficeTest {
protected:
    ReportRoad()
    {
        AddUser("ann", {{SystemUsers::UserName, "Ann Lee"}});
        AddUser("bob", {{SystemUsers::UserName, "Bob Stone"}});
        // For ann, calls and 2 to 5 March, the first two rows match. The other three each miss by
        // one criterion alone: the type, the day or the user. A criterion that were ignored would
        // thus let exactly one unwanted text into the print.
        for (const auto& [who, day, type, what] : {std::tuple{"ann", "2030-03-02 09:30:00", "Call", "Asked for prices"},
                                                   {"ann", "2030-03-05 17:45:00", "Call", "Late call on the last day"},
                                                   {"ann", "2030-03-05 10:00:00", "Meeting", "Visit at the office"},
                                                   {"ann", "2030-03-06 08:00:00", "Call", "Call after the period"},
                                                   {"bob", "2030-03-03 11:00:00", "Call", "Bob's own call"}}) {
            Add(Activities::Table, {{Activities::CustomerName, "Harbour Lane Studios"},
                                    {Activities::DateTime, day},
                                    {Activities::ActivityType, type},
                                    {Activities::Description, what},
                                    {Activities::SalesRepId, who},
                                    {Activities::Duration, 15}});
        }
    }

    // The answer has to be queued before the click, which opens the item's dialog. It holds its
    // own copy of fill and saves the item once fill has set the fields.
    void DefineItem(Window& definition, const std::function<void(QWidget&)>& fill)
    {
        User.ExpectDialog("ReportItem", [fill](QWidget& item) {
            fill(item);
            Click(item, "SaveDetails");
        });
        Click(definition, "SubButton_0");
    }

    // Looks through categories and reports alike and takes the first exact match, so the name
    // should occur once in the tree. Gives nullptr when there is none.
    QTreeWidgetItem* ReportNode(Window& picker, const QString& name)
    {
        auto& tree = Find<QTreeWidget>(picker, "TreeView1");
        const auto found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    void RunFromPicker(const QString& name)
    {
        Menu("mnuReportRun");
        Window& picker = Child("RunReport");
        Find<QTreeWidget>(picker, "TreeView1").setCurrentItem(ReportNode(picker, name));
        Click(picker, "ListCommand_0");
    }
};

// The steps build on one another: the definition is saved, its stored password checked, the window
// reopened and saved again, and the report then run once to the screen and once to a file.
TEST_F(ReportRoad, DefinesAndRunsAProtectedReport)
{
    LogIn();
    Menu("mnuReportMaintain");
    Click(List(ReportDefinitions::Table), "ListCommand_1");
    Window& definition = Child("ReportDef");
    Type(definition, "Category", "Testing");
    Type(definition, "ReportName", "Calls of a Week");
    Type(definition, "Description", "The calls that a user made");
    Type(definition, "Password", "open sesame");
    User.ExpectFile(QDir(Global.DataFolder).filePath("UserActivities.rpt"));
    Click(definition, "Browsef");
    // The file was chosen by its full path, but the definition keeps the bare name, since the
    // layout lies in the data folder.
    EXPECT_EQ(TextOf(definition, "ReportFile"), "UserActivities.rpt");

    DefineItem(definition, [](QWidget& item) {
        // These three are the values a new item starts with. The operator is left as it is here,
        // so the criterion on the user becomes an equality.
        EXPECT_EQ(TextOf(item, "ItemNo"), "1");
        EXPECT_EQ(TextOf(item, "Operator"), "=");
        EXPECT_EQ(TextOf(item, "OptionType"), "Text Box");
        Choose(item, "TableName", "Activities");
        Choose(item, "FieldName", "Sales Rep Id");
        Choose(item, "OptionType", "Extended List");
        // Makes this the one criterion that may not stay empty, which the first attempt to run the
        // report below relies on.
        Click(item, "RequiredField");
        Choose(item, "LookupTableName", "System Users");
        Choose(item, "LookupFieldName", "User Id");
        Screenshot(item, "ReportItem");
    });
    DefineItem(definition, [](QWidget& item) {
        Choose(item, "TableName", "Activities");
        Choose(item, "FieldName", "DateTime");
        // The box follows from the field chosen: it is ticked for DateTime and not for Activity
        // Type. It decides whether a range covers the whole of its last day.
        EXPECT_EQ(Find<QCheckBox>(item, "DateTimeField").isChecked(), true);
        Choose(item, "Operator", "Between");
        Choose(item, "OptionType", "Date");
    });
    DefineItem(definition, [](QWidget& item) {
        Choose(item, "TableName", "Activities");
        Choose(item, "FieldName", "Activity Type");
        EXPECT_EQ(Find<QCheckBox>(item, "DateTimeField").isChecked(), false);
        Choose(item, "OptionType", "Drop Down List");
        Find<QPlainTextEdit>(item, "LookupSelect").setPlainText("SELECT Code FROM [Activity Types] ORDER BY Code");
    });
    Click(definition, "ListCommand_0");
    EXPECT_EQ(Status(), MessageText(Msg::ReportDefinitionSaved));
    Screenshot(definition, "ReportDef");
    Click(definition, "ListCommand_1");
    Settle();

    const Key key{"Testing", "Calls of a Week"};
    // The password must be kept as a hash, never as typed, so the test looks at its prefix and
    // lets PasswordMatches compare it.
    const QString stored =
        DefinitionsDb().ReadSecret(ReportDefinitions::Table, key, ReportDefinitions::Password).value();
    EXPECT_TRUE(stored.startsWith("pbkdf2")) << stored.toStdString();
    EXPECT_TRUE(PasswordMatches(stored, "open sesame"));

    SelectRow(List(ReportDefinitions::Table), ReportDefinitions::ReportName, "Calls of a Week");
    Click(List(ReportDefinitions::Table), "ListCommand_2");
    Window& reopened = Child("ReportDef");
    // The window shows a mask in place of the password. Saving it untouched must not take the mask
    // for a new password, or the stored hash would change and "open sesame" would no longer open
    // the report.
    EXPECT_EQ(TextOf(reopened, "Password"), reports::PasswordMask);
    EXPECT_THAT(ColumnOf(reopened, ReportSelection::FieldName),
                ElementsAre("Sales Rep Id", "DateTime", "Activity Type"));
    EXPECT_THAT(ColumnOf(reopened, ReportSelection::ItemNo), ElementsAre("1", "2", "3"));
    Click(reopened, "ListCommand_0");
    EXPECT_EQ(DefinitionsDb().ReadSecret(ReportDefinitions::Table, key, ReportDefinitions::Password), stored);
    Click(reopened, "ListCommand_1");

    const PdfPrinter printer;
    const QString pdf = TemporaryFile("calls.pdf");
    const auto typePassword = [](const QString& password) {
        return [password](QWidget& prompt) {
            Type(prompt, "PasswordText", password);
            Click(prompt, "okf");
        };
    };
    // Capitals count in a password. The wrong one brings a message and then a second prompt, and
    // the criteria open only after the right one.
    User.ExpectDialog("Password", typePassword("Open Sesame"));
    User.Expect(Msg::WrongReportPassword);
    User.ExpectDialog("Password", typePassword("open sesame"));
    User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
        EXPECT_EQ(TextOf(criteria, "Category"), "Testing");
        EXPECT_TRUE(Find<QRadioButton>(criteria, "DestinationOption_0").isChecked());
        EXPECT_THAT(EntriesOf(criteria, "SelectCombo_0"), testing::Contains("Meeting"));
        // The number in a control's name counts controls of its kind, while the tag names the
        // item: SelectDate_1 is the second date box and belongs to item 2 as its end value, B.
        EXPECT_EQ(TagOf(Find(criteria, "SelectDate_1")), "2B");
        Screenshot(criteria, "ReportCriteria");

        // The required user is still empty. The run is refused with a message that names the table
        // and field, and the criteria stay open to be completed.
        User.Expect(Msg::CriterionNeedsValue);
        Click(criteria, "ListCommand_0");
        EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Activities, Sales Rep Id"));

        User.ExpectDialog("TableLookup", [](QWidget& lookup) {
            Type(lookup, "fieldvalue", "ann");
            Click(lookup, "selectf");
        });
        Click(criteria, "Lookup_0");
        EXPECT_EQ(TextOf(criteria, "LookupText_0"), "ann");
        Type(criteria, "SelectDate_0", "2030-03-02");
        // The call at 17:45 on 5 March is expected in the print, so the end day has to count up to
        // its last second.
        Type(criteria, "SelectDate_1", "2030-03-05");
        Choose(criteria, "SelectCombo_0", "Call");

        User.ExpectDialog("PrintPreview", [](QWidget& preview) {
            EXPECT_EQ(preview.windowTitle(), "Calls of a Week");
            EXPECT_EQ(TextOf(preview, "PageNumber"), "Page 1 of 1");
            Screenshot(preview, "ReportPreview");
            Click(preview, "Close");
        });
        Click(criteria, "ListCommand_0");
        EXPECT_EQ(Status(), MessageText(Msg::ReportFinished));

        // The same window runs the report again, this time into the file, with the criteria kept
        // from the run to the screen.
        Click(criteria, "DestinationOption_2");
        User.ExpectFile(pdf);
        Click(criteria, "ListCommand_0");
        Click(criteria, "ListCommand_1");
    });
    // All the dialogs queued above are answered within this call, so the local variables that
    // their handlers hold by reference are still alive.
    RunFromPicker("Calls of a Week");

    const QString printed = PdfText(pdf);
    ScreenshotPdf(pdf, "ReportPdf");
    EXPECT_THAT(printed.toStdString(), HasSubstr("Asked for prices"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Late call on the last day"));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Visit at the office")));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("after the period")));
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("Bob")));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Ann Lee"));
    // The criteria in a reader's words, not as the formula writes them, with the texts chosen quoted.
    EXPECT_THAT(printed.toStdString(),
                HasSubstr("Activities chosen by Printed Sales Rep is “ann” and Date/Time is between"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("and Activity Type is “Call”"));
    // A brace left in the text would mean that a field or a formula was printed as written instead
    // of being replaced.
    EXPECT_THAT(printed.toStdString(), Not(HasSubstr("{")));
    // Neither the preview nor the file may reach the printer, so no job is counted.
    EXPECT_EQ(printer.Jobs(), 0);

    const Record definitionRow = Stored(ReportDefinitions::Table, key);
    // A finished run leaves its stamp on the definition: who ran it, here the user that LogIn
    // takes by default, and when.
    EXPECT_EQ(definitionRow[ReportDefinitions::LastSelectedBy].Text(), "admin");
    EXPECT_FALSE(definitionRow[ReportDefinitions::LastSelected].IsNull());
}

TEST_F(ReportRoad, CriteriaKeptInOneLanguageChooseTheSameRowsInEveryOther)
{
    // The default locale belongs to the whole process, so changing it here must not carry over to
    // later tests.
    const LocaleKept keptLocale;
    LogIn();
    // A German workstation keeps a list of descriptions from a statement with dates as its users write them.
    QLocale::setDefault(QLocale("de_DE"));
    Menu("mnuReportMaintain");
    Click(List(ReportDefinitions::Table), "ListCommand_1");
    Window& definition = Child("ReportDef");
    Type(definition, "Category", "Testing");
    Type(definition, "ReportName", "Early March");
    User.ExpectFile(QDir(Global.DataFolder).filePath("UserActivities.rpt"));
    Click(definition, "Browsef");
    // The statement holds one date in German digits, 2 March with the day first, and one with its
    // month by name. Both have to be understood under the locale in which they were typed.
    const QString select = "SELECT Description FROM Activities WHERE [DateTime] >= #02.03.2030# And [DateTime] < #" +
                           FormatMoment(Moment({2030, 3, 5}), u"dd-mmm-yyyy") + "# ORDER BY Description";
    DefineItem(definition, [&](QWidget& item) {
        Choose(item, "TableName", "Activities");
        Choose(item, "FieldName", "Description");
        Choose(item, "OptionType", "Drop Down List");
        Find<QPlainTextEdit>(item, "LookupSelect").setPlainText(select);
    });
    DefineItem(definition, [](QWidget& item) {
        Choose(item, "TableName", "Activities");
        Choose(item, "FieldName", "DateTime");
        Choose(item, "Operator", "Between");
        Choose(item, "OptionType", "Date");
    });
    Click(definition, "ListCommand_0");
    EXPECT_EQ(Status(), MessageText(Msg::ReportDefinitionSaved));
    Click(definition, "ListCommand_1");
    Settle();
    // Both dates are stored in the year-month-day form. Kept as 02.03.2030, the first could be
    // read as 3 February on a workstation that puts the month first.
    EXPECT_EQ(DefinitionsDb()
                  .SelectValue("SELECT LookupSelect FROM [Report Selection] WHERE NAME = 'Early March' And ITEMNO = 1")
                  .Text(),
              "SELECT Description FROM Activities WHERE [DateTime] >= #2030-03-02# And [DateTime] < #2030-03-05# "
              "ORDER BY Description");

    for (const char* locale : {"en_US", "ja_JP", "ar_EG", "de_DE"}) {
        QLocale::setDefault(QLocale(locale));
        const QString pdf = TemporaryFile(QString("early-%1.pdf").arg(locale));
        User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
            // The period runs from 2 March up to, but without, 5 March, so the two rows of that
            // day and the one of 6 March are not offered. The list begins with a blank entry,
            // which stands for no choice.
            EXPECT_THAT(EntriesOf(criteria, "SelectCombo_0"), ElementsAre("", "Asked for prices", "Bob's own call"))
                << locale;
            // The apostrophe in this text has to survive the way from the list into the formula
            // and on into the query.
            Choose(criteria, "SelectCombo_0", "Bob's own call");
            // The dates are typed in the short form of the locale in force. The range takes in all
            // five activities, so the description alone decides what is printed.
            Type(criteria, "SelectDate_0", ShortDate({2030, 3, 1}));
            Type(criteria, "SelectDate_1", ShortDate({2030, 3, 31}));
            Click(criteria, "DestinationOption_2");
            User.ExpectFile(pdf);
            Click(criteria, "ListCommand_0");
            Click(criteria, "ListCommand_1");
        });
        RunFromPicker("Early March");
        User.Verify();
        if (QLocale().language() == QLocale::Japanese)
            ScreenshotPdf(pdf, "ReportOfAGermanWorkstationInJapanese");
        const std::string printed = PdfText(pdf).toStdString();
        EXPECT_THAT(printed, HasSubstr("Bob's own call")) << locale;
        for (const char* other : {"Asked for prices", "Late call", "Visit at the office", "after the period"})
            EXPECT_THAT(printed, Not(HasSubstr(other))) << locale;
    }
}

}
