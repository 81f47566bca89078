/*
 * Builds the frame of the program from the tables in MainMenu and runs it from login to logout.
 * The constructor creates the menus, then the toolbar, whose buttons trigger the menu items, and
 * the status bar with its clock and mail timers. Start must follow: it loads the user's rights,
 * takes away what they do not allow and shows the window. Menu items are found by object name
 * throughout, so the names in the menu table tie the parts together. Closing the window saves the
 * toolbar layout, logs out and ends the program.
 */
#include "shell/MainForm.h"

#include "foundation/data/MailCheck.h"

#include "foundation/data/Rights.h"
#include "foundation/data/Session.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/WindowTexts.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "records/ListForm.h"
#include "shell/MainMenu.h"
#include "shell/MessageNumbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace vm::shell {
namespace {

const QString ShowTipsSetting = "Show Tips at Startup";

// A table takes precedence over a window name. BuildMenus connects this only to entries that have
// one of the two.
void RunCommand(const MenuEntry& entry)
{
    if (entry.table.isEmpty())
        OpenWindow(entry.window);
    else
        records::ShowListForm(entry.table);
}

/// Whether the user may see the rows that the command shows.
bool MayUse(const MenuEntry& entry)
{
    // The diary opens as a window and so has no table in its entry, but it is held to the rights
    // on scheduled activities. Other entries without a table are open to everyone here.
    const QString table = entry.name == "mnuDiary" ? ScheduledActivities::Table : entry.table;
    return table.isEmpty() || MayView(table);
}

void ShowSupport()
{
    QStringList sections;
    for (const auto& [heading, item] : {std::pair{"EMAIL SUPPORT", "Email"}, std::pair{"SOFTWARE UPDATES", "Updates"},
                                        std::pair{"COMMENTS AND SUGGESTIONS", "Comments"}})
        sections += heading + ("\n\n" + GetCaptionText("Support", item));
    Prompts().Show({"Velmora Technical Support", sections.join("\n\n\n"), BoxStyle::Information});
}

/// The inbox that Check Inbox shows: the post office's, or under another mail interface, that one's.
bool InboxIsOffered()
{
    return IsWindowRegistered(GetNumberSetting("Options", "EmailType") == 0 ? "Inbox" : "olInbox");
}

QLabel* AddPanel(QStatusBar& bar, int number)
{
    auto* panel = Named(new QLabel, QString("Panel_%1").arg(number));
    panel->setTextFormat(Qt::PlainText);
    panel->setContentsMargins(8, 0, 8, 0);
    // Panel 1 has stretch 1 and takes the spare width. The others have 0 and keep the width of
    // their contents.
    bar.addPermanentWidget(panel, number == 1 ? 1 : 0);
    return panel;
}

}

namespace {
MainForm* TheMainForm = nullptr;
const QSize UsualSize(1366, 800);
}

MainForm::MainForm() : m_workspace(new Workspace)
{
    TheMainForm = this;
    setObjectName("MainForm");
    setWindowTitle("Velmora");
    setCentralWidget(m_workspace);
    resize(UsualSize.boundedTo(screen()->availableSize()));

    // The menus must come first, because the toolbar and the own commands look up their menu items
    // by name. The form definitions are applied last, when the widgets exist.
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    ConnectOwnCommands();
    ApplyFormDefinitions(*this, "MainForm");
    // The menu bar's access keys would otherwise take those of the active window's buttons, "&Save" among them.
    qApp->installEventFilter(this);
}

MainForm::~MainForm()
{
    // Cleared only if it still points here, so that the destruction of one form does not hide
    // another that has taken its place.
    if (TheMainForm == this)
        TheMainForm = nullptr;
    // The callback set in BuildStatusBar holds a label of this window, so it must be replaced
    // before the label is destroyed.
    OnStatusText({});
}

MainForm* MainForm::Running()
{
    return TheMainForm;
}

