/*
 * Counts finished steps against a total and, at intervals, lets the event loop run so that windows
 * repaint. The caller drives it all through `Advance` and stops when that returns false; a text
 * set in between waits for the next paint.
 */
#include "platform/widgets/Progress.h"

#include <QApplication>

namespace vm::inline widgets {
namespace {

constexpr int Resolution = 1000;
constexpr qint64 PaintEveryMs = 60;
constexpr qint64 ShowAfterMs = 400;

}

Progress::Progress(const QString& text, qint64 total)
    : m_dialog(text, "Cancel", 0, total > 0 ? Resolution : 0), m_standing(m_dialog, WorkingWindow()),
      m_nextPaint(PaintEveryMs), m_total(total)
{
    m_dialog.setObjectName("Progress");
    m_dialog.setWindowTitle("Please Wait");
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    // Only `Advance` shows the dialog; resetting stops the timer by which it would show itself.
    m_dialog.reset();
    m_clock.start();
}

bool Progress::Advance(qint64 steps)
{
    m_done += steps;
    if (m_clock.elapsed() >= m_nextPaint && !m_dialog.wasCanceled() && !m_standing.OverGone()) {
        if (m_text)
            m_dialog.setLabelText(*std::exchange(m_text, std::nullopt));
        if (m_clock.elapsed() >= ShowAfterMs) {
            m_dialog.show();
            // Capped at the total: 1 of 3 steps gives 333, 5 of 3 gives 1000.
            if (m_total > 0)
                m_dialog.setValue(static_cast<int>(std::min(m_done, m_total) * Resolution / m_total));
        }
        // Until the dialog is visible, user input stays queued, so no click reaches a window amid
        // the work.
        QApplication::processEvents(m_dialog.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        m_nextPaint = m_clock.elapsed() + PaintEveryMs;
    }
    return !m_dialog.wasCanceled() && !m_standing.OverGone();
}

}
