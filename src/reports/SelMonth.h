#pragma once

#include "foundation/windows/Window.h"

class QComboBox;

namespace vm::inline widgets {
class DateBox;
}

namespace vm::reports {

/// The first and last day of the latest occurrence of the month, which is this year's unless it is still to come.
std::pair<QDate, QDate> MonthRange(int month, QDate today);

/// Turns a month into its first and last day, for a report that runs over one month.
class SelMonth final : public Window {
public:
    struct Answer {
        QString startDate;
        QString endDate;
        QString month;
    };

    /// None when the dialog was closed without a range.
    static std::optional<Answer> Ask();

    SelMonth();

protected:
    void Activated() override;

private:
    void InitMonth();
    void SetMonthRange();

    QComboBox* m_month;
    DateBox* m_start;
    DateBox* m_end;
};

}
