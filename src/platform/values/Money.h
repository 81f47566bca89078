#pragma once

#include <QString>

#include <compare>

namespace vm::inline values {

/// An amount of money, exact to four decimals. Halves round away from zero.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromTenThousandths(qint64 units) { return Money(units); }
    /// Amounts of more than a hundred million million are held at that bound.
    static Money FromNumber(double amount);
    /// Whether `FromNumber` holds the amount exactly, to a ten-thousandth.
    static bool Holds(double amount);
    /// The amount at the start of `text`; 0 when there is none.
    static Money FromText(QStringView text);

    constexpr qint64 TenThousandths() const { return m_units; }
    constexpr double Number() const { return static_cast<double>(m_units) / 10'000; }
    Money RoundedToCents() const;
    /// Two decimals, or up to four when the amount has them, so that the text reads back exactly.
    QString Text() const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    Money operator*(double factor) const;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison.
    constexpr auto operator<=>(const Money&) const = default;

private:
    explicit constexpr Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

}
