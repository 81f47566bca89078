#include "platform/values/DateStyle.h"
#include "platform/values/Dates.h"
#include "platform/values/Letters.h"

#include <QVarLengthArray>

namespace vm::inline values {

namespace {

class MomentReader {
public:
    MomentReader(QStringView text, std::optional<int> currentYear, const DateWords& words)
        : m_text(text.trimmed().toString().toCaseFolded()), m_rest(m_text), m_currentYear(currentYear), m_words(words)
    {
    }

    std::optional<Moment> Read()
    {
        while (!m_rest.isEmpty()) {
            if (!ReadWordNumberOrTime())
                return {};
            while (TakeSeparator()) {
            }
        }
        if (m_numbers.isEmpty() && m_month == 0)
            return m_time ? std::optional(Moment(Moment::DayZero(), *m_time)) : std::nullopt;
        const QDate date = m_month != 0 ? DateWithMonthName() : DateOfNumbers();
        if (!date.isValid() || date < Moment::FirstDay() || date > Moment::LastDay())
            return {};
        return Moment(date, m_time.value_or(QTime(0, 0)));
    }

private:
    struct Number {
        int value = 0;
        int digits = 0;

        bool IsFullYear() const { return digits > 2; }
        int Year() const { return IsFullYear() ? value : value + (value < 30 ? 2000 : 1900); }
    };

    char32_t Next() const { return FirstCodePoint(m_rest); }
    bool AtDigit() const { return IsDigit(Next()); }
    void Skip(qsizetype units) { m_rest = m_rest.sliced(units); }

    bool Take(QChar c)
    {
        const bool there = !m_rest.isEmpty() && m_rest.front() == c;
        Skip(there);
        return there;
    }

    /// Blanks, signs between the parts and the marks that set the direction of a script.
    bool TakeSeparator()
    {
        if (m_rest.isEmpty())
            return false;
        const char32_t next = Next();
        const auto category = QChar::category(next);
        const bool separates =
            next != U':' && (QChar::isSpace(next) || category == QChar::Other_Format ||
                             category == QChar::Punctuation_Other || category == QChar::Punctuation_Dash);
        if (separates)
            Skip(Units(next));
        return separates;
    }

    /// A number too long for any part of a date stays too large for all of them.
    Number TakeNumber()
    {
        Number number;
        for (int digit = DigitValue(Next()); digit >= 0; digit = DigitValue(Next()), ++number.digits) {
            number.value = std::min(number.value * 10 + digit, 99'999);
            Skip(Units(Next()));
        }
        return number;
    }

    int TakeTimePart()
    {
        const Number part = TakeNumber();
        return part.digits > 0 ? part.value : -1;
    }

    /// Takes "AM" or "PM", and answers the hours it adds. Where a month has that name, it is the month.
    std::optional<int> TakeHalfOfDay()
    {
        const QStringView rest = m_rest.trimmed();
        if (const auto word = m_words.At(rest); word && word->month > 0)
            return {};
        if (rest.size() < 2 || rest[1] != u'm' || (rest[0] != u'a' && rest[0] != u'p'))
            return {};
        if (rest.size() > 2 && IsLetterOrMark(FirstCodePoint(rest.sliced(2))))
            return {};
        m_rest = rest.sliced(2);
        return rest[0] == u'a' ? 0 : 12;
    }

    bool ReadWordNumberOrTime()
    {
        // "T" parts the date from the time in the ISO form.
        if (m_numbers.size() == 3 && m_rest.size() > 1 && m_rest.front() == u't' &&
            IsDigit(FirstCodePoint(m_rest.sliced(1)))) {
            Skip(1);
            return true;
        }
        // A name may begin with a digit, as "7月" does.
        if (const auto word = m_words.At(m_rest)) {
            Skip(word->length);
            if (word->month > 0 && m_month > 0)
                return false;
            m_month = std::max(m_month, word->month);
            return true;
        }
        return AtDigit() && ReadNumberOrTime();
    }

    bool ReadNumberOrTime()
    {
        const Number number = TakeNumber();
        const bool hasMinutes = Take(u':');
        const int minute = hasMinutes ? TakeTimePart() : 0;
        const bool hasSeconds = hasMinutes && Take(u':');
        const int second = hasSeconds ? TakeTimePart() : 0;
        if (hasSeconds && Take(u'.'))
            TakeNumber();

        const auto half = TakeHalfOfDay();
        if (!hasMinutes && !half) {
            m_numbers.append(number);
            return m_numbers.size() <= 3;
        }
        if (m_time || (half == 0 && number.value > 12))
            return false;
        m_time = QTime(half && number.value <= 12 ? number.value % 12 + *half : number.value, minute, second);
        return m_time->isValid();
    }

    QDate InCurrentYear(int month, int day) const
    {
        return m_currentYear ? QDate(*m_currentYear, month, day) : QDate();
    }

    QDate DateWithMonthName() const
    {
        const auto& n = m_numbers;
        if (n.size() == 1)
            return n[0].IsFullYear() ? QDate(n[0].value, m_month, 1) : InCurrentYear(m_month, n[0].value);
        if (n.size() == 2)
            return n[0].IsFullYear() ? QDate(n[0].value, m_month, n[1].value) : QDate(n[1].Year(), m_month, n[0].value);
        return {};
    }

    QDate DateOfNumbers() const
    {
        const auto& n = m_numbers;
        const bool dayFirst = m_style.order == DateStyle::DayMonthYear;
        if (n.size() == 2)
            return dayFirst ? InCurrentYear(n[1].value, n[0].value) : InCurrentYear(n[0].value, n[1].value);
        if (n.size() != 3)
            return {};
        if (n[0].IsFullYear() || m_style.order == DateStyle::YearMonthDay)
            return {n[0].Year(), n[1].value, n[2].value};
        return dayFirst ? QDate(n[2].Year(), n[1].value, n[0].value) : QDate(n[2].Year(), n[0].value, n[1].value);
    }

    const DateStyle& m_style = DateStyle::Current();
    const QString m_text;
    QStringView m_rest;
    std::optional<int> m_currentYear;
    const DateWords& m_words;
    QVarLengthArray<Number, 4> m_numbers;
    int m_month = 0;
    std::optional<QTime> m_time;
};

}

std::optional<Moment> ParseMoment(QStringView text, std::optional<int> currentYear)
{
    if (auto moment = MomentReader(text, currentYear, DateStyle::Current().words).Read())
        return moment;
    // The locale's long form, whose words a reader of the parts alone may not tell apart.
    if (const QDate date = QLocale().toDate(text.trimmed().toString(), QLocale::LongFormat); date.isValid())
        return Moment(date);
    return {};
}

std::optional<Moment> ParseMomentOfAnyLocale(QStringView text)
{
    if (auto moment = ParseMoment(text))
        return moment;
    return MomentReader(text, {}, DateStyle::EveryLocalesMonths()).Read();
}

}
