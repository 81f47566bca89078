/*
 * Measures the controls of each window, collects what is clipped, nameless or without its texts,
 * and compares the help tables with the registered windows. An inspector walks the widget tree
 * page by page and gathers faults as lines of text; a fixture feeds it modal dialogs through
 * handlers and other windows by comparing what is open before and after an action, and reports the
 * lines when the test ends. The long test depends on its order: records stored early are opened
 * again later, and the step that closes the databases stands at the end.
 */
#include "careplans/MessageNumbers.h"
#include "foundation/data/Definitions.h"
#include "foundation/windows/Workspace.h"
#include "messaging/Posting.h"
#include "office/Office.h"
#include "platform/system/Passwords.h"
#include "records/MessageNumbers.h"
#include "reports/SelMonth.h"
#include "setup/Options2.h"
#include "shell/Help.h"
#include "shell/Login.h"
#include "shell/MainMenu.h"
#include "support/OfficeTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// Opens every window that the main menu or a feature registers, on a fresh installation, and looks at each as a user
// and a screen reader would. Every fault is collected, so that one run lists them all.
namespace vm::test {
namespace {

// Gives a fault line something to find the control by: an unnamed label appears as "a QLabel", and
// a tag that differs from the name follows in square brackets.
QString NameOf(const QObject& object)
{
    QString name = object.objectName();
    if (name.isEmpty())
        name = QString("a %1").arg(object.metaObject()->className());
    if (const QString tag = TagOf(object); !tag.isEmpty() && tag != name)
        name += " [" + tag + "]";
    return name;
}

// Kinds of control other than these three give an empty text, which exempts them from the check
// for clipped text.
QString TextShown(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return group->title();
    return {};
}

// Tells the inner widgets that Qt builds, such as the line edit inside a spin box, from controls
// of the window's own. The search starts at the parent, so a combo box is not part of itself, and
// it ends at the enclosing window.
bool IsPartOfAnother(const QWidget& control)
{
    for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QCalendarWidget*>(parent) || qobject_cast<const QAbstractItemView*>(parent) ||
            qobject_cast<const QTabBar*>(parent))
            return true;
        if (parent->isWindow())
            break;
    }
    return false;
}

// What lies in a scroll area may reach beyond the window's edge, since the user can scroll to it.
// The window itself is not tested, only what stands between it and the control.
bool InsideScrollArea(const QWidget& control, const QWidget& window)
{
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return true;
    }
    return false;
}

// The stack inside a QTabWidget has that widget as its parent, and its pages share the index of
// the tabs. Such a page is named by its tab without the mnemonic sign, "&General" as "General"; a
// page elsewhere by its object name or, failing that, counted from one.
QString PageName(const QStackedWidget& pages, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(pages.parentWidget()))
        return tabs->tabText(index).remove('&');
    const QString name = pages.widget(index)->objectName();
    return name.isEmpty() ? QString::number(index + 1) : name;
}

// A failed ASSERT leaves only this function: the failure is recorded, but the caller goes on.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << qPrintable(path);
}

/// Shows the page as its tab, if it has one, would.
void Turn(QStackedWidget& pages, int index)
{
    // Going through the tab widget keeps the tab bar and the page in step.
    if (auto* tabs = qobject_cast<QTabWidget*>(pages.parentWidget()))
        tabs->setCurrentIndex(index);
    else
        pages.setCurrentIndex(index);
    // The new page must be laid out before its controls are measured.
    QApplication::processEvents();
}

// Collects the faults of any number of windows. Inspect leads: it looks at the page in view, turns
// through the others with the same checks, and last compares the texts, which do not depend on the
// page.
class Inspector {
public:
    // In the order found, each line once.
    QStringList faults;
    // Object names of the windows inspected so far; a test can wait on it for a window that
    // appears later.
    QSet<QString> seen;

