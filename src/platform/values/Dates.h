#pragma once

#include "platform/values/Moment.h"

#include <QString>

#include <optional>

// Dates as text, and back, in the order and with the separators of the default locale.
namespace vm::inline values {

/// Reads a date, a time, or both: the locale's order, ISO order, or with a month's name. A date without a year lies in
/// `currentYear`, or is refused when that is not given; two-digit years stand for 1930 to 2029.
std::optional<Moment> ParseMoment(QStringView text, std::optional<int> currentYear = {});
/// Reads what another workstation may have written: as `ParseMoment` does, or else with a month's name in the language
/// of any locale, where that name means one month in all that have it.
std::optional<Moment> ParseMomentOfAnyLocale(QStringView text);

/// The date with its full year and, unless it is midnight, the time to the second. Reads back as the same moment.
QString GeneralDate(Moment moment);
/// The general date form with the time of day at midnight too, for a moment that is to read back as one of that day's
/// times rather than as the day.
QString DateAndTime(Moment moment);
/// The date with its full year.
QString ShortDate(QDate date);
/// Writes by a pattern ("dd mmm", "yyyy-mm-dd hh:nn", "ddd", "h:mm AM/PM", "q", "ww") or by a name ("General Date",
/// "Short Date", "Medium Date", "Long Date", "Short Time", "Medium Time", "Long Time").
QString FormatMoment(Moment moment, QStringView pattern);

}
