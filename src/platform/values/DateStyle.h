#pragma once

#include <QHash>
#include <QLocale>

#include <optional>
#include <vector>

namespace vm::inline values {

/// Words that a date may hold, case-folded: the names of months and weekdays, and the words that a locale writes
/// around its numbers. A name may hold blanks, signs and digits ("mar.", "7月", "tháng 3", "M01").
class DateWords {
public:
    struct Match {
        qsizetype length = 0;
        /// A month's number, or 0 for a word that says nothing of the date.
        int month = 0;
    };

    /// A word of two meanings loses both; a month's name is never taken for another word.
    void Add(const QString& word, int month);
    /// Adds the words of `other` that this does not hold.
    void Merge(const DateWords& other);
    /// The longest word at the start of `folded` that ends where a word may end.
    std::optional<Match> At(QStringView folded) const;
    bool IsEmpty() const { return m_byFirst.isEmpty(); }

private:
    std::optional<Match> LongestAt(QStringView folded, bool wholeOnly) const;

    static constexpr int Ambiguous = -1;
    /// By their first character, longest first.
    QHash<char16_t, std::vector<std::pair<QString, int>>> m_byFirst;
};

/// What dates take from a locale. Its own short formats are of no use here: they drop the century and the seconds.
struct DateStyle {
    enum Order { DayMonthYear, MonthDayYear, YearMonthDay };

    /// The style of the default locale, derived anew only when that changes.
    static const DateStyle& Current();
    /// The months' names of every locale that has them, where they name one month only.
    static const DateWords& EveryLocalesMonths();

    QLocale locale;
    Order order = YearMonthDay;
    QChar separator = u'-';
    int dayWidth = 2;
    int monthWidth = 2;
    bool twelveHours = false;
    /// The locale's and the English words.
    DateWords words;
};

}
