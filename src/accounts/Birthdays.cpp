/*
 * Turns typed text into a birthday and a stored birthday into its day and month, both by way of
 * ParseMoment.
 */
#include "accounts/Birthdays.h"

#include "platform/values/Dates.h"

namespace vm::accounts {

std::optional<QDate> ReadBirthday(const QString& typed, QDate today)
{
    if (typed.trimmed().isEmpty())
        return {};
    if (const auto day = ParseMoment(typed, today.year()))
        return day->Date();
    // In 2023 the text "29 Feb" is no date, so the loop steps back to 2020 and the text is read
    // again.
    int leapYear = today.year();
    while (!QDate::isLeapYear(leapYear))
        --leapYear;
    if (const auto day = ParseMoment(typed, leapYear))
        return day->Date();
    return {};
}

QString ShownBirthday(const QString& stored)
{
    const auto day = ParseMoment(stored);
    return day ? FormatMoment(*day, u"dd mmm") : stored;
}

}
