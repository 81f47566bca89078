#include "records/MessageNumbers.h"
#include "shell/MainMenu.h"
#include "support/OfficeTest.h"

#include <QAction>
#include <QApplication>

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

}