    /// Looks at each page of each tab of the window in turn.
    void Inspect(QWidget& window, const QString& shotName)
    {
        QString title = window.objectName();
        if (auto* child = dynamic_cast<Window*>(&window))
            title += " (" + child->WindowKey() + ")";
        seen.insert(window.objectName());

        InspectShown(window, title);
        // The picture is taken after the checks, whose event processing has let the window finish
        // its layout.
        Screenshot(window, shotName);
        // The window keeps its size from page to page.
        QWidget& frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()) ? *window.parentWidget() : window;
        const QSize size = frame.size();
        int shot = 0;
        // The search takes in nested stacks. isVisibleTo leaves out a stack that lies on a hidden
        // page, and the stacks inside Qt's own controls are no pages of the window.
        for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
            if (!pages->isVisibleTo(&window) || IsPartOfAnother(*pages))
                continue;
            // This page was already looked at above, so the loop skips it, and the stack is turned
            // back to it at the end.
            const int current = pages->currentIndex();
            for (int index = 0; index < pages->count(); ++index) {
                // A disabled page cannot be reached by the user either.
                if (index == current || !pages->widget(index)->isEnabled())
                    continue;
                Turn(*pages, index);
                InspectShown(window, title + ", page " + PageName(*pages, index));
                if (frame.size() != size)
                    Fault(title + ", page " + PageName(*pages, index), window,
                          QString("goes from %1x%2 to %3x%4")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(frame.width())
                              .arg(frame.height()));
                // The count runs on over all stacks of the window, so no picture replaces another:
                // two stacks of three pages each give the endings _1 to _4.
                Screenshot(window, shotName + "_" + QString::number(++shot));
            }
            Turn(*pages, current);
        }
        InspectTexts(window, title);
    }

