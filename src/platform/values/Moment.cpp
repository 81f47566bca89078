/*
 * Keeps a moment as a signed count of seconds from the start of 30 December 1899, an invalid date
 * counting as that day, and splits it back into day and time.
 */
#include "platform/values/Moment.h"

namespace vm::inline values {

namespace {

constexpr qint64 SecondsInDay = 86'400;
constexpr qint64 JulianDayZero = 2'415'019;

qint64 SecondOfDay(qint64 seconds)
{
    // Lifts the remainder of a negative count above zero: -1 gives 86,399, which is 23:59:59 of
    // the day before.
    return (seconds % SecondsInDay + SecondsInDay) % SecondsInDay;
}

}

Moment::Moment(QDate date, QTime time)
    : m_seconds((date.isValid() ? date.toJulianDay() - JulianDayZero : 0) * SecondsInDay +
                time.msecsSinceStartOfDay() / 1000)
{
}

QDate Moment::Date() const
{
    return QDate::fromJulianDay(JulianDayZero + (m_seconds - SecondOfDay(m_seconds)) / SecondsInDay);
}

QTime Moment::Time() const
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(SecondOfDay(m_seconds)) * 1000);
}

Moment Moment::AddSeconds(qint64 seconds) const
{
    Moment moved = *this;
    moved.m_seconds += seconds;
    return moved;
}

}
