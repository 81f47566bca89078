#pragma once

#include "platform/values/Moment.h"

#include <QComboBox>

#include <optional>

namespace vm::inline widgets {

/// The days that the office's dated boxes offer, where a box limits them.
inline const QDate FirstUsualDay{1980, 1, 1};
inline const QDate LastUsualDay{2050, 12, 31};

/// A box for a date, typed or picked from a calendar. It may be empty, and it may carry a time of day, for which it
/// has room from the start; a box for a day, beside which a window keeps the time apart or none, makes room for a
/// time once it shows one.
class DateBox : public QComboBox {
    Q_OBJECT

public:
    enum class Holds { DayAndTime, Day };

    explicit DateBox(Holds holds = Holds::DayAndTime, QWidget* parent = nullptr);

    /// What was set, unchanged, until the user edits it. A typed date is answered in its full form; anything
    /// else stays as typed, so that a save can refuse it.
    QString Text() const;
    void SetText(const QString& text);
    /// Nothing when the box is empty or unreadable.
    std::optional<Moment> When() const;

    /// The days that the calendar offers. A typed day outside them is for the caller to refuse.
    void SetRange(QDate first, QDate last);
    void SetReadOnly(bool readOnly);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

Q_SIGNALS:
    /// The user typed, picked or cleared.
    void Edited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowFullForm();
    void Pick(std::optional<QDate> day);

    QDate m_first{100, 1, 1};
    QDate m_last{9999, 12, 31};
    bool m_typed = false;
    bool m_showsTime = false;
};

}