private:
    // A line begins with the window and page, so the same fault met twice on one page is kept
    // once, while on two pages it is kept for each.
    void Fault(const QString& where, const QObject& control, const QString& what)
    {
        const QString line = where + ": " + NameOf(control) + " " + what;
        if (!faults.contains(line))
            faults += line;
    }

    /// What only the shown controls can tell: their room and their names.
    void InspectShown(QWidget& window, const QString& where)
    {
        QApplication::processEvents();
        const QRect inside = window.rect();
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // A dialog or popup can be a child of this window and yet a window of its own; its
            // controls are not judged here.
            if (!control->isVisible() || control->window() != window.window() || IsPartOfAnother(*control))
                continue;

            const QString text = TextShown(*control);
            const auto* label = qobject_cast<QLabel*>(control);
            // Spaces are removed first, so "Phone: :" is caught as well as "Phone::".
            if (label && QString(text).remove(' ').endsWith("::"))
                Fault(where, *control, QString("ends its text \"%1\" in two colons").arg(text));
            // A wrapping label is not measured by width, only by the height that its text takes at
            // the width it has.
            const bool wraps = label && label->wordWrap();
            if (!text.isEmpty()) {
                // A group whose memo is lower than it would like still shows its title whole.
                const QSize needed =
                    label || qobject_cast<QGroupBox*>(control) ? control->minimumSizeHint() : control->sizeHint();
                // One pixel of shortage is let pass: a text that needs 80 pixels is accepted at
                // 79, as 79 + 1 is not below 80, and reported at 78.
                if ((!wraps && control->width() + 1 < needed.width()) ||
                    control->height() + 1 < (wraps ? label->heightForWidth(label->width()) : needed.height()))
                    Fault(where, *control,
                          QString("clips its text \"%1\": %2x%3 of %4x%5")
                              .arg(text)
                              .arg(control->width())
                              .arg(control->height())
                              .arg(needed.width())
                              .arg(needed.height()));
            }
            // The control's rectangle is brought into the window's coordinates and shrunk by one
            // pixel on each side, so an overhang of one pixel is accepted. In a window 400 wide, a
            // control that covers 301 to 400 counts as 302 to 399 and fits.
            if (!InsideScrollArea(*control, window) &&
                !inside.contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()).adjusted(1, 1, -1, -1)))
                Fault(where, *control, "lies partly outside the window");

            // For a tab bar the texts of its visible tabs are what counts; the checks for buttons,
            // focus and accessible names are skipped.
            if (auto* bar = qobject_cast<QTabBar*>(control)) {
                for (int index = 0; index < bar->count(); ++index) {
                    if (bar->isTabVisible(index) && bar->tabText(index).isEmpty())
                        Fault(where, *control, QString("has a tab %1 without a text").arg(index + 1));
                }
                continue;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(control);
                button && button->text().isEmpty() && button->icon().isNull())
                Fault(where, *control, "shows neither a text nor an icon");

            // Names are asked only of controls where Tab stops. The bit test takes in strong and
            // wheel focus, which include Tab, but not click focus. A control with a proxy passes
            // its focus on, and the workspace area merely holds other windows.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() || qobject_cast<QMdiArea*>(control))
                continue;
            // A disabled box is no fault here, because Tab passes it by.
            if (const auto* box = qobject_cast<QLineEdit*>(control); box && box->isReadOnly() && box->isEnabled())
                Fault(where, *control, "is read-only, yet Tab stops at it");
            // A name of nothing but spaces counts as none, and so does a control for which Qt has
            // no accessible interface.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                Fault(where, *control, "has no accessible name");
        }
    }

    /// What the installation must say for the window, whether a control is shown or not.
    void InspectTexts(QWidget& window, const QString& where)
    {
        // Only the program's own window class has a key to look texts up by; a plain dialog ends
        // here.
        auto* child = dynamic_cast<Window*>(&window);
        if (!child)
            return;
        if (window.windowTitle().isEmpty())
            Fault(where, window, "has no title");

        // The rows are looked up by the case-folded tag, so a tag that differs from its row only
        // in case still finds it.
        const QHash<QString, ItemTexts> captions = CaptionsOf(child->WindowKey());
        // A window with fixed texts takes none from the table, so an empty list stands in for its
        // objects.
        for (QObject* object : child->HasFixedTexts() ? QObjectList() : window.findChildren<QObject*>()) {
            const QString tag = TagOf(*object);
            // toInt reports through the flag whether the whole tag is a number; a tag such as "12"
            // is then passed over, and one such as "Save" needs a row.
            bool numbered = false;
            tag.toInt(&numbered);
            const bool hasText = qobject_cast<QAbstractButton*>(object) || qobject_cast<QGroupBox*>(object) ||
                                 qobject_cast<QAction*>(object);
            if (!tag.isEmpty() && !numbered && hasText && !captions.contains(tag.toCaseFolded()))
                Fault(where, *object, "has no row in Form Captions");
        }

        // A window without a named set of fields has no definitions to compare.
        if (child->Fields().name.isEmpty())
            return;
        const auto& definitions = child->Definitions();
        // Positions count from one, so the last equals FieldCount. A position without a control is
        // skipped, and a definition with an empty caption is as much a fault as a missing one.
        for (int position = 1; position <= child->Fields().FieldCount(); ++position) {
            if (!child->Control(position))
                continue;
            const auto definition = definitions.find(position);
            if (definition == definitions.end() || definition->second.caption.isEmpty())
                Fault(where, *child->Control(position),
                      QString("has no field definition for %1 %2").arg(child->Fields().name).arg(position));
        }
    }
};

}

