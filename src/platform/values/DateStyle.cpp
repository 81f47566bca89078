#include "platform/values/DateStyle.h"

#include "platform/values/Letters.h"

namespace vm::inline values {

void DateWords::Add(const QString& word, int month)
{
    // A name in digits alone, as some locales give the short names of months, cannot be told from a number.
    if (word.isEmpty() || std::ranges::all_of(word, [](QChar c) { return c.isDigit(); }))
        return;
    auto& words = m_byFirst[word.front().unicode()];
    const auto known = std::ranges::find(words, word, &std::pair<QString, int>::first);
    if (known == words.end()) {
        const auto longer = [&](const auto& other) { return other.first.size() >= word.size(); };
        words.insert(std::ranges::find_if_not(words, longer), {word, month});
    } else if (month != 0 && known->second != month) {
        known->second = known->second == 0 ? month : Ambiguous;
    }
}

void DateWords::Merge(const DateWords& other)
{
    for (const auto& words : other.m_byFirst) {
        for (const auto& [word, month] : words) {
            auto& mine = m_byFirst[word.front().unicode()];
            if (std::ranges::find(mine, word, &std::pair<QString, int>::first) == mine.end())
                Add(word, month);
        }
    }
}

std::optional<DateWords::Match> DateWords::LongestAt(QStringView folded, bool wholeOnly) const
{
    if (folded.isEmpty())
        return {};
    const auto words = m_byFirst.constFind(folded.front().unicode());
    if (words == m_byFirst.cend())
        return {};
    for (const auto& [word, month] : *words) {
        if (!folded.startsWith(word))
            continue;
        const QStringView after = folded.sliced(word.size());
        const char32_t last = LastCodePoint(word);
        const char32_t next = after.isEmpty() ? U' ' : FirstCodePoint(after);
        // A word ends before what cannot go on it: a sign, a blank, a number after letters, or another word.
        const bool endsThere = IsDigit(next) ? !IsDigit(last) : !IsLetterOrMark(next);
        if (endsThere || (!wholeOnly && LongestAt(after, true)))
            return Match{word.size(), month};
    }
    return {};
}

std::optional<DateWords::Match> DateWords::At(QStringView folded) const
{
    const auto match = LongestAt(folded, false);
    return match && match->month != Ambiguous ? match : std::nullopt;
}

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

/// The words that a format of Qt's writes as they stand: those quoted, and letters that are no field.
QStringList LiteralWords(QStringView format)
{
    QStringList words;
    QString word;
    const auto endWord = [&] { words += std::exchange(word, {}); };
    bool quoted = false;
    for (const QChar c : format) {
        const bool isField = !quoted && QStringView(u"dMyhHmszaApPt").contains(c);
        if (c == u'\'')
            quoted = !quoted;
        if (c != u'\'' && !isField && (c.isLetter() || c.isMark()))
            word += c;
        else
            endWord();
    }
    endWord();
    words.removeAll(QString());
    return words;
}

void AddName(DateWords& words, const QString& name, int month)
{
    const QString folded = name.toCaseFolded();
    words.Add(folded, month);
    words.Add(QString(folded).remove(u'.'), month);
}

void AddMonths(DateWords& words, const QLocale& locale)
{
    for (const auto length : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int month = 1; month <= 12; ++month) {
            AddName(words, locale.monthName(month, length), month);
            AddName(words, locale.standaloneMonthName(month, length), month);
        }
    }
}

/// The weekdays' names, and the words between the fields of the locale's own formats ("de", "г", "年").
void AddOtherWords(DateWords& words, const QLocale& locale)
{
    for (const auto length : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int day = 1; day <= 7; ++day) {
            AddName(words, locale.dayName(day, length), 0);
            AddName(words, locale.standaloneDayName(day, length), 0);
        }
    }
    for (const auto length : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (const QString& word : LiteralWords(locale.dateFormat(length)))
            AddName(words, word, 0);
    }
}

DateStyle StyleOf(const QLocale& locale)
{
    DateStyle style{.locale = locale};
    TakeOrder(style, locale.dateFormat(QLocale::ShortFormat));
    // The locale's own words first: where an English name means another month there, the locale's meaning holds.
    AddMonths(style.words, locale);
    AddOtherWords(style.words, locale);
    DateWords english;
    AddMonths(english, QLocale::c());
    AddOtherWords(english, QLocale::c());
    style.words.Merge(english);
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

const DateWords& DateStyle::EveryLocalesMonths()
{
    static const DateWords months = [] {
        DateWords words;
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            AddMonths(words, locale);
        return words;
    }();
    return months;
}

}
