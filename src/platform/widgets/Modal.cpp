#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace vm::inline widgets {

QWidget* WorkingWindow()
{
    // A window that has closed is on its way out and stands for nothing any more.
    const auto shown = [](QWidget* window) { return window && window->isVisible() ? window : nullptr; };
    if (QWidget* modal = shown(QApplication::activeModalWidget()))
        return modal;
    QWidget* front = shown(QApplication::activeWindow());
    if (QWidget* focus = QApplication::focusWidget(); focus && (!front || focus->window() == front)) {
        for (QWidget* around = focus; around; around = around->parentWidget()) {
            if (qobject_cast<QDialog*>(around))
                return shown(around) ? around : front;
        }
    }
    return front;
}

StandOver::StandOver(QDialog& dialog, QWidget* over) : m_dialog(&dialog)
{
    if (over && !over->isVisible())
        over = nullptr;
    for (QWidget* holder = over; holder; holder = holder->parentWidget()) {
        m_held.emplace_back(holder);
        holder->installEventFilter(this);
        connect(holder, &QObject::destroyed, this, [this] {
            m_overGone = true;
            Dismiss();
        });
        if (holder->isWindow())
            break;
    }
    // Placed over the window and kept above it by the window manager, as a child would be, and centred on it by Qt.
    if (over && !dialog.parentWidget()) {
        dialog.winId();
        if (QWindow* window = over->window()->windowHandle())
            dialog.windowHandle()->setTransientParent(window);
    }
}

StandOver::~StandOver()
{
    for (const QPointer<QWidget>& holder : m_held) {
        if (holder) {
            holder->removeEventFilter(this);
            disconnect(holder, nullptr, this, nullptr);
        }
    }
    // The window and what holds it go now, as they were asked to: once the code that showed the dialog has gone on.
    for (const QPointer<QObject>& gone : m_deleteAfter) {
        if (gone)
            gone->deleteLater();
    }
}

bool StandOver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete) {
        if (std::ranges::none_of(m_deleteAfter, [watched](const QPointer<QObject>& held) { return held == watched; }))
            m_deleteAfter.emplace_back(watched);
        m_overGone = true;
        Dismiss();
        return true;
    }
    // A window that is only minimised stays; one that closes takes its dialog with it.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched == m_held.front()) {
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
    QApplication::restoreOverrideCursor();
    return standing.OverGone() ? QDialog::Rejected : result;
}

}
