/*
 * Answers the current time as a local reading or a UTC instant, and converts between the two. Both
 * questions go to one shared replacement before the system's clock. A replacement of one sort also
 * serves the other question, through `InstantOf` or `LocalMoment`, so both answers come from the
 * same clock.
 */
#include "platform/system/Clock.h"

#include <ctime>
#include <optional>

namespace vm::inline system {

namespace {

constexpr qint64 SecondsInDay = 86'400;

struct Replacement {
    std::function<Moment()> moments;
    std::function<QDateTime()> instants;
};

Replacement& Replaced()
{
    static Replacement replacement;
    return replacement;
}

int LocalOffsetAt(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::LocalTime).offsetFromUtc();
}

/// What mktime makes of a reading that the clocks skip; none where it makes nothing of it.
std::optional<qint64> SystemsReading(Moment moment)
{
    std::tm fields{};
    fields.tm_year = moment.Date().year() - 1900;
    fields.tm_mon = moment.Date().month() - 1;
    fields.tm_mday = moment.Date().day();
    fields.tm_hour = moment.Time().hour();
    fields.tm_min = moment.Time().minute();
    fields.tm_sec = moment.Time().second();
    // A negative value leaves it to mktime to find out whether summer time applies.
    fields.tm_isdst = -1;
    const std::time_t instant = std::mktime(&fields);
    return instant == std::time_t(-1) ? std::nullopt : std::optional<qint64>(instant);
}

}

Moment Now()
{
    if (Replaced().moments)
        return Replaced().moments();
    return LocalMoment(NowInstant());
}

QDate Today()
{
    return Now().Date();
}

QDateTime NowInstant()
{
    if (Replaced().instants)
        return Replaced().instants().toUTC();
    if (Replaced().moments)
        return InstantOf(Replaced().moments());
    return QDateTime::currentDateTimeUtc();
}

QDateTime InstantOf(Moment moment)
{
    // The reading is counted as if it were UTC, so that subtracting a local offset gives a
    // candidate instant.
    const qint64 reading = QDateTime(moment.Date(), moment.Time(), Qt::UTC).toSecsSinceEpoch();
    // The offsets in force a day either side cover both readings of a repeated hour and the two sides of a skipped one.
    std::optional<qint64> first;
    for (const qint64 probe : {reading - SecondsInDay, reading, reading + SecondsInDay}) {
        const qint64 candidate = reading - LocalOffsetAt(probe);
        // A candidate holds only if the offset in force at it is the one it was made with. Where
        // +2 becomes +1 at 01:00 UTC, 02:30 gives 00:30 and 01:30 UTC; both hold and the earlier
        // wins.
        if (LocalOffsetAt(candidate) == reading - candidate && (!first || candidate < *first))
            first = candidate;
    }
    if (!first)
        first = SystemsReading(moment).value_or(reading - LocalOffsetAt(reading - SecondsInDay));
    return QDateTime::fromSecsSinceEpoch(*first, Qt::UTC);
}

Moment LocalMoment(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    return {local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second())};
}

void ReplaceClock(std::function<Moment()> source)
{
    // Assigning the whole struct empties the other source, so at most one is set.
    Replaced() = {.moments = std::move(source)};
}

void ReplaceClockByInstants(std::function<QDateTime()> source)
{
    Replaced() = {.instants = std::move(source)};
}

}
