#include "platform/values/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vm::inline values {

Decimal::Decimal(double number) : m_negative(number < 0)
{
    if (number == 0 || !std::isfinite(number))
        return;
    std::array<char, 32> text{}; // d.dddddddddddddde+dd
    std::to_chars(text.begin(), text.end(), std::abs(number), std::chars_format::scientific, 14);
    m_digits[0] = text[0];
    std::copy_n(&text[2], 14, &m_digits[1]);
    m_count = 15;
    m_point = std::atoi(&text[17]) + 1;
    DropTrailingZeros();
}

Decimal Decimal::Exact(qint64 units, int decimals)
{
    Decimal decimal;
    decimal.m_negative = units < 0;
    const std::string digits = std::to_string(units < 0 ? -static_cast<quint64>(units) : static_cast<quint64>(units));
    if (units == 0)
        return decimal;
    decimal.m_count = static_cast<int>(digits.size());
    std::copy(digits.begin(), digits.end(), decimal.m_digits.begin());
    decimal.m_point = decimal.m_count - decimals;
    decimal.DropTrailingZeros();
    return decimal;
}

void Decimal::Round(int decimals)
{
    const int kept = m_point + decimals;
    if (kept >= m_count)
        return;
    const bool up = kept >= 0 && m_digits[kept] >= '5';
    m_count = std::max(kept, 0);
    if (!up)
        return DropTrailingZeros();

    while (m_count > 0 && m_digits[m_count - 1] == '9')
        --m_count;
    if (m_count == 0) {
        m_digits[m_count++] = '0';
        ++m_point;
    }
    ++m_digits[m_count - 1];
}

double Decimal::Number() const
{
    const std::string text = std::string(m_digits.data(), m_count) + 'e' + std::to_string(m_point - m_count);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return IsNegative() ? -number : number;
}

QString Decimal::Whole() const
{
    return Digits(0, m_point);
}

QString Decimal::Fraction() const
{
    return Digits(m_point, m_count);
}

QString Decimal::Digits(int from, int to) const
{
    if (m_count == 0 || to <= from)
        return {};
    QString digits(to - from, u'0');
    for (int i = std::max(from, 0); i < std::min(to, m_count); ++i)
        digits[i - from] = QLatin1Char(m_digits[i]);
    return digits;
}

void Decimal::DropTrailingZeros()
{
    while (m_count > 0 && m_digits[m_count - 1] == '0')
        --m_count;
}

}
