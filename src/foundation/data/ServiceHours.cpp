/*
 * Reads the service day from the options, and counts service time by cutting each day's opening
 * hours to the stretch between two moments and adding up the seconds.
 */
#include "foundation/data/ServiceHours.h"

#include "foundation/data/Definitions.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

namespace vm::inline data {

ServiceDay ConfiguredServiceDay()
{
    const auto time = [](const char* option, QTime fallback) {
        const auto stored = ParseMoment(OptionValue("ServiceHours", option));
        // An option that is missing, unreadable or midnight gives way to the standard time.
        return stored && stored->Time() != QTime(0, 0) ? stored->Time() : fallback;
    };
    const ServiceDay standard;
    return {time("StartTime", standard.opens), time("EndTime", standard.closes),
            ParseTrueOrFalse(OptionValue("ServiceHours", "IncludeWeekends")).value_or(false)};
}

double ServiceHoursBetween(Moment start, Moment end, const ServiceDay& day)
{
    qint64 seconds = 0;
    for (QDate date = start.Date(); date <= end.Date(); date = date.addDays(1)) {
        if (date.dayOfWeek() >= Qt::Saturday && !day.includeWeekends)
            continue;
        const Moment from = std::max(start, Moment(date, day.opens));
        const Moment to = std::min(end, Moment(date, day.closes));
        // Friday 16:00 to Monday 10:00, open 9 to 17 without weekends, gives one hour on each of
        // those two days, so 2. A start after closing or an end before opening would come out
        // negative, and counts as 0.
        seconds += std::max<qint64>(from.SecondsTo(to), 0);
    }
    return static_cast<double>(seconds) / 3600;
}

}