// Keeps one inspector for the whole test. Open handles the windows that stay open after an action,
// while the handlers set in SetUp and Within handle modal dialogs, which are gone by the time the
// action returns.
class EveryWindow : public OfficeTest {
protected:
    void SetUp() override
    {
        // The steps of the test pass these two names to windows and search for them, so both
        // records must exist before the first window opens.
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"}, {Contacts::ContactName, "Ann Lee"}});
        LogIn();
        Inspect(Main(), "Main");
        // Takes the dialogs that a step does not announce. Hiding a modal dialog ends its event
        // loop, so the command that opened it can return.
        User.MeetEveryDialog([this](QWidget& dialog) {
            Inspect(dialog, m_opening + "_" + dialog.objectName());
            dialog.hide();
        });
    }

    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is taken away before the fixture
        // goes.
        User.MeetEveryDialog({});
        if (!m_inspector.faults.isEmpty())
            ADD_FAILURE() << m_inspector.faults.size() << " faults:\n" << qPrintable(m_inspector.faults.join('\n'));
    }

    void Inspect(QWidget& window, const QString& name) { m_inspector.Inspect(window, name); }

    /// Announces the modal dialog of that name: it is inspected, `work` opens from it what it opens, and it closes.
    void Within(const QString& name, std::function<void(QWidget&)> work)
    {
        // The handler runs after Within has returned, so it owns its copy of the work. It reads
        // m_opening only when the dialog appears, which is why Within may be called before the
        // Open that sets the name. The dialog stays open during the work, so that what it opens
        // has it as a starting point.
        User.ExpectDialog(name, [this, work = std::move(work)](QWidget& dialog) {
            Inspect(dialog, m_opening + "_" + dialog.objectName());
            work(dialog);
            dialog.hide();
        });
    }

    /// Runs `open` and inspects and closes each window that it opened.
    void Open(const QString& name, const std::function<void()>& open)
    {
        SCOPED_TRACE(qPrintable(name));
        m_opening = name;
        // Windows that are already open are remembered and left alone, so a step can keep a list
        // open around the call; it then has to close that list itself.
        const QList<Window*> before = OpenWindows();
        const QWidgetList shownBefore = ShownTopLevels();
        open();
        Settle();
        // The list is taken again after the action, and the difference from the first is what the
        // action opened. Top-level windows are dealt with before those of the workspace.
        for (QWidget* window : ShownTopLevels()) {
            if (shownBefore.contains(window))
                continue;
            Inspect(*window, name + "_" + window->objectName());
            window->close();
            Settle();
        }
        for (Window* window : OpenWindows()) {
            if (before.contains(window))
                continue;
            // The inspector judges visible controls only, so the window is brought forward before
            // it is looked at.
            Workspace::Current()->Present(*window);
            Inspect(*window, name + "_" + window->objectName());
            window->Close();
            Settle();
        }
    }

    // Popup menus are top-level widgets too, but they are not windows to inspect.
    static QWidgetList ShownTopLevels()
    {
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !qobject_cast<QMenu*>(window))
                shown += window;
        }
        return shown;
    }

    Inspector m_inspector;
    // The step now running; it begins the names of the pictures taken of its dialogs. Open sets
    // it, and a step that works without Open has to set it itself.
    QString m_opening;
};

