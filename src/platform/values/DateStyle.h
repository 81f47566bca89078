#pragma once

#include <QHash>
#include <QLocale>

namespace vm::inline values {

/// What dates take from a locale. Its own short formats are of no use here: they drop the century and the seconds.
struct DateStyle {
    enum Order { DayMonthYear, MonthDayYear, YearMonthDay };

    /// The style of the default locale, derived anew only when that changes.
    static const DateStyle& Current();

    QLocale locale;
    Order order = YearMonthDay;
    QChar separator = u'-';
    int dayWidth = 2;
    int monthWidth = 2;
    bool twelveHours = false;
    /// The locale's and the English names, long and short, case-folded: a month's number, or 0 for a weekday.
    QHash<QString, int> names;
};

}
