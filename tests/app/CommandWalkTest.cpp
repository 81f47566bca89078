/*
 * Drives the running office program by menu entries, help links and record window buttons, and
 * checks that each route ends at the window it promises. A modal dialog has to be announced before
 * the command that opens it, because the command does not return until the announced handler has
 * closed it; other windows are looked up by name afterwards. The walks verify the announcements
 * and close what was opened at the end of each round, so the next round starts from the main
 * window alone.
 */
#include "platform/system/Settings.h"
#include "records/MessageNumbers.h"
#include "shell/Help.h"
#include "shell/HelpBook.h"
#include "shell/MainMenu.h"
#include "support/OfficeTest.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace vm::test {

namespace {

/// The windows that the commands show modally; every other command opens a list or a modeless window.
const QStringList ModalWindows = {"About",     "BillInfo",     "Billing",    "CField",   "CounterList", "Logins",
                                  "Mandatory", "olExport",     "olImport",   "Options",  "Outbox",      "PrinterSetup",
                                  "Replace",   "SelectScript", "SendSelect", "TableList"};

/// The window that a registered name shows, where the two differ.
QString ShownAs(const QString& registered)
{
    // A name without an entry stands for itself: "CheckInbox" gives "Inbox", while "Options" gives
    // "Options".
    static const QHash<QString, QString> differing{{"CheckInbox", "Inbox"}, {"HelpSearch", "vmHelp"}};
    return differing.value(registered, registered);
}

// Gathers the object names of the program's own open windows and then of the visible top-level
// widgets. The main window is left out by address, so an empty list means that nothing was opened.
QStringList ShownWindows(const QWidget& main)
{
    QStringList shown;
    for (const Window* child : OpenWindows())
        shown << child->objectName();
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != &main)
            shown << top->objectName();
    }
    return shown;
}

// The program's windows go first, through their own Close. Qt is then asked afresh for the
// top-level widgets, so the second loop meets only what is still visible.
void CloseShownWindows(const QWidget& main)
{
    for (Window* child : OpenWindows())
        child->Close();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != &main)
            top->close();
    }
    Settle();
}

}

class CommandWalk : public OfficeTest {};

// Every menu item that names a table or a window leads there: a list of that table, or the window itself.
TEST_F(CommandWalk, EveryMenuItemOpensWhatItNames)
{
    LogIn();
    for (const shell::MenuEntry& entry : shell::MenuEntries()) {
        // An entry with neither a window nor a table names nothing that could be looked for.
        if (entry.window.isEmpty() && entry.table.isEmpty())
            continue;
        SCOPED_TRACE(entry.name.toStdString());
        bool shown = false;
        // The announcement must come before Menu below: the dialog runs inside that call, and the
        // handler both records that it appeared and closes it.
        if (ModalWindows.contains(entry.window)) {
            if (entry.window == "CField")
                User.Expect(Msg::CustomFieldsNotice);
            User.ExpectDialog(entry.window, [&shown](QWidget& dialog) {
                shown = true;
                dialog.close();
            });
        }
        Menu(entry.name);
        Settle();
        // The table decides first, so an entry that names both a table and a window is checked by
        // its list.
        if (!entry.table.isEmpty())
            EXPECT_NO_THROW(List(entry.table));
        else if (ModalWindows.contains(entry.window))
            EXPECT_TRUE(shown);
        else
            EXPECT_TRUE(ShownWindows(Main()).contains(ShownAs(entry.window)));
        User.Verify();
        CloseShownWindows(Main());
    }
}

