#pragma once

#include "foundation/windows/Workspace.h"
#include "platform/widgets/CustomToolBar.h"

#include <QMainWindow>

class QAbstractButton;
class QKeySequence;
class QLabel;
class QTimer;

namespace vm::shell {

/// The frame in which the other windows open. Closing it logs the user out and ends the program.
class MainForm : public QMainWindow {
public:
    MainForm();
    ~MainForm() override;

    /// The program's main window, while there is one.
    static MainForm* Running();

    /// Reads the user's rights, shows the window and opens what the settings ask for. When the rights cannot be read,
    /// that is reported, the user is logged out, and the answer is false.
    [[nodiscard]] bool Start();

    /// Opens a window by the name that help topics know it by ("Run Report"), if its menu item may be used.
    void ShowSpecialForm(const QString& name);

    /// The step of the mail poll, which runs every 30 seconds: shows the mail panel while the user's post-office inbox
    /// holds messages, and beeps while any is unread.
    void PollMail();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The button of the active child window that the access key of an ambiguous shortcut names.
    QAbstractButton* ActiveWindowButton(QObject* watched, const QKeySequence& key) const;
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void ConnectOwnCommands();
    void ApplyUserAccess();
    void ListChildWindows();
    QAction* MenuItem(const QString& name) const;

    Workspace* m_workspace;
    CustomToolBar* m_toolbar = nullptr;
    QLabel* m_userPanel = nullptr;
    QLabel* m_mailPanel = nullptr;
    QTimer* m_mailPoll = nullptr;
    /// The toolbar's buttons, by the name of their menu item.
    QHash<QString, QAction*> m_buttons;
    QList<QAction*> m_childEntries;
};

}