// Finds items at any menu depth, submenus included, and gives null for an unknown name. Callers
// use the result without a test, so the names they pass must stand in the menu table.
QAction* MainForm::MenuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MainForm::BuildMenus()
{
    const auto entries = MenuEntries();
    // The element at index d is the widget that takes the entries of depth d. Each entry cuts the
    // list to its own depth plus one: after "mnuExport" at depth 2 it holds the bar, File and
    // Import/Export, and "fsep5" at depth 1 cuts it to the bar and File. An entry may therefore be
    // only one level deeper than the one before it, or its parent would be null.
    QList<QWidget*> parents{menuBar()};
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        parents.resize(entry->depth + 1);
        QAction* action = nullptr;
        // An entry is a submenu only because the next one is deeper. "mnuSearch" is followed by
        // another entry of depth 0, so it becomes a plain command on the menu bar.
        if (std::next(entry) != entries.end() && std::next(entry)->depth > entry->depth) {
            auto* menu = new QMenu(entry->caption, this);
            action = menu->menuAction();
            parents.last()->addAction(action);
            parents += menu;
        } else {
            // A separator keeps no text, which some styles would draw beside its line.
            const bool separator = entry->caption == "-";
            action = parents.last()->addAction(entry->depth > 0 ? Icon(entry->icon) : QIcon(),
                                               separator ? QString() : entry->caption);
            action->setSeparator(separator);
        }
        Named(action, entry->name, entry->tag);

        if (!entry->table.isEmpty() || !entry->window.isEmpty()) {
            // Commands for windows that are not registered are disabled. Those that list a table
            // stay enabled until ApplyUserAccess checks the rights.
            action->setEnabled(entry->window.isEmpty() || IsWindowRegistered(entry->window));
            // The captured iterator points into the static table behind MenuEntries, so it is
            // still valid when the command runs.
            connect(action, &QAction::triggered, this, [entry] { Window::Guarded([&] { RunCommand(*entry); }); });
        }
    }

    // The boxes have these commands themselves, on their keys and context menus.
    for (const char* name : {"mnuUndo", "mnuCut", "mnuCopy", "mnuPaste"})
        MenuItem(name)->setEnabled(false);
    // The separator goes with the tutorial, which leaves only "mnusep3" between the help search
    // and the support command.
    for (const char* name : {"mnuTutorial", "mnusep4"})
        MenuItem(name)->setVisible(false);
}

void MainForm::BuildToolbar()
{
    QList<QAction*> buttons;
    for (const ToolbarEntry& button : ToolbarEntries()) {
        // The tag links a button to its menu entry: "OpenRequests" finds "mnuRequestsOpen", which
        // supplies the icon and the command. Each toolbar tag must occur in the menu table, since
        // the result is used directly.
        const MenuEntry& entry = *std::ranges::find(MenuEntries(), button.tag, &MenuEntry::tag);
        auto* action = Named(new QAction(Icon(entry.icon), button.label, this),
                             QString("Toolbar1_%1").arg(buttons.size() + 1), button.tag);
        action->setIconText(button.label);
        // The state is copied once. Later changes to the menu item do not reach the button by
        // themselves.
        action->setEnabled(MenuItem(entry.name)->isEnabled());
        connect(action, &QAction::triggered, MenuItem(entry.name), &QAction::trigger);
        buttons += m_buttons[entry.name] = action;
    }

    m_toolbar = Named(new CustomToolBar(buttons), "Toolbar1");
    m_toolbar->setAccessibleName("Toolbar");
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize({22, 22});
    m_toolbar->RestoreLayout();
    addToolBar(m_toolbar);
}

void MainForm::BuildStatusBar()
{
    QStatusBar& bar = *Named(statusBar(), "StatusBar1");
    QLabel* status = AddPanel(bar, 1);
    m_userPanel = AddPanel(bar, 2);
    QLabel* date = AddPanel(bar, 3);
    QLabel* time = AddPanel(bar, 4);
    m_mailPanel = AddPanel(bar, 5);
    m_mailPanel->setPixmap(Icon("mail-unread").pixmap(16));
    m_mailPanel->installEventFilter(this);
    m_mailPanel->hide();

    // With its size hint ignored, a long message cannot force the window wider.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    OnStatusText([status](const QString& text) {
        status->setText(text);
        // Painted at once, because a message such as the one for loading the rights is followed by
        // work during which the event loop does not run.
        status->repaint();
    });

    const auto showClock = [date, time] {
        date->setText(ShortDate(Today()));
        time->setText(FormatMoment(Now(), u"Short Time"));
    };
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showClock);
    clock->start(std::chrono::seconds(1));
    // The first timeout comes only after a second, so the panels are filled now.
    showClock();

    m_mailPoll = Named(new QTimer(this), "Timer1");
    connect(m_mailPoll, &QTimer::timeout, this, &MainForm::PollMail);
    m_mailPoll->start(std::chrono::seconds(30));
}

