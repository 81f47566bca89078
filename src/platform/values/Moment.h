#pragma once

#include <QDate>
#include <QTime>

#include <compare>

namespace vm::inline values {

/// A date and time of day as the office's wall clock shows it: whole seconds, no time zone, no daylight-saving gaps.
class Moment {
public:
    /// The day that a time of day without a date stands on; such a moment is written as its time alone.
    static QDate DayZero() { return {1899, 12, 30}; }
    /// The first and last days that a date may stand for.
    static QDate FirstDay() { return {100, 1, 1}; }
    static QDate LastDay() { return {9999, 12, 31}; }

    Moment() : Moment(DayZero()) {}
    Moment(QDate date, QTime time = QTime(0, 0));

    QDate Date() const;
    QTime Time() const;
    Moment AddSeconds(qint64 seconds) const;
    Moment AddDays(qint64 days) const { return AddSeconds(days * 86'400); }
    qint64 SecondsTo(Moment later) const { return later.m_seconds - m_seconds; }

    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison.
    auto operator<=>(const Moment&) const = default;

private:
    qint64 m_seconds = 0;
};

}
