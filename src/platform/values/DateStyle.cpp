#include "platform/values/DateStyle.h"

namespace vm::inline values {

namespace {

/// A format that is not all numbers leaves the ISO order in place.
void TakeOrder(DateStyle& style, const QString& format)
{
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    const auto separator = std::ranges::find_if(format, [](QChar c) { return QStringView(u"/.-").contains(c); });
    if (format.contains(u"MMM") || separator == format.end())
        return;
    style.order = year < month  ? DateStyle::YearMonthDay
                  : day < month ? DateStyle::DayMonthYear
                                : DateStyle::MonthDayYear;
    style.separator = *separator;
    style.dayWidth = format.contains(u"dd") ? 2 : 1;
    style.monthWidth = format.contains(u"MM") ? 2 : 1;
}

void TakeNames(DateStyle& style, const QLocale& locale)
{
    const auto add = [&](const QString& name, int month) { style.names[name.toCaseFolded().remove(u'.')] = month; };
    for (const auto length : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int day = 1; day <= 7; ++day)
            add(locale.dayName(day, length), 0);
        for (int month = 1; month <= 12; ++month) {
            add(locale.monthName(month, length), month);
            add(locale.standaloneMonthName(month, length), month);
        }
    }
}

DateStyle StyleOf(const QLocale& locale)
{
    DateStyle style{.locale = locale};
    TakeOrder(style, locale.dateFormat(QLocale::ShortFormat));
    TakeNames(style, QLocale::c());
    TakeNames(style, locale);
    style.twelveHours = locale.language() == QLocale::English &&
                        locale.timeFormat(QLocale::ShortFormat).contains(u"ap", Qt::CaseInsensitive);
    return style;
}

}

const DateStyle& DateStyle::Current()
{
    const QLocale locale;
    thread_local DateStyle style = StyleOf(locale);
    if (style.locale != locale)
        style = StyleOf(locale);
    return style;
}

}