void MainForm::PollMail()
{
    if (GetNumberSetting("Options", "EmailType") != 0) {
        // Only the post office has an indicator, and the poll does not come back within this run.
        m_mailPoll->stop();
        m_mailPanel->hide();
        return;
    }
    const MailState mail = CheckMail();
    m_mailPanel->setToolTip(InboxIsOffered() ? "You have mail in your inbox. Double-click to open it."
                                             : "You have mail in your inbox.");
    m_mailPanel->setVisible(mail != MailState::NoMailbox);
    // The beeps come back at every poll for as long as a message is unread.
    if (mail == MailState::Unread) {
        for (int beep = 0; beep < 3; ++beep)
            QApplication::beep();
    }
}

QAbstractButton* MainForm::ActiveWindowButton(QObject* watched, const QKeySequence& key) const
{
    // The map hands an ambiguous key to each of its holders in turn: the menu bar, and the buttons of other windows.
    QMdiSubWindow* active = m_workspace->currentSubWindow();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys that arrive at the menu bar or at a widget inside the workspace are redirected.
    // Separate windows, such as dialogs, keep theirs.
    if (!active || !widget || (widget != menuBar() && !m_workspace->isAncestorOf(widget)))
        return nullptr;
    for (QAbstractButton* button : active->findChildren<QAbstractButton*>()) {
        // A button that shows only its picture shows no underlined letter either.
        const auto* tool = qobject_cast<QToolButton*>(button);
        const bool showsText = !tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly;
        // The mnemonic of "&Save" is Alt+S, which is compared with the key pressed. Hidden and
        // disabled buttons are passed over, and the first match wins.
        if (showsText && button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key)
            return button;
    }
    return nullptr;
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto* shortcut = event->type() == QEvent::Shortcut ? static_cast<QShortcutEvent*>(event) : nullptr;
    // This filter is installed on the application and so sees the events of all its widgets. A key
    // that the menu bar alone would receive is tried on the active window's buttons as well.
    if (shortcut && (shortcut->isAmbiguous() || watched == menuBar()))
        if (QAbstractButton* button = ActiveWindowButton(watched, shortcut->key())) {
            // Returning true after the click keeps the event from its receiver, so the menu does
            // not open as well.
            button->click();
            return true;
        }
    if (watched == m_mailPanel && event->type() == QEvent::MouseButtonDblClick && InboxIsOffered())
        MenuItem("selectcheckinbox")->trigger();
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::ConnectOwnCommands()
{
    const auto on = [this](const char* name, const std::function<void()>& command) {
        connect(MenuItem(name), &QAction::triggered, this, command);
    };
    // close() leads through closeEvent, so a child window that refuses to close also stops this
    // command.
    on("mnuExit", [this] { close(); });
    on("mnuCascade", [this] { m_workspace->cascadeSubWindows(); });
    on("mnuTile", [this] { m_workspace->Tile(); });
    on("mnuArrange", [this] { m_workspace->ArrangeMinimised(); });
    on("mnuSupport", ShowSupport);

    QAction* tips = MenuItem("mnuShowTips");
    // The check mark follows the stored setting, which counts as on when nothing is stored. It is
    // read again whenever the File menu opens.
    const auto syncShowTipsMenu = [tips] { tips->setChecked(GetSwitchSetting("Options", ShowTipsSetting, true)); };
    tips->setCheckable(true);
    syncShowTipsMenu();
    // Qt has already toggled a checkable action when it sends triggered, so isChecked gives the
    // new state.
    on("mnuShowTips", [tips] { SaveSetting("Options", ShowTipsSetting, tips->isChecked() ? "1" : "0"); });
    connect(MenuItem("mnuFile")->menu(), &QMenu::aboutToShow, this, syncShowTipsMenu);
    connect(MenuItem("mnuFile")->menu(), &QMenu::aboutToShow, this,
            [this] { MenuItem("selectcheckinbox")->setEnabled(InboxIsOffered()); });

    connect(MenuItem("mnuWindow")->menu(), &QMenu::aboutToShow, this, &MainForm::ListChildWindows);
    m_workspace->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_workspace, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        // Only a click on the bare background opens the customer menu. Over a child window,
        // childAt returns another widget.
        if (m_workspace->childAt(point) == m_workspace->viewport())
            MenuItem("mnuCustInfo")->menu()->popup(m_workspace->mapToGlobal(point));
    });
}

void MainForm::ListChildWindows()
{
    QMenu* menu = MenuItem("mnuWindow")->menu();
    // The entries of the last opening are deleted, which also takes them off the menu. The
    // exchange empties the list first, so no deleted pointer stays in it.
    qDeleteAll(std::exchange(m_childEntries, {}));
    m_childEntries += menu->addSeparator();
    for (Window* window : m_workspace->Windows()) {
        // A single "&" would be taken as the mark of an access key, so "Smith & Co" is passed as
        // "Smith && Co".
        QAction* entry = menu->addAction(window->windowTitle().replace("&", "&&"));
        entry->setCheckable(true);
        entry->setChecked(&window->Frame() == m_workspace->currentSubWindow());
        // With the window as context, the connection ends when the window is destroyed.
        connect(entry, &QAction::triggered, window, [this, window] { m_workspace->Present(*window); });
        m_childEntries += entry;
    }
}

