#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace vm::inline values {

/// An amount of money, exact to four decimals. Halves round away from zero.
///
/// An amount is held only up to fifteen significant digits, four of them decimals: every such number is kept exactly
/// by the REAL in which the database stores money, and by SQLite's own text of a REAL, which has fifteen digits. Sums
/// are exact beyond that, but are not stored.
class Money {
public:
    /// The largest amount held, 99,999,999,999.9999, in ten-thousandths.
    static constexpr qint64 MostTenThousandths = 999'999'999'999'999;

    constexpr Money() = default;
    static constexpr Money FromTenThousandths(qint64 units) { return Money(units); }
    /// The number rounded to a ten-thousandth; none when it is not an amount that money holds. It never caps.
    static std::optional<Money> FromNumber(double amount);
    /// Whether `FromNumber` takes the number.
    static bool Holds(double amount) { return FromNumber(amount).has_value(); }
    /// The amount at the start of `text`, read digit by digit; 0 when there is none, and none when money cannot hold
    /// it.
    static std::optional<Money> FromText(QStringView text);

    constexpr qint64 TenThousandths() const { return m_units; }
    constexpr double Number() const { return static_cast<double>(m_units) / 10'000; }
    /// Whether the amount is one that money holds, as every stored amount must be; a sum may lie beyond.
    constexpr bool IsHeld() const { return m_units >= -MostTenThousandths && m_units <= MostTenThousandths; }
    Money RoundedToCents() const;
    /// Two decimals, or up to four when the amount has them, so that the text reads back exactly. Every digit shows.
    QString Text() const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    /// The amount times `factor` as its fifteen digits read, rounded once to a ten-thousandth; none when money cannot
    /// hold the product.
    std::optional<Money> Times(double factor) const;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison.
    constexpr auto operator<=>(const Money&) const = default;

private:
    explicit constexpr Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

}
