#pragma once

#include <QString>

#include <array>

namespace vm::inline values {

/// A number as the 15 decimal digits that a double is good for, so that it rounds as it reads.
class Decimal {
public:
    /// Infinity and not-a-number count as 0.
    explicit Decimal(double number);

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

    std::array<char, 15> m_digits{};
    int m_count = 0;
    /// How many digits stand before the point; negative when zeros follow the point first.
    int m_point = 0;
    bool m_negative = false;
};

}
