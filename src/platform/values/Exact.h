#pragma once

#include "platform/values/Money.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm::inline values {

/// A number worked without rounding: a 128-bit count of units of a power of ten. Products and sums of amounts,
/// quantities, rates and percentages are carried in it and rounded once, where the figure is shown or stored.
///
/// A double comes in as the fifteen digits that it reads as, which are the digits of a typed number and of the text of
/// a stored REAL. Work is exact while a figure has at most 38 digits; past that, the digits furthest below the point
/// give way first. A figure with more than 38 digits before the point is beyond, and so is all that is made from it.
class Exact {
public:
    constexpr Exact() = default;
    /// Infinity and not-a-number are beyond.
    explicit Exact(double number);
    explicit Exact(Money amount);
    static Exact Whole(qint64 number) { return Exact(number, 0); }
    /// The number that the whole of `text` spells in decimals, such as "-15.03495"; none for any other text.
    static std::optional<Exact> FromText(std::string_view text);

    bool IsBeyond() const { return m_beyond; }
    /// The nearest number of `decimals`, halves away from zero.
    Exact Rounded(int decimals) const;
    /// Rounded once to money's ten-thousandths; none when money cannot hold it.
    std::optional<Money> ToMoney() const;
    /// Rounded once to cents, as "0.00" shows it; none when money cannot hold it.
    std::optional<Money> ToCents() const;
    /// In the ten-thousandths that a stored amount keeps, nearest first, but never in some that show other cents than
    /// the number itself: 15.03495 is kept as 15.0349, since 15.035 would show as 15.04 beside a total of 15.03. None
    /// when money cannot hold it.
    std::optional<Money> ToMoneyShowingItsCents() const;
    /// The nearest double; not-a-number when beyond.
    double Number() const;
    /// Every digit, as `FromText` reads it back; empty when beyond.
    std::string Text() const;
    /// Rounded once to `decimals`, as a whole number of units of them; none when 64 bits cannot hold it.
    std::optional<qint64> InUnitsOf(int decimals) const;
    bool IsNegative() const { return m_units < 0; }

    /// A hundredth of the number: a rate in percent as a share.
    Exact Percent() const;
    Exact operator-() const;
    Exact operator+(const Exact& other) const;
    Exact operator-(const Exact& other) const { return *this + -other; }
    Exact operator*(const Exact& other) const;
    /// The quotient, to as many decimals as are held, halves away from zero; beyond for a divisor of 0.
    Exact Over(qint64 divisor) const;
    /// The same for any divisor; past what 64 bits hold of the divisor's digits, the quotient of the doubles.
    Exact Over(const Exact& divisor) const;
    Exact& operator+=(const Exact& other) { return *this = *this + other; }

private:
    __extension__ using Units = __int128;

    Exact(Units units, int decimals, bool beyond = false) : m_units(units), m_decimals(decimals), m_beyond(beyond) {}
    static Exact Beyond() { return {0, 0, true}; }
    /// Without trailing zeros after the point, so that products keep to the digits that matter.
    Exact Trimmed() const;

    Units m_units = 0;
    int m_decimals = 0;
    bool m_beyond = false;
};

}