// Goes from the menu to the dialogs behind lists and buttons, then to new records and the
// registered windows that the menu did not reach, and last to windows that need stored data. An
// announcement stands before the action that brings up its dialog.
TEST_F(EveryWindow, ShowsEveryTextWithItsRowAndNamesEveryControl)
{
    QSet<QString> fromMenu;
    for (const shell::MenuEntry& entry : shell::MenuEntries()) {
        if (entry.table.isEmpty() && entry.window.isEmpty())
            continue;
        QAction& item = Find<QAction>(Main(), entry.name);
        // Remembers what the menu covers, so that the later pass over the registered windows takes
        // only the rest.
        fromMenu += entry.window;
        if (entry.window == "CField")
            User.Expect(Msg::CustomFieldsNotice);
        // A disabled item is accepted as long as its window is not registered, as there is then
        // nothing it could open.
        if (item.isEnabled())
            Open(entry.name, [&] { item.trigger(); });
        else if (!entry.window.isEmpty() && IsWindowRegistered(entry.window))
            ADD_FAILURE() << qPrintable(entry.name) << " is disabled, though its window is registered";
    }

    // The dialogs that a list opens, shown for one list as they are the same for all.
    for (const char* command : {"ListCommand_4", "ListCommand_5", "ListCommand_6"}) {
        // The list is opened before Open looks at what is there, so it is neither inspected nor
        // closed by it; only the dialog of the command is, and the list is closed by hand.
        Menu("mnuCustomers");
        Open(QString("Customers ") + command, [&] { Click(List(Customers::Table), command); });
        List(Customers::Table).Close();
    }
    Open("Login", [] { shell::Login().ShowModal(); });
    // The second round works from the filled-in login: both buttons are clicked while it is open,
    // and what they bring up is met by the handler from SetUp. Rejecting the login then lets
    // ShowModal return.
    User.ExpectDialog("Login", [](QWidget& login) {
        Type(login, "DataField_0", "admin");
        Type(login, "DataField_1", "secret");
        Click(login, "ChangePassword");
        Click(login, "ChangeDatabase");
        static_cast<QDialog&>(login).reject();
    });
    Open("Login", [] { shell::Login().ShowModal(); });
    User.ExpectDialog("Filter", [](QWidget& filter) {
        Click(filter, "cmdGetValues");
        static_cast<QDialog&>(filter).reject();
    });
    Menu("mnuCustomers");
    Open("Filter cmdGetValues", [&] { Click(List(Customers::Table), "ListCommand_5"); });
    List(Customers::Table).Close();
    for (const QString report : {"Activities by User", "Opportunities by Month"}) {
        Open("RunReport " + report, [&] {
            Menu("mnuReportRun");
            auto& reports = Find<QTreeWidget>(Child("RunReport"), "TreeView1");
            // The reports lie below other nodes, hence the recursive search. Without a match
            // value(0) is null, and no report is selected.
            reports.setCurrentItem(reports.findItems(report, Qt::MatchExactly | Qt::MatchRecursive).value(0));
            Click(Child("RunReport"), "ListCommand_0");
        });
    }
    User.ExpectDialog("Options", [](QWidget& options) {
        auto& settings = Find<QTreeWidget>(options, "LogSettings");
        // Turns to the tab that holds the tree, found as the tree's parent, so that the row is in
        // view.
        Find<QTabWidget>(options, "tbsOptions").setCurrentWidget(settings.parentWidget());
        ASSERT_GT(settings.topLevelItemCount(), 0);
        settings.setCurrentItem(settings.topLevelItem(0));
        // The signal is emitted directly in place of a mouse double click, so the row's position
        // on the screen does not matter.
        Q_EMIT settings.itemDoubleClicked(settings.topLevelItem(0), 0);
        static_cast<QDialog&>(options).reject();
    });
    Open("Options LogSettings", [this] { Menu("mnuOptions"); });
    User.ExpectDialog("TableList", [](QWidget& tables) {
        Find<QListWidget>(tables, "List1").setCurrentRow(0);
        Click(tables, "Editf");
    });
    Open("LookupTable", [this] {
        Menu("mnuLookupTables");
        Click(Child("LookupTable"), "ListCommand_0");
    });

    Open("Statistics of Customers", [this] {
        Menu("mnuStatistics");
        Choose(Child("Statistics"), "TableList", Customers::Table);
        Click(Child("Statistics"), "ListCommand_0");
    });

    QStringList tables = RecordWindowTables();
    // A fixed order keeps the pictures and fault lists of two runs comparable.
    tables.sort();
    for (const QString& table : tables)
        Open("New " + table, [&] { OpenNewRecord(table); });

    // The dialogs that a window opens for a part of its record.
    for (const auto& [table, command] : {std::pair{Quotations::Table, "SubButton_0"},
                                         {SalesOrders::Table, "SubButton_0"},
                                         {PurchaseOrders::Table, "SubButton_0"},
                                         {ReportDefinitions::Table, "SubButton_0"},
                                         {FormLetters::Table, "cmdButton_7"},
                                         {SystemUsers::Table, "Securityf"},
                                         {RMAs::Table, "SubButton_0"},
                                         {CustomerInventory::Table, "SubButton_0"}}) {
        // A table without a record window is skipped, since there is no window to click in.
        if (HasRecordWindow(table))
            Open(table + " " + command, [&] { Click(*OpenNewRecord(table), command); });
    }
    // A plan's steps and a script's items are added once the plan or script is stored.
    for (const auto& [table, name, question] : {std::tuple{CustomerCarePlans::Table, "PlanName", Msg::SavePlanFirst},
                                                {Scripts::Table, "ScriptName", Msg::SaveScriptFirst}}) {
        Open(table + " SubButton_0", [&] {
            RecordWindow& window = *OpenNewRecord(table);
            // The name is what the record needs to be stored; answering Yes stores it, and only
            // then does the button go on to its dialog. The script "Welcome" stored here is opened
            // again further down.
            Type(window, name, "Welcome");
            User.Expect(question, Answer::Yes);
            Click(window, "SubButton_0");
        });
    }
    Open("Script ListCommand_0", [] { Click(*OpenNewRecord(Scripts::Table), "ListCommand_0"); });
    // The three messages are announced ahead of the command, like the dialog after them, because
    // they appear while it runs.
    User.Expect(Msg::CustomFieldsNotice);
    User.Expect(Msg::NoCustomFields);
    User.Expect(Msg::NoCustomFields);
    User.ExpectDialog("CField", [](QWidget& fields) {
        Choose(fields, "Combo1", EntriesOf(fields, "Combo1").value(0));
        Click(fields, "ListCommand_0");
        static_cast<QDialog&>(fields).reject();
    });
    Open("CField ListCommand_0", [this] { Menu("mnuCustomAdd"); });
    User.ExpectDialog("SendSelect", [](QWidget& send) {
        Click(send, "NewDoc");
        static_cast<QDialog&>(send).reject();
    });
    Open("SendSelect NewDoc", [] { OpenWindow("SendSelect", {"Harbour Lane Studios", "Ann Lee"}); });

    QStringList names = RegisteredWindowNames();
    names.sort();
    for (const QString& name : names) {
        // Windows that take a customer and a contact get the pair stored in SetUp.
        if (!fromMenu.contains(name))
            Open(name, [&] { OpenWindow(name, {"Harbour Lane Studios", "Ann Lee"}); });
    }

    // Windows that open from another with something to show.
    Within("FindForm", [](QWidget& find) {
        Type(find, "findstring", "Harbour");
        Click(find, "searchin_1");
        Click(find, "ListCommand_0");
    });
    Menu("mnuCustomers");
    Open("Customers FindPrompt", [&] { Click(List(Customers::Table), "ListCommand_4"); });
    List(Customers::Table).Close();

    Open("Contact Searchf", [] { Click(*OpenNewRecord(Contacts::Table), "Searchf"); });

    Open("Graphics", [this] {
        Menu("mnuStatistics");
        Choose(Child("Statistics"), "TableList", Customers::Table);
        Click(Child("Statistics"), "ListCommand_0");
        Window& statistics = Child("CrossReference");
        Choose(statistics, "XAxis", "Customer Name");
        Choose(statistics, "YAxis", "Country");
        Click(statistics, "Calculatef");
        // Announced only now, once the figures are calculated, and before the click that draws
        // them. The options menu is triggered from inside the dialog while it is still open.
        Within("Graphics", [](QWidget& graphics) { Find<QAction>(graphics, "optionsmenu").trigger(); });
        Click(statistics, "Graphf");
    });

    for (const QString verb : {"Import", "Export"}) {
        Within("ol" + verb, [](QWidget& window) {
            Choose(window, "dDataName", Contacts::Table);
            Click(window, "SubButton_0");
        });
        Open("ol" + verb + " SubButton_0", [&] { Menu("mnu" + verb); });
    }

    // Needs the script "Welcome" that an earlier step stored; if that step fails, there is no
    // record to open here.
    Within("ScriptItem", [](QWidget& item) {
        Choose(item, "ResponseType", EntriesOf(item, "ResponseType").value(0));
        Click(item, "SubButton_0");
    });
    Open("ScriptItem SubButton_0", [] { Click(*OpenStoredRecord(Scripts::Table, {"Welcome"}), "SubButton_0"); });

    const QString attachment = TemporaryFile("Price list.txt");
    // The message names its attachment by path, so the file has to exist before the delivery.
    WriteFile(attachment, "Prices");
    // Stops the test when the delivery fails, because the step below selects the first message,
    // and an empty inbox has none.
    ASSERT_TRUE(messaging::DeliverLocalMessage({.contactName = "Ann Lee",
                                                .customerName = "Harbour Lane Studios",
                                                .subject = "Our prices",
                                                .body = "The list is attached.",
                                                .attachments = {attachment}},
                                               "admin"));
    Open("Inbox OpenMessage", [this] {
        OpenWindow("Inbox");
        auto& messages = Find<QTreeWidget>(Child("Inbox"), "List1");
        messages.setCurrentItem(messages.topLevelItem(0));
        Click(Child("Inbox"), "OpenMessage");
    });

    // A request takes its work once it is stored.
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 1},
                                 {CurrentRequests::CustomerName, "Harbour Lane Studios"},
                                 {CurrentRequests::ContactName, "Ann Lee"}});
    // The key is the RequestNo of the row just added.
    Open("Request SubButton_0", [] { Click(*OpenStoredRecord(CurrentRequests::Table, {1}), "SubButton_0"); });

    // A report with a password asks for it before it runs; the prompt closed without one ends the run.
    DefinitionsDb().Update(ReportDefinitions::Table, {"Accounts", "Accounts by Territory"},
                           {{ReportDefinitions::Password, HashPassword("pass")}});
    // The prompt is not announced, so the handler from SetUp inspects it and hides it with nothing
    // typed.
    Open("RunReport Password", [&] {
        Menu("mnuReportRun");
        auto& reports = Find<QTreeWidget>(Child("RunReport"), "TreeView1");
        reports.setCurrentItem(
            reports.findItems("Accounts by Territory", Qt::MatchExactly | Qt::MatchRecursive).value(0));
        Click(Child("RunReport"), "ListCommand_0");
    });

    // No window of the program asks for a month; a report that wants one shows the picker.
    Open("SelMonth", [] { (void)reports::SelMonth::Ask(); });

    // The set-up program's window and its help, which no login precedes.
    {
        // Set by hand, because this window is shown without Open; the help that the button brings
        // up would otherwise carry the name of the step before.
        m_opening = "vmSetup";
        setup::Options2 setup;
        setup.show();
        Settle();
        Inspect(setup, "vmSetup_Options2");
        Click(setup, "HelpButton");
        // The help may appear after the click has returned. The wait ends as soon as the inspector
        // has seen it, and fails if it does not come within Qt's default time.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_inspector.seen.contains("HelpForm"); }));
        setup.hide();
    }

    // The office library's save window, for a message and for a document, closes the databases as it closes; so
    // it comes last.
    const QString mail = TemporaryFile("order.eml");
    // The empty line parts the headers from the body, as a mail file requires.
    WriteFile(mail, "From: Ann Lee <ann@harbour.example>\nTo: sales@example.com\nSubject: Order 1042\n\nThanks\n");
    const QString document = TemporaryFile("Quote.txt");
    WriteFile(document, "Prices");
    // Announced for the message alone, where the search button is clicked as well; for the
    // document the handler from SetUp merely inspects the window.
    Within("frmSave", [](QWidget& save) { Click(save, "Searchf"); });
    Open("frmSave message", [&] { (void)office::FileThroughSaveWindow(mail, office::SaveMode::Message); });
    Open("frmSave document", [&] { (void)office::FileThroughSaveWindow(document, office::SaveMode::Document); });
}

