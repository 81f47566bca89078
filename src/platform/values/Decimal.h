#pragma once

#include <QString>

#include <array>

namespace vm::inline values {

/// A number as the 15 decimal digits that a double is good for, so that it rounds as it reads, or as the exact digits
/// of a whole number of units.
class Decimal {
public:
    /// Infinity and not-a-number count as 0.
    explicit Decimal(double number);
    /// `units` with `decimals` of them after the point, every digit exactly, such as an amount of money.
    static Decimal Exact(qint64 units, int decimals);

    /// Halves go away from zero.
    void Round(int decimals);

    bool IsNegative() const { return m_negative && m_count > 0; }
    double Number() const;
    /// The digits before the point; empty for a number below 1.
    QString Whole() const;
    /// The digits after the point, without trailing zeros.
    QString Fraction() const;

private:
    QString Digits(int from, int to) const;
    void DropTrailingZeros();

    Decimal() = default;

    /// Fifteen digits from a double; up to nineteen from a whole number.
    std::array<char, 20> m_digits{};
    int m_count = 0;
    /// How many digits stand before the point; negative when zeros follow the point first.
    int m_point = 0;
    bool m_negative = false;
};

}
