/*
 * Drives the options window from its menu entry and then reads back what it left in the settings,
 * the company details row, the activity log options and Global. WithOptions hands the window's
 * work over and opens the window; the checks after it see the state once the window has closed.
 * Lines and ClickLine read and click the lists on its tabs. The tests rely on three moments of
 * storing: OK and Apply write the tabs, Cancel drops what was not applied, and a log option is
 * stored by its own window.
 */
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "shell/MessageNumbers.h"
#include "support/OfficeTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;

class OptionsDialog : public OfficeTest {
protected:
    OptionsDialog() { LogIn(); }

    // The work must be registered before the menu command, because the window is answered while
    // that command is still running. Checks on stored values belong after this call, not inside
    // the work, unless the work itself presses Apply or OK.
    void WithOptions(const std::function<void(QWidget&)>& work)
    {
        User.ExpectDialog("Options", work);
        Menu("mnuOptions");
    }

    static QStringList Lines(QWidget& dialog, const QString& list, int column)
    {
        QStringList lines;
        auto& tree = Find<QTreeWidget>(dialog, list);
        for (int row = 0; row < tree.topLevelItemCount(); ++row)
            lines += tree.topLevelItem(row)->text(column);
        return lines;
    }

    // Emits the tree's own signals for column 0 instead of sending mouse events, so the tab that
    // holds the list need not be in front. The line is made current first, as a real click would
    // do. A double click emits itemDoubleClicked alone, without the single click that a mouse
    // would send before it. If no line has the text, value(0) is null and the ASSERT leaves this
    // helper, but the calling test goes on.
    static void ClickLine(QWidget& dialog, const QString& list, const QString& text, bool twice = false)
    {
        auto& tree = Find<QTreeWidget>(dialog, list);
        QTreeWidgetItem* line = tree.findItems(text, Qt::MatchExactly).value(0);
        ASSERT_TRUE(line) << text.toStdString();
        tree.setCurrentItem(line);
        if (twice)
            tree.itemDoubleClicked(line, 0);
        else
            tree.itemClicked(line, 0);
    }
};