// The first test reads the help tables without a login; the other two log in and follow topics and
// their windows.
class HelpOfEveryWindow : public OfficeTest {};

// Each record window, the list of its table and each larger task has a topic that links to it; each topic stands in
// the contents and has keywords; and each link opens something.
TEST_F(HelpOfEveryWindow, LinksEachListRecordWindowAndTaskToATopicWithKeywords)
{
    const auto rows = [](const QString& statement) { return DefinitionsDb().SelectAll(statement, {}, Reach::AllRows); };
    // One name may stand in both sets: a link marked as a list goes into the first, any other into
    // the second, and a table with a record window needs both.
    QSet<QString> lists, records;
    for (const Record& link : rows("SELECT * FROM [Help Topics Forms]")) {
        const QString name = link[HelpTopicsForms::FormName].Text();
        const bool list = link[HelpTopicsForms::ListWindow].Bool();
        (list ? lists : records) += name;
        // A link leads somewhere if it names a special window, a table with a record window or,
        // for a list only, a table that its database has.
        if (!shell::IsSpecialWindow(name) && !HasRecordWindow(name) && !(list && DatabaseOf(name).HasTable(name)))
            ADD_FAILURE() << "Topic " << link[HelpTopicsForms::TopicNo].Integer() << " links to " << qPrintable(name)
                          << ", which opens nothing";
    }
    for (const QString& table : RecordWindowTables()) {
        EXPECT_TRUE(lists.contains(table)) << "No topic links to the list of " << qPrintable(table);
        EXPECT_TRUE(records.contains(table)) << "No topic links to a new record of " << qPrintable(table);
    }
    // A task is looked for among the links that are not lists, so a list link of the same name
    // does not count.
    for (const QString& task : shell::SpecialWindowNames())
        EXPECT_TRUE(records.contains(task)) << "No topic links to " << qPrintable(task);

    QSet<qint64> contents, keyed;
    QStringList books;
    for (const Record& node : rows("SELECT * FROM [Help Definitions] ORDER BY NodeNo")) {
        contents += node[HelpDefinitions::TopicNo].Integer();
        // A book whose entries are not numbered one after another shows up twice in the contents.
        if (const QString book = node[HelpDefinitions::BookTitle].Text(); books.value(books.size() - 1) != book) {
            EXPECT_FALSE(books.contains(book)) << "The book " << qPrintable(book) << " is split";
            books += book;
        }
    }
    for (const Record& keyword : rows("SELECT * FROM [Help Keywords Index]"))
        keyed += keyword[HelpKeywordsIndex::TopicNo].Integer();
    // The two sets must be complete by now, since each topic is looked up in both.
    for (const Record& topic : rows("SELECT * FROM [Help Topics]")) {
        const qint64 number = topic[HelpTopics::TopicNo].Integer();
        EXPECT_TRUE(contents.contains(number)) << "Topic " << number << " is not in the contents";
        EXPECT_TRUE(keyed.contains(number)) << "Topic " << number << " has no keyword";
        EXPECT_FALSE(topic[HelpTopics::HelpText].Text().isEmpty()) << "Topic " << number << " has no text";
    }
}

