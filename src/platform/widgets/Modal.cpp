#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace vm::inline widgets {
namespace {

/// The window over which the last dialog to end stood.
QPointer<QWidget> formerWorkingWindow;

}

QWidget* WorkingWindow()
{
    // A window that has closed is on its way out and stands for nothing any more.
    const auto shown = [](QWidget* window) { return window && window->isVisible() ? window : nullptr; };
    if (QWidget* modal = shown(QApplication::activeModalWidget()))
        return modal;
    QWidget* front = shown(QApplication::activeWindow());
    // Once a dialog or a progress has gone, no window is active until the desktop activates the one beneath it, a
    // moment later: meanwhile the work goes on in the window over which it stood.
    if (QWidget* former = shown(formerWorkingWindow); !front && former)
        return former;
    if (QWidget* focus = QApplication::focusWidget(); focus && (!front || focus->window() == front)) {
        for (QWidget* around = focus; around; around = around->parentWidget()) {
            if (qobject_cast<QDialog*>(around))
                return shown(around) ? around : front;
        }
    }
    // Else the window that is current in the workspace, if the window in front has one.
    if (const auto* area = front ? front->findChild<QMdiArea*>() : nullptr; area && area->activeSubWindow()) {
        if (QWidget* current = shown(area->activeSubWindow()->widget()))
            return current;
    }
    return front;
}

namespace {

/// While any dialog stands or any other hold lasts, no window is deleted later, as a closed one is: the code beneath
/// may be its own, waiting for the answer. What was to go goes once the last hold has ended.
class DeletionHold final : public QObject {
public:
    void Take()
    {
        if (m_depth++ == 0)
            qApp->installEventFilter(this);
    }

    void Release()
    {
        if (--m_depth > 0)
            return;
        qApp->removeEventFilter(this);
        // Now, as they were asked to, once the code that held them has gone on.
        for (const QPointer<QObject>& held : std::exchange(m_held, {})) {
            if (held)
                held->deleteLater();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || !IsWindow(watched))
            return false;
        if (std::ranges::none_of(m_held, [watched](const QPointer<QObject>& held) { return held == watched; }))
            m_held.emplace_back(watched);
        return true;
    }

private:
    /// A window of its own, or one in a workspace; not a popup, which goes as it closes.
    static bool IsWindow(QObject* object)
    {
        const auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return false;
        return qobject_cast<const QMdiSubWindow*>(widget) ||
               (widget->isWindow() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip);
    }

    int m_depth = 0;
    std::vector<QPointer<QObject>> m_held;
};

DeletionHold& Hold()
{
    static DeletionHold hold;
    return hold;
}

}

DeletionsHeld::DeletionsHeld()
{
    Hold().Take();
}

DeletionsHeld::~DeletionsHeld()
{
    Hold().Release();
}

StandOver::StandOver(QDialog& dialog, QWidget* over)
    : m_dialog(&dialog), m_over(over && over->isVisible() ? over : nullptr)
{
    Hold().Take();
    if (!m_over)
        return;
    m_over->installEventFilter(this);
    connect(m_over, &QObject::destroyed, this, [this] {
        m_overGone = true;
        Dismiss();
    });
    // Placed over the window and kept above it by the window manager, as a child would be, and centred on it by Qt.
    if (!dialog.parentWidget()) {
        dialog.winId();
        if (QWindow* window = m_over->window()->windowHandle())
            dialog.windowHandle()->setTransientParent(window);
    }
}

StandOver::~StandOver()
{
    if (m_over) {
        formerWorkingWindow = m_over;
        m_over->removeEventFilter(this);
        disconnect(m_over, nullptr, this, nullptr);
    }
    Hold().Release();
}

bool StandOver::eventFilter(QObject* watched, QEvent* event)
{
    // A window that is only minimised stays; one that closes takes its dialog along.
    if (watched == m_over && event->type() == QEvent::Hide && !event->spontaneous()) {
        m_overGone = true;
        Dismiss();
    }
    return false;
}

void StandOver::Dismiss()
{
    if (m_dialog && m_dialog->isVisible())
        m_dialog->reject();
}

int RunModal(QDialog& dialog, QWidget* over)
{
    const StandOver standing(dialog, over);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    // The loop may end without the dialog, as the end of the program ends every loop. It is closed unanswered while
    // all of it is there: left for its destructor to hide, its box would lose the focus to a handler of what has gone.
    if (dialog.isVisible())
        dialog.reject();
    if (dialog.isVisible())
        dialog.hide();
    QApplication::restoreOverrideCursor();
    return standing.OverGone() ? QDialog::Rejected : result;
}

}