// Every window link of a help topic opens its list, its special window, or a new record of its table.
TEST_F(CommandWalk, EveryHelpLinkOpensItsWindow)
{
    // Maps the name in a help link to the object name of the window it opens. A name without an
    // entry is taken as a table, for which the link opens a new record.
    static const QHash<QString, QString> special{{"Send", "SendSelect"},
                                                 {"Search", "Search"},
                                                 {"Run Report", "RunReport"},
                                                 {"Run Script", "SelectScript"},
                                                 {"Diary", "Diary"},
                                                 {"To Do List", "ToDoList"},
                                                 {"Lookup Tables", "TableList"},
                                                 {"Options", "Options"},
                                                 {"Counters", "CounterList"},
                                                 {"Mandatory Fields", "Mandatory"},
                                                 {"Global Replace", "Replace"},
                                                 {"Billing", "Billing"},
                                                 {"Billing Summary", "BillInfo"},
                                                 {"Statistics", "Statistics"},
                                                 {"Inbox", "Inbox"},
                                                 {"Outbox", "Outbox"},
                                                 {"Import", "olImport"},
                                                 {"Export", "olExport"}};
    const QStringList& modal = ModalWindows;
    LogIn();
    int links = 0;
    // Topic number 0 serves both as the start before the first topic and as the end after the
    // last.
    for (qint64 number = shell::NeighbourTopic(0, true); number != 0; number = shell::NeighbourTopic(number, true)) {
        const auto topic = shell::LoadHelpTopic(number);
        ASSERT_TRUE(topic);
        for (std::size_t index = 0; index < topic->windows.size(); ++index) {
            const shell::TopicWindow& link = topic->windows[index];
            SCOPED_TRACE(QString("topic %1, %2").arg(number).arg(link.entryText).toStdString());
            ++links;
            // An empty name covers two cases that the checks below tell apart by listWindow: a
            // link to a list, and a link to a new record of a table. "Export" as a plain link
            // gives "olExport" and is awaited as a modal dialog.
            const QString window = link.listWindow ? QString() : special.value(link.formName);
            bool shown = false;
            if (modal.contains(window))
                User.ExpectDialog(window, [&shown](QWidget& dialog) {
                    shown = true;
                    dialog.close();
                });
            // The help is shown again for each link, because the end of the previous round closed
            // it.
            shell::vmHelp& help = shell::vmHelp::Show();
            help.ShowHelpTopic(number);
            Click(help, "Toolbar1_3");
            // With a single link the button opens the window at once; with more it offers a menu
            // whose actions stand in the order of topic->windows, so index 2 triggers the third.
            if (topic->windows.size() > 1)
                help.findChild<QMenu*>("FormList")->actions().at(static_cast<int>(index))->trigger();
            Settle();
            if (link.listWindow) {
                EXPECT_NO_THROW(List(link.formName));
            } else if (modal.contains(window)) {
                EXPECT_TRUE(shown);
            } else if (!window.isEmpty()) {
                EXPECT_TRUE(IsOpen(window));
            } else {
                EXPECT_NO_THROW(List(link.formName));
                EXPECT_GT(ShownWindows(Main()).size(), 2) << "a new record window beside the list and the help";
            }
            User.Verify();
            CloseShownWindows(Main());
        }
    }
    // Without this the test would pass on help that has no links at all.
    EXPECT_GT(links, 0);
}