TEST_F(HelpOfEveryWindow, ShowsATaskTopicAndOpensItsWindow)
{
    LogIn();
    shell::vmHelp& help = shell::vmHelp::Show();
    Screenshot(help, "HelpContents");
    help.ShowHelpTopic(304);
    EXPECT_EQ(TextOf(help, "TopicTitle"), "Running the billing process");
    // ElementsAre asks for exactly these entries in this order.
    EXPECT_THAT(EntriesOf(help, "RelatedTopics"),
                testing::ElementsAre("A customer's billing summary", "Sales orders", "Projects"));
    Screenshot(help, "HelpTopic");

    help.ShowHelpTopic(305);
    // Announced before the click, because the summary is modal and has to be rejected for the
    // click to return.
    User.ExpectDialog("BillInfo", [](QWidget& summary) { static_cast<QDialog&>(summary).reject(); });
    Click(help, "Toolbar1_3");
    help.Close();
}

TEST_F(HelpOfEveryWindow, OpensTheBillingWindowsOnlyForUsersWithBillingAccess)
{
    AddUser("clerk");
    LogIn("clerk");
    Main().ShowSpecialForm("Billing");
    // No dialog is announced for the clerk, and no window may be open after either command.
    Main().ShowSpecialForm("Billing Summary");
    EXPECT_TRUE(OpenWindows().isEmpty());

    // Logging in again replaces the clerk by the default user, for whom the same command must open
    // the window.
    LogIn();
    User.ExpectDialog("Billing", [](QWidget& billing) { Click(billing, "ListCommand_0"); });
    Main().ShowSpecialForm("Billing");
    Main().ShowSpecialForm("Statistics");
    EXPECT_TRUE(IsOpen("Statistics"));
}

}
