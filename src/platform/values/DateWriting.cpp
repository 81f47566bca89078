#include "platform/values/DateStyle.h"
#include "platform/values/Dates.h"
#include "platform/values/Pattern.h"

#include <QVarLengthArray>

#include <chrono>

namespace vm::inline values {

namespace {

/// Collects a text without allocating for its pieces: exports write dates by the million.
class DateText {
public:
    QString Text() const { return QStringView(m_text.data(), m_text.size()).toString(); }

    DateText& Add(QChar c)
    {
        m_text.append(c.unicode());
        return *this;
    }

    DateText& Add(int number, int width)
    {
        if (number > 9 || width > 1)
            Add(number / 10, width - 1);
        return Add(QChar(u'0' + std::abs(number % 10)));
    }

    DateText& AddDate(QDate date, const DateStyle& style)
    {
        const std::chrono::year_month_day parts(
            std::chrono::sys_days(std::chrono::days(date.toJulianDay() - 2'440'588)));
        const int year = static_cast<int>(parts.year());
        const int month = static_cast<int>(static_cast<unsigned>(parts.month()));
        const int day = static_cast<int>(static_cast<unsigned>(parts.day()));
        const QChar mark = style.separator;
        if (style.order == DateStyle::YearMonthDay)
            return Add(year, 4).Add(mark).Add(month, style.monthWidth).Add(mark).Add(day, style.dayWidth);
        if (style.order == DateStyle::DayMonthYear)
            return Add(day, style.dayWidth).Add(mark).Add(month, style.monthWidth).Add(mark).Add(year, 4);
        return Add(month, style.monthWidth).Add(mark).Add(day, style.dayWidth).Add(mark).Add(year, 4);
    }