TEST_F(OptionsDialog, OkWritesEveryTabAsShown)
{
    SaveSetting("Options", "Start Forms at Top", "2");
    // A 2 is deliberately not the value that the window writes: it shows as option 0 chosen, and
    // OK stores it as 1.
    SaveSetting("Options", "EmailType", "2");
    SaveSetting("Options", "Autoload To Do List", "1");
    WithOptions([](QWidget& dialog) {
        EXPECT_TRUE(Find<QAbstractButton>(dialog, "FormPosition_2").isChecked());
        EXPECT_TRUE(Find<QAbstractButton>(dialog, "EmailOption_0").isChecked()) << "any number but 0 is Outlook";
        EXPECT_TRUE(Find<QAbstractButton>(dialog, "LoadToDo").isChecked());
        EXPECT_EQ(TextOf(dialog, "UserId"), "admin");
        EXPECT_FALSE(Find(dialog, "cmdApply").isEnabled());
        Type(dialog, "UserId", "clerk");
        // The emptied box belongs to the post office folder; on OK the default database folder is
        // written in its place, not an empty text.
        Type(dialog, "TextOption_9", "");
        EXPECT_TRUE(Find(dialog, "cmdApply").isEnabled());
        auto& tabs = Find<QTabWidget>(dialog, "tbsOptions");
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            Screenshot(dialog, QString("Options_%1").arg(tab));
        }
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(Status(), MessageText(Msg::OptionsSaved));
    EXPECT_EQ(GetSetting("Options", "User Id"), "clerk");
    // The new id is stored as a setting, while the session under way goes on as admin.
    EXPECT_EQ(Global.CurrentUserId, "admin");
    EXPECT_EQ(GetSetting("Options", "EmailType"), "1");
    EXPECT_EQ(GetSetting("Options", "Start Forms at Top"), "2");
    // This setting was not given a value above, so the 0 shows that OK also writes a box left
    // unticked.
    EXPECT_EQ(GetSetting("Options", "Print Preview"), "0");
    EXPECT_EQ(GetSetting("Options", "Autoload To Do List"), "1");
    EXPECT_EQ(GetSetting("Options", "PostOffice"), DefaultDatabaseFolder()) << "an empty folder box keeps the folder";
    EXPECT_EQ(GetSetting("Options", "Data Location"), Global.DataFolder);
}

TEST_F(OptionsDialog, ApplyPutsThePlacementIntoEffectAndCancelWritesNothing)
{
    // Apply stores placement 1 and is greyed again until the next change. The tick in PrintPreview
    // comes after it and is lost with Cancel, so the 0 read below is the value that Apply wrote
    // for the unticked box.
    WithOptions([](QWidget& dialog) {
        Click(dialog, "FormPosition_1");
        Click(dialog, "cmdApply");
        EXPECT_FALSE(Find(dialog, "cmdApply").isEnabled());
        Click(dialog, "PrintPreview");
        Click(dialog, "cmdCancel");
    });
    EXPECT_EQ(GetSetting("Options", "Start Forms at Top"), "1");
    EXPECT_EQ(Global.StartPositionMode, StartPosition::TopLeft);
    EXPECT_EQ(GetSetting("Options", "Print Preview"), "0");
}

TEST_F(OptionsDialog, KeepsTheCompanyDetailsAlsoWhenTheTableIsEmpty)
{
    // With no row to update, the window has to open with empty boxes and insert the row on OK.
    DataDb().Execute("DELETE FROM [Company Details]");
    WithOptions([this](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "TextOption_0"), "");
        Type(dialog, "TextOption_0", "Harbour Lane Studios");
        Type(dialog, "TextOption_1", "1 Harbour Lane\nPortsmouth");
        // An empty optional answers the file window as cancelled, so Browsef must return without
        // disturbing the texts already typed.
        User.ExpectFile(std::nullopt);
        Click(dialog, "Browsef");
        Click(dialog, "cmdOK");
    });
    ASSERT_EQ(CountOf(CompanyDetails::Table), 1) << "the missing row is added";
    const Record details = *DataDb().SelectFirst(CompanyDetails::Table);
    EXPECT_EQ(details[CompanyDetails::Company].Text(), "Harbour Lane Studios");
    EXPECT_EQ(details[CompanyDetails::Address].Text(), "1 Harbour Lane\nPortsmouth");
    // A box left empty is stored as null, not as an empty text.
    EXPECT_TRUE(details[CompanyDetails::WebPage].IsNull());

    Add(CompanyDetails::Table, {{CompanyDetails::Company, "Second"}});
    WithOptions([](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "TextOption_0"), "Harbour Lane Studios");
        Type(dialog, "TextOption_5", "harbourlane.example");
        Click(dialog, "cmdOK");
    });
    const auto rows = DataDb().SelectAll(CompanyDetails::Table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][CompanyDetails::WebPage].Text(), "harbourlane.example");
    EXPECT_EQ(rows[1][CompanyDetails::Company].Text(), "Second") << "only the first row is written";
}

