#include "platform/values/DateStyle.h"
#include "platform/values/Dates.h"

#include <QVarLengthArray>

namespace vm::inline values {

namespace {

class MomentReader {
public:
    MomentReader(QStringView text, std::optional<int> currentYear) : m_rest(text.trimmed()), m_currentYear(currentYear)
    {
    }

    std::optional<Moment> Read()
    {
        while (!m_rest.isEmpty()) {
            if (!(AtDigit() ? ReadNumberOrTime() : ReadName()))
                return {};
            while (Take(u' ') || Take(u'/') || Take(u'-') || Take(u'.') || Take(u',')) {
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

    bool AtDigit() const { return !m_rest.isEmpty() && m_rest.front() >= u'0' && m_rest.front() <= u'9'; }

    bool Take(QChar c)
    {
        const bool there = !m_rest.isEmpty() && m_rest.front() == c;
        m_rest = m_rest.sliced(there);
        return there;
    }

    /// A number too long for any part of a date stays too large for all of them.
    Number TakeNumber()
    {
        Number number;
        for (; AtDigit(); m_rest = m_rest.sliced(1), ++number.digits)
            number.value = std::min(number.value * 10 + m_rest.front().unicode() - u'0', 99'999);
        return number;
    }

    int TakeTimePart()
    {
        const Number part = TakeNumber();
        return part.digits > 0 ? part.value : -1;
    }

    /// Takes "AM" or "PM", and answers the hours it adds.
    std::optional<int> TakeHalfOfDay()
    {
        const QStringView rest = m_rest.trimmed();
        if (rest.size() < 2 || (rest[1] != u'm' && rest[1] != u'M'))
            return {};
        const QChar half = rest.front().toUpper();
        if (half != u'A' && half != u'P')
            return {};
        m_rest = rest.sliced(2);
        return half == u'A' ? 0 : 12;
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

    bool ReadName()
    {
        const auto end = std::ranges::find_if_not(m_rest, [](QChar c) { return c.isLetter() || c.isMark(); });
        const QString word = QStringView(m_rest.begin(), end).toString().toCaseFolded();
        m_rest = m_rest.sliced(word.size());
        if (word == u"t")
            return m_numbers.size() == 3 && AtDigit();

        const int month = m_style.names.value(word, -1);
        if (month < 0 || (month > 0 && m_month > 0))
            return false;
        m_month = std::max(m_month, month);
        return true;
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
    QStringView m_rest;
    std::optional<int> m_currentYear;
    QVarLengthArray<Number, 4> m_numbers;
    int m_month = 0;
    std::optional<QTime> m_time;
};

}

std::optional<Moment> ParseMoment(QStringView text, std::optional<int> currentYear)
{
    return MomentReader(text, currentYear).Read();
}

}