// The buttons of the record windows that open another part's window hand it the account and the contact in hand.
TEST_F(CommandWalk, RecordWindowsOpenOtherWindowsForTheirAccountAndContact)
{
    // The same moment goes into the stored rows and into the keys below; a key with another time
    // would not find its record.
    const Moment when({2026, 3, 17}, {10, 0});
    Add(Customers::Table, {{Customers::CustomerName, "O'Hara Ltd"}, {Customers::TelephoneNo, "555 0100"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "O'Hara Ltd"},
                          {Contacts::ContactName, "Ann"},
                          {Contacts::BusinessPhone, "555 0101"}});
    Add(Activities::Table,
        {{Activities::CustomerName, "O'Hara Ltd"}, {Activities::DateTime, when}, {Activities::ContactName, "Ann"}});
    Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, "O'Hara Ltd"},
                                     {ScheduledActivities::SchedDateTime, when},
                                     {ScheduledActivities::UserId, "admin"},
                                     {ScheduledActivities::ContactName, "Ann"}});
    Add(DocumentList::Table, {{DocumentList::Description, "Price list"}, {DocumentList::Category, "Sales"}});
    LogIn();

    // An empty tab means that the button is on the window itself. A null contact, written {},
    // leaves the contact unchecked, whereas "" is not null and demands an empty box.
    struct Case {
        QString table;
        Key key;
        QString window, tab, button, opens, customer, contact;
    };
    const Case cases[] = {
        {Customers::Table, {"O'Hara Ltd"}, "Customer", {}, "ListCommand_2", "BillInfo", "O'Hara Ltd", {}},
        {Customers::Table,
         {"O'Hara Ltd"},
         "Customer",
         Contacts::Table,
         "SubButton_3",
         "SendSelect",
         "O'Hara Ltd",
         "Ann"},
        {Contacts::Table, {"O'Hara Ltd", "Ann"}, "Contact", {}, "ListCommand_0", "SendSelect", "O'Hara Ltd", "Ann"},
        {Contacts::Table, {"O'Hara Ltd", "Ann"}, "Contact", {}, "DialNow", "DialUp", "O'Hara Ltd", "Ann"},
        {Activities::Table, {"O'Hara Ltd", when}, "Activity", {}, "ListCommand_0", "SendSelect", "O'Hara Ltd", "Ann"},
        {Activities::Table, {"O'Hara Ltd", when}, "Activity", {}, "DialNow", "DialUp", "O'Hara Ltd", "Ann"},
        {ScheduledActivities::Table,
         {"O'Hara Ltd", when},
         "Schedule",
         {},
         "ListCommand_0",
         "SendSelect",
         "O'Hara Ltd",
         "Ann"},
        {DocumentList::Table, {"Price list"}, "DocDetails", {}, "ListCommand_0", "SendSelect", "", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.window + " " + test.tab + " " + test.button).toStdString());
        ASSERT_TRUE(OpenStoredRecord(test.table, test.key));
        auto& window = dynamic_cast<RecordWindow&>(Child(test.window));
        // A button on a tab acts on the row selected there, so the contact's row is selected
        // before the click.
        if (!test.tab.isEmpty()) {
            window.SetCurrentTab(test.tab);
            SelectRow(window, Contacts::ContactName, test.contact);
        }
        bool shown = false;
        User.ExpectDialog(test.opens, [&](QWidget& dialog) {
            shown = true;
            EXPECT_EQ(TextOf(dialog, "CustomerName"), test.customer);
            // Tests isNull and not isEmpty, so that the document's case still checks that no
            // contact is handed over.
            if (!test.contact.isNull()) {
                EXPECT_EQ(TextOf(dialog, "ContactName"), test.contact);
            }
            dialog.close();
        });
        Click(window, test.button);
        EXPECT_TRUE(shown);
        User.Verify();
        CloseShownWindows(Main());
    }
}

// The commands that the main window carries out itself.
TEST_F(CommandWalk, TheMainWindowsOwnCommands)
{
    LogIn();
    // The workstation of a test starts without tips.
    ASSERT_FALSE(Find<QAction>(Main(), "mnuShowTips").isChecked());
    // The first call switches the tips on and the second switches them off again; each must reach
    // the stored setting, and the first the check mark too.
    Menu("mnuShowTips");
    EXPECT_EQ(GetSetting("Options", "Show Tips at Startup"), "1");
    EXPECT_TRUE(Find<QAction>(Main(), "mnuShowTips").isChecked());
    Menu("mnuShowTips");
    EXPECT_EQ(GetSetting("Options", "Show Tips at Startup"), "0");

    User.Expect("EMAIL SUPPORT");
    Menu("mnuSupport");
    for (const char* heading : {"\n\nSOFTWARE UPDATES\n\n", "\n\nCOMMENTS AND SUGGESTIONS\n\n"})
        EXPECT_TRUE(User.LastText().contains(heading)) << heading;

    // Looked at before any list is opened, while there is nothing to edit.
    for (const char* none : {"mnuUndo", "mnuCut", "mnuCopy", "mnuPaste"})
        EXPECT_FALSE(Find<QAction>(Main(), none).isEnabled()) << none;
    EXPECT_FALSE(Find<QAction>(Main(), "mnuTutorial").isVisible());

    // Two lists are opened so that the arranging commands have windows to work on; what is checked
    // is that both lists survive them.
    Menu("mnuCustomers");
    Menu("mnuContacts");
    Menu("mnuCascade");
    Menu("mnuTile");
    Menu("mnuArrange");
    EXPECT_NO_THROW(List(Customers::Table));
    EXPECT_NO_THROW(List(Contacts::Table));

    // A double click on the mail indicator checks the inbox.
    QTest::mouseDClick(&Find(Main(), "Panel_5"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(IsOpen("Inbox"));
}

}
