#pragma once

#include <QDialog>
#include <QPointer>

// Dialogs that stand over a window which may go away while they are open. Such a dialog is never that window's child,
// so that only its owner frees it, and no window is deleted under it.
namespace vm::inline widgets {

/// The window in which the user works now: the modal dialog in front, else the innermost dialog or window around the
/// focus, else the active window; while none is active, the window over which the last dialog stood. Null when there
/// is none.
QWidget* WorkingWindow();

/// While it lives, no window is deleted later, as a closed one is, since the code beneath may be that window's own,
/// such as a handler of one of its controls that is still under way: what was to go goes once the last hold has ended.
class DeletionsHeld final {
public:
    DeletionsHeld();
    ~DeletionsHeld();
    Q_DISABLE_COPY_MOVE(DeletionsHeld)
};

/// While it lives, `dialog` stands over `over` as a window of its own: placed over it and kept above it, but not its
/// child. Meanwhile deletions are held, as `DeletionsHeld` says. Should `over` close, or be deleted at once all the
/// same, the dialog is closed unanswered (rejected).
class StandOver final : public QObject {
public:
    StandOver(QDialog& dialog, QWidget* over);
    ~StandOver() override;
    Q_DISABLE_COPY_MOVE(StandOver)

    /// Whether `over` closed or went away while the dialog stood.
    bool OverGone() const { return m_overGone; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dismiss();

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_over;
    bool m_overGone = false;
};

/// Runs `dialog` modally over `over`, standing over it as `StandOver` says, with the ordinary pointer also in the midst
/// of busy work, and answers its result: `QDialog::Rejected` when `over` went away meanwhile. A dialog whose loop ended
/// without it, as at the end of the program, is closed unanswered before this returns.
int RunModal(QDialog& dialog, QWidget* over = WorkingWindow());

}
