#pragma once

#include "platform/widgets/Modal.h"

#include <QElapsedTimer>
#include <QProgressDialog>

#include <optional>

namespace vm::inline widgets {

/// Keeps the program painted during long work and, once that has lasted a moment, shows how far it is.
/// The user can do nothing meanwhile but cancel.
class Progress {
public:
    /// `total` 0: the amount of work is not known.
    explicit Progress(const QString& text, qint64 total = 0);

    /// Cheap enough to call for every row, but never inside a transaction. False once the user has cancelled, or the
    /// window in front has closed.
    [[nodiscard]] bool Advance(qint64 steps = 1);
    /// Shown at the next paint, so that a text set for every row or page costs nothing more.
    void SetText(const QString& text) { m_text = text; }

private:
    QProgressDialog m_dialog;
    /// The work belongs to the window in front: closing it cancels the work, and it is not deleted meanwhile.
    StandOver m_standing;
    std::optional<QString> m_text;
    QElapsedTimer m_clock;
    qint64 m_nextPaint;
    qint64 m_total;
    qint64 m_done = 0;
};

}