    DateText& AddTime(QTime time, const DateStyle& style)
    {
        const int hour = time.hour();
        style.twelveHours ? Add((hour + 11) % 12 + 1, 1) : Add(hour, 2);
        Add(u':').Add(time.minute(), 2).Add(u':').Add(time.second(), 2);
        return style.twelveHours ? Add(u' ').Add(hour < 12 ? u'A' : u'P').Add(u'M') : *this;
    }

private:
    QVarLengthArray<char16_t, 32> m_text;
};

QString Padded(int number, qsizetype width)
{
    return DateText().Add(number, static_cast<int>(std::min<qsizetype>(width, 4))).Text();
}

/// Weeks start on Sunday, and the first is the one that holds 1 January.
int WeekOfYear(QDate date)
{
    return (date.dayOfYear() - 1 + QDate(date.year(), 1, 1).dayOfWeek() % 7) / 7 + 1;
}

/// What decides how a pattern's fields are written.
struct PatternForm {
    bool twelveHours = false;
    /// Without a day beside it, a month is named as it is named alone ("март", not "марта" as in "1 марта").
    bool monthAlone = false;
};

/// A short name in digits alone, as some locales have, would read as a number: the long name stands in for it.
QString MonthName(int month, QLocale::FormatType length, bool alone)
{
    const QLocale locale;
    const auto name = [&](QLocale::FormatType form) {
        return alone ? locale.standaloneMonthName(month, form) : locale.monthName(month, form);
    };
    const QString named = name(length);
    if (length == QLocale::ShortFormat && std::ranges::all_of(named, [](QChar c) { return c.isDigit(); }))
        return name(QLocale::LongFormat);
    return named;
}

/// What a run of `count` times `letter` stands for; nothing when the letter has no meaning.
std::optional<QString> Field(Moment moment, char16_t letter, qsizetype count, PatternForm form)
{
    const bool twelveHours = form.twelveHours;
    const QDate date = moment.Date();
    const QTime time = moment.Time();
    const auto length = count == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
    switch (letter) {
    case u'd':
        return count <= 2 ? Padded(date.day(), count) : QLocale().dayName(date.dayOfWeek(), length);
    case u'm':
        return count <= 2 ? Padded(date.month(), count) : MonthName(date.month(), length, form.monthAlone);
    case u'y':
        return count == 1   ? Padded(date.dayOfYear(), 1)
               : count == 2 ? Padded(date.year() % 100, 2)
                            : Padded(date.year(), 4);
    case u'q':
        return Padded((date.month() + 2) / 3, 1);
    case u'w':
        return Padded(count == 1 ? date.dayOfWeek() % 7 + 1 : WeekOfYear(date), 1);
    case u'h':
        return Padded(twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour(), count);
    case u'n':
        return Padded(time.minute(), count);
    case u's':
        return Padded(time.second(), count);
    default:
        return {};
    }
}

/// Whether the pattern writes the day of the month as a number, outside its literals.
bool HasDayNumber(QStringView pattern)
{
    while (!pattern.isEmpty()) {
        if (TakePatternLiteral(pattern))
            continue;
        const QChar letter = pattern.front().toLower();
        const auto end = std::ranges::find_if(pattern, [&](QChar c) { return c.toLower() != letter; });
        if (letter == u'd' && end - pattern.begin() <= 2)
            return true;
        pattern = QStringView(end, pattern.end());
    }
    return false;
}

QString WriteByPattern(Moment moment, QStringView pattern)
{
    static constexpr QStringView halves = u"AM/PM";
    const PatternForm form{.twelveHours = pattern.contains(halves, Qt::CaseInsensitive),
                           .monthAlone = !HasDayNumber(pattern)};
    QString text;
    bool afterHours = false;
    while (!pattern.isEmpty()) {
        if (const auto literal = TakePatternLiteral(pattern)) {
            text += *literal;
        } else if (pattern.startsWith(halves, Qt::CaseInsensitive)) {
            text += pattern.sliced(moment.Time().hour() < 12 ? 0 : 3, 2);
            pattern = pattern.sliced(halves.size());
        } else {
            const char16_t letter = pattern.front().toLower().unicode();
            const QStringView run(pattern.begin(),
                                  std::ranges::find_if(pattern, [&](QChar c) { return c.toLower() != letter; }));
            pattern = pattern.sliced(run.size());
            const bool isMinutes =
                letter == u'm' && run.size() <= 2 && (afterHours || pattern.startsWith(u":s", Qt::CaseInsensitive));
            const auto field = Field(moment, isMinutes ? u'n' : letter, run.size(), form);
            text += field ? QStringView(*field) : run;
            afterHours = field ? letter == u'h' : afterHours;
        }
    }
    return text;
}

}

namespace {

QString WrittenMoment(Moment moment, bool timeAtMidnight)
{
    const DateStyle& style = DateStyle::Current();
    const QDate date = moment.Date();
    const QTime time = moment.Time();
    static const QDate dayZero = Moment::DayZero();

    DateText text;
    if (date == dayZero)
        return text.AddTime(time, style).Text();
    text.AddDate(date, style);
    if (timeAtMidnight || time.msecsSinceStartOfDay() != 0)
        text.Add(u' ').AddTime(time, style);
    return text.Text();
}

}

QString GeneralDate(Moment moment)
{
    return WrittenMoment(moment, false);
}

QString DateAndTime(Moment moment)
{
    return WrittenMoment(moment, true);
}

QString ShortDate(QDate date)
{
    return date.isValid() ? DateText().AddDate(date, DateStyle::Current()).Text() : QString();
}

QString FormatMoment(Moment moment, QStringView pattern)
{
    if (pattern.isEmpty() || IsPatternNamed(pattern, u"General Date"))
        return GeneralDate(moment);
    if (IsPatternNamed(pattern, u"Short Date") || IsPatternNamed(pattern, u"ddddd"))
        return ShortDate(moment.Date());
    if (IsPatternNamed(pattern, u"Medium Date")) {
        // Two digits of a year stand for 1930 to 2029; any other year is written whole, so that it reads back.
        const int year = moment.Date().year();
        return WriteByPattern(moment, year >= 1930 && year <= 2029 ? u"dd-mmm-yy" : u"dd-mmm-yyyy");
    }
    if (IsPatternNamed(pattern, u"Long Date") || IsPatternNamed(pattern, u"dddddd"))
        return QLocale().toString(moment.Date(), QLocale::LongFormat);
    if (IsPatternNamed(pattern, u"Short Time"))
        return WriteByPattern(moment, u"hh:nn");
    if (IsPatternNamed(pattern, u"Medium Time"))
        return WriteByPattern(moment, u"hh:nn AM/PM");
    if (IsPatternNamed(pattern, u"Long Time") || IsPatternNamed(pattern, u"ttttt"))
        return DateText().AddTime(moment.Time(), DateStyle::Current()).Text();
    return WriteByPattern(moment, pattern);
}

}