TEST_F(OptionsDialog, ACompanyRowThatCannotBeWrittenIsReportedAndKeptForAnotherTry)
{
    // Telephone is made a required column, and an empty box is written as null, so the first OK
    // fails in the database itself. Filling TextOption_2 is what lets the second OK succeed with
    // the company name still in its box.
    DataDb().SetRequired(CompanyDetails::Table, "Telephone", true);
    WithOptions([this](QWidget& dialog) {
        Type(dialog, "TextOption_0", "Harbour Lane Studios");
        User.Expect(Msg::CannotUpdate);
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible()) << "the window stays open with the input";
        EXPECT_NE(Status(), MessageText(Msg::OptionsSaved));
        Type(dialog, "TextOption_2", "023 9200 0000");
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(CountOf(CompanyDetails::Table), 1);
    EXPECT_EQ(DataDb().SelectFirst(CompanyDetails::Table)->operator[](CompanyDetails::Company).Text(),
              "Harbour Lane Studios");
}

TEST_F(OptionsDialog, SwitchesEachTablesSortAndSaveSettings)
{
    // The value -1 counts as switched on, so the line starts as Closes. Two clicks further down
    // take it to the other state and back, and OK then writes it as 1.
    SaveSetting(Suppliers::Table, "Exit On Save", "-1");
    // The display name is made to look like a text of the state column. A switch that searched the
    // whole line for its state, instead of reading column 1, would go wrong on this line.
    DefinitionsDb().Execute("UPDATE [Table Definitions] SET DISPLAYNAME = 'Stays open' WHERE TABLENAME = ?",
                            {Products::Table});
    WithOptions([this](QWidget& dialog) {
        // The list is compared with the definitions themselves, so it must hold one line for each
        // table whose FORMCLOSE is not 0, however many there are.
        EXPECT_EQ(Lines(dialog, "FormList", 0).size(), DefinitionsDb()
                                                           .SelectValue("SELECT COUNT(*) FROM [Table Definitions] "
                                                                        "WHERE FORMCLOSE <> 0")
                                                           .Integer());
        // The line is looked up afresh on each call, so the text read is the one after the latest
        // click. A table that is not listed would give a null line here, so pass names known to be
        // in the list.
        const auto state = [&](const QString& list, const QString& table) {
            auto& tree = Find<QTreeWidget>(dialog, list);
            return tree.findItems(table, Qt::MatchExactly).value(0)->text(1);
        };
        EXPECT_EQ(state("FormList", "Suppliers"), "Closes");
        EXPECT_EQ(state("SortList", "Suppliers"), "Ascending");
        ClickLine(dialog, "SortList", "Suppliers");
        EXPECT_EQ(state("SortList", "Suppliers"), "Descending");
        ClickLine(dialog, "FormList", "Suppliers");
        ClickLine(dialog, "FormList", "Suppliers");
        ClickLine(dialog, "FormList", "Stays open");
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(GetSetting(Suppliers::Table, "Descending Sort"), "1");
    EXPECT_EQ(GetSetting(Suppliers::Table, "Exit On Save"), "1");
    EXPECT_EQ(GetSetting(Customers::Table, "Descending Sort"), "0") << "every listed table is written";
    EXPECT_EQ(GetSetting(Products::Table, "Exit On Save"), "1") << "a name like a state text switches as any other";
}

TEST_F(OptionsDialog, EditsTheActivityLogOptions)
{
    WithOptions([this](QWidget& dialog) {
        EXPECT_EQ(Lines(dialog, "LogSettings", 0).first(), "Completed Requests") << "ordered by key value";
        // Choosing another category refills the list; the four lines that follow are the key
        // values of Send, in alphabetical order.
        Click(dialog, "LogOption_1");
        EXPECT_THAT(Lines(dialog, "LogSettings", 0), ElementsAre("Fax", "Internet Email", "Local Email", "Printer"));
        EXPECT_EQ(Lines(dialog, "LogSettings", 4).first(), "0.00");

        User.ExpectDialog("LogOptions", [](QWidget& log) {
            EXPECT_EQ(TextOf(log, "Category"), "Send");
            auto& category = Find<QLineEdit>(log, "Category");
            EXPECT_TRUE(category.isReadOnly()) << "the tab chose the category";
            // A caption row without a colon still reads as the record windows' labels do.
            for (const QLabel* label : log.findChildren<QLabel*>()) {
                if (label->buddy() == &category) {
                    EXPECT_EQ(label->text(), "Event Category:");
                }
            }
            EXPECT_EQ(TextOf(log, "ActivityType"), "Fax");
            // Numbers are put into shape as they are entered: a cost gets two decimals, 12.5
            // becoming 12.50, and a duration is rounded to a whole number, 7.6 becoming 8.
            Type(log, "Cost", "12.5");
            EXPECT_EQ(TextOf(log, "Cost"), "12.50");
            Type(log, "Duration", "7.6");
            EXPECT_EQ(TextOf(log, "Duration"), "8");
            Type(log, "ActivityType", "Call");
            Screenshot(log, "LogOptions");
            Click(log, "ListCommand_0");
        });
        // The line is still found as Fax, its key value in column 0; the edit changes the activity
        // type in column 1 to Call and the cost in column 4 to 12.50.
        ClickLine(dialog, "LogSettings", "Fax", true);
        EXPECT_EQ(Lines(dialog, "LogSettings", 1).first(), "Call");
        EXPECT_EQ(Lines(dialog, "LogSettings", 4).first(), "12.50");

        User.ExpectDialog("LogOptions", [](QWidget& log) {
            Type(log, "ActivityType", "");
            Click(log, "ListCommand_0");
        });
        ClickLine(dialog, "LogSettings", "Printer", true);

        // A key value of 120 characters cannot be stored, so the save reports CannotAdd.
        // ListCommand_1 then leaves without storing, and the row is still found below under its
        // old key, Printer.
        User.ExpectDialog("LogOptions", [this](QWidget& log) {
            Type(log, "KeyValue", QString(120, 'x'));
            User.Expect(Msg::CannotAdd);
            Click(log, "ListCommand_0");
            EXPECT_TRUE(log.isVisible()) << "a failed store keeps the window and its input";
            Click(log, "ListCommand_1");
        });
        ClickLine(dialog, "LogSettings", "Printer", true);
        // Cancel does not take the log options back: their own window has stored them already, as
        // the rows read below prove.
        Click(dialog, "cmdCancel");
    });
    const Record printer = Stored(ActivityLogOptions::Table, {"Send", "Printer"});
    EXPECT_TRUE(printer[ActivityLogOptions::ActivityType].IsNull());
    EXPECT_TRUE(printer[ActivityLogOptions::Description].IsNull()) << "without a type the rest is cleared";
    EXPECT_EQ(Stored(ActivityLogOptions::Table, {"Send", "Fax"})[ActivityLogOptions::Duration].Integer(), 8);
}

TEST_F(OptionsDialog, AnActivityLogCostLeftAloneKeepsItsDigits)
{
    // The cost has four decimals, more than the box shows: 12.3456 appears as 12.35. Saving a new
    // description must not write the shown text back, or the stored cost would lose its last
    // digits.
    ASSERT_TRUE(DefinitionsDb().Update(
        ActivityLogOptions::Table, {"Send", "Fax"},
        {{ActivityLogOptions::ActivityType, "Fax"}, {ActivityLogOptions::Cost, *Money::FromNumber(12.3456)}}));
    WithOptions([this](QWidget& dialog) {
        Click(dialog, "LogOption_1");
        EXPECT_EQ(Lines(dialog, "LogSettings", 4).first(), "12.35");
        User.ExpectDialog("LogOptions", [](QWidget& log) {
            EXPECT_EQ(TextOf(log, "Cost"), "12.35");
            Type(log, "Description", "Faxed");
            Click(log, "ListCommand_0");
        });
        ClickLine(dialog, "LogSettings", "Fax", true);
        Click(dialog, "cmdCancel");
    });
    const Record fax = Stored(ActivityLogOptions::Table, {"Send", "Fax"});
    EXPECT_EQ(fax[ActivityLogOptions::Description].Text(), "Faxed");
    EXPECT_EQ(fax[ActivityLogOptions::Cost].Text(), "12.3456");
}

TEST_F(OptionsDialog, BrowsesForADatabaseFolderUntilTheFileExists)
{
    QDir().mkpath(TemporaryFile("elsewhere"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. That
    // is enough here, as the choice is judged by whether the file exists and not by its content.
    QFile(TemporaryFile("elsewhere/Data.mdb")).open(QIODevice::WriteOnly);
    WithOptions([this](QWidget& dialog) {
        // The answers are used in this order: the missing file brings the message, after which the
        // file window opens again and takes the existing one. The box then holds the folder
        // without the file name.
        User.ExpectFile(TemporaryFile("elsewhere/Missing.mdb"));
        User.Expect(Msg::DatabaseFileNotFound);
        User.ExpectFile(TemporaryFile("elsewhere/Data.mdb"));
        Click(dialog, "dbBrowse_0");
        EXPECT_EQ(TextOf(dialog, "TextOption_7"), TemporaryFile("elsewhere"));
        EXPECT_EQ(User.LastText(), MessageText(Msg::DatabaseFileNotFound) + "Data.mdb");
        // Cancelling the file window keeps the folder that the box already showed.
        User.ExpectFile(std::nullopt);
        Click(dialog, "dbBrowse_1");
        EXPECT_EQ(TextOf(dialog, "TextOption_8"), Global.DefinitionsFolder);
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(GetSetting("Options", "Data Location"), TemporaryFile("elsewhere"));
    EXPECT_NE(Global.DataFolder, TemporaryFile("elsewhere")) << "the folder in use changes at the next start";
}

}
