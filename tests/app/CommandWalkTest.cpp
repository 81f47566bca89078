#include "records/MessageNumbers.h"
#include "shell/Help.h"
#include "shell/HelpBook.h"
#include "shell/MainMenu.h"
#include "support/OfficeTest.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace vm::test {

namespace {

/// The windows that the commands show modally; every other command opens a list or a modeless window.
const QStringList ModalWindows = {"About",     "BillInfo",     "Billing",    "CField",   "CounterList", "Logins",
                                  "Mandatory", "olExport",     "olImport",   "Options",  "Outbox",      "PrinterSetup",
                                  "Replace",   "SelectScript", "SendSelect", "TableList"};

/// The window that a registered name shows, where the two differ.
QString ShownAs(const QString& registered)
{
    static const QHash<QString, QString> differing{{"CheckInbox", "Inbox"}, {"HelpSearch", "vmHelp"}};
    return differing.value(registered, registered);
}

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
        if (entry.window.isEmpty() && entry.table.isEmpty())
            continue;
        SCOPED_TRACE(entry.name.toStdString());
        bool shown = false;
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
                                                 {"Global Replace", "Replace"}};
    static const QStringList modal = {"SendSelect",  "SelectScript", "TableList", "Options",
                                      "CounterList", "Mandatory",    "Replace"};
    LogIn();
    int links = 0;
    for (qint64 number = shell::NeighbourTopic(0, true); number != 0; number = shell::NeighbourTopic(number, true)) {
        const auto topic = shell::LoadHelpTopic(number);
        ASSERT_TRUE(topic);
        for (std::size_t index = 0; index < topic->windows.size(); ++index) {
            const shell::TopicWindow& link = topic->windows[index];
            SCOPED_TRACE(QString("topic %1, %2").arg(number).arg(link.entryText).toStdString());
            ++links;
            const QString window = link.listWindow ? QString() : special.value(link.formName);
            bool shown = false;
            if (modal.contains(window))
                User.ExpectDialog(window, [&shown](QWidget& dialog) {
                    shown = true;
                    dialog.close();
                });
            shell::vmHelp& help = shell::vmHelp::Show();
            help.ShowHelpTopic(number);
            Click(help, "Toolbar1_3");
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
    EXPECT_GT(links, 0);
}

}