bool MainForm::Start()
{
    SetStatusMessage(Msg::LoadingRights);
    // The rights must be loaded before ApplyUserAccess reads them. On failure, the login already
    // made is ended again.
    if (!Attempt(Msg::CannotReadRights, LoadUserAccess)) {
        Logout();
        return false;
    }
    ApplyUserAccess();
    m_userPanel->setText(Global.CurrentUserId);
    // On a screen smaller than the usual size, the title bar would push the status bar out below the screen.
    const QSize fitted = UsualSize.boundedTo(screen()->availableSize());
    // On a screen with 1280 by 720 available, fitted differs from the usual size, and a window
    // still at that size is maximised. With 1920 by 1040 available, fitted equals 1366 by 800 and
    // the window is shown as it is.
    if (fitted != UsualSize && size() == fitted)
        showMaximized();
    else
        show();

    Window::Guarded([] {
        if (GetSwitchSetting("Options", "Autoload To Do List"))
            OpenWindow("ToDoList");
        if (GetSwitchSetting("Options", ShowTipsSetting, true))
            OpenWindow("Tip");
    });
    SetStatusMessage(Msg::Ready);
    return true;
}

void MainForm::ApplyUserAccess()
{
    // This only takes rights away and never gives them back. A refused menu item stays visible but
    // disabled, while its toolbar button disappears.
    for (const MenuEntry& entry : MenuEntries()) {
        if (MayUse(entry))
            continue;
        MenuItem(entry.name)->setEnabled(false);
        if (QAction* button = m_buttons.value(entry.name))
            button->setVisible(false);
    }
    // Hiding the action of a submenu hides all that is under it, but leaves the items inside
    // enabled.
    if (!Global.IsAdministrator)
        MenuItem("mnuAdmin")->setVisible(false);
    if (!Global.HasBillingAccess)
        MenuItem("mnuBilling")->setVisible(false);

    if (const QString caption = GetCaptionText("MainForm", "Caption2"); Global.RestrictRecords && !caption.isEmpty())
        setWindowTitle(caption + " (" + Global.CurrentUserId + ")");
}

void MainForm::ShowSpecialForm(const QString& name)
{
    static const QHash<QString, QString> forEveryone{{"Send", "mnuSend"},
                                                     {"Search", "mnuSearch"},
                                                     {"Run Report", "mnuReportRun"},
                                                     {"Run Script", "mnuRunScript"},
                                                     {"Diary", "mnuDiary"},
                                                     {"To Do List", "mnuToDo"},
                                                     {"Lookup Tables", "mnuLookupTables"},
                                                     {"Options", "mnuOptions"},
                                                     {"Statistics", "mnuStatistics"},
                                                     {"Inbox", "selectcheckinbox"},
                                                     {"Outbox", "mnuOutbox"},
                                                     {"Import", "mnuImport"},
                                                     {"Export", "mnuExport"}};
    static const QHash<QString, QString> forBilling{{"Billing", "mnuRunBilling"},
                                                    {"Billing Summary", "mnuCustBilling"}};
    static const QHash<QString, QString> forAdministrators{{"Counters", "mnuCounters"},
                                                           {"Mandatory Fields", "mnuMandatory"},
                                                           {"Global Replace", "mnuReplace"},
                                                           {"Form Fields", "mnuFormFields"},
                                                           {"Database Fields", "mnuDatabaseFields"}};
    // The rights are tested here because items under a hidden menu can still be enabled. For
    // "Counters", a user who is no administrator gets an empty item from all the lookups, and
    // nothing opens. An unknown name ends the same way.
    QString item = forEveryone.value(name, Global.IsAdministrator ? forAdministrators.value(name) : QString());
    if (Global.HasBillingAccess && item.isEmpty())
        item = forBilling.value(name);
    if (!item.isEmpty() && MenuItem(item)->isEnabled())
        MenuItem(item)->trigger();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // The child windows close first, while the user is still logged in. If one refuses, the event
    // is ignored and the program goes on with its login intact.
    if (!m_workspace->CloseAll()) {
        event->ignore();
        return;
    }
    m_toolbar->SaveLayout();
    Logout();
    EndProgram();
}

}
