#include "platform/values/Exact.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace vm::inline values {
namespace {

__extension__ using Units = __int128;

/// The most decimals a number keeps; a double below a unit of these reads as 0.
constexpr int MostDecimals = 30;
constexpr int MostDigits = 38;

constexpr std::array<Units, MostDigits + 1> PowersOfTen = [] {
    std::array<Units, MostDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Units Magnitude(Units units)
{
    return units < 0 ? -units : units;
}

/// `units` divided by ten to the `digits`, halves away from zero.
Units DropDigits(Units units, int digits)
{
    if (digits > MostDigits)
        return 0;
    const Units power = PowersOfTen[static_cast<std::size_t>(digits)];
    Units kept = units / power;
    if (Magnitude(units % power) * 2 >= power)
        kept += units < 0 ? -1 : 1;
    return kept;
}

/// `units` times ten to the `digits`; false when the product has more digits than are held.
bool AddDigits(Units& units, int digits)
{
    return digits <= MostDigits &&
           !__builtin_mul_overflow(units, PowersOfTen[static_cast<std::size_t>(digits)], &units);
}

}

Exact::Exact(double number)
{
    if (!std::isfinite(number)) {
        m_beyond = true;
        return;
    }
    if (number == 0)
        return;
    // A whole number of up to fifteen digits reads as itself, and most figures counted or stored are such.
    if (std::abs(number) < 1e15 && number == std::trunc(number)) {
        m_units = static_cast<qint64>(number);
        return;
    }
    std::array<char, 32> text{}; // d.dddddddddddddde+ddd
    std::to_chars(text.data(), text.data() + text.size() - 1, std::abs(number), std::chars_format::scientific, 14);
    std::string digits(1, text[0]);
    digits.append(&text[2], 14);
    const int exponent = std::atoi(&text[17]);
    m_units = std::stoll(digits) * (number < 0 ? -1 : 1);
    m_decimals = 14 - exponent;
    if (m_decimals < 0) {
        if (!AddDigits(m_units, -m_decimals))
            *this = Beyond();
        else
            m_decimals = 0;
    } else if (m_decimals > MostDecimals) {
        *this = Rounded(MostDecimals);
    }
    *this = Trimmed();
}

Exact::Exact(Money amount) : m_units(amount.TenThousandths()), m_decimals(4)
{
    *this = Trimmed();
}

std::optional<Exact> Exact::FromText(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    Units units = 0;
    int decimals = 0;
    int digits = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        // Decimals past what is held are passed over; a whole number past it is no number that is held.
        if (digits == MostDigits || (point && decimals == MostDecimals)) {
            if (!point)
                return std::nullopt;
            continue;
        }
        units = units * 10 + (c - '0');
        digits += units != 0;
        decimals += point;
    }
    if (text.empty() || text == ".")
        return std::nullopt;
    return Exact(negative ? -units : units, decimals).Trimmed();
}

Exact Exact::Rounded(int decimals) const
{
    if (m_beyond || m_decimals <= decimals)
        return *this;
    return Exact(DropDigits(m_units, m_decimals - decimals), decimals).Trimmed();
}

std::optional<Money> Exact::ToMoney() const
{
    const Exact rounded = Rounded(4);
    Units units = rounded.m_units;
    if (rounded.m_beyond || !AddDigits(units, 4 - rounded.m_decimals) || Magnitude(units) > Money::MostTenThousandths)
        return std::nullopt;
    return Money::FromTenThousandths(static_cast<qint64>(units));
}

std::optional<Money> Exact::ToCents() const
{
    return Rounded(2).ToMoney();
}

std::optional<Money> Exact::ToMoneyShowingItsCents() const
{
    const auto kept = ToMoney();
    const auto cents = ToCents();
    if (!kept || !cents || kept->RoundedToCents() == *cents)
        return kept;
    // Only a number just short of a half cent is carried onto it, and so shown a cent further out: it keeps to the
    // ten-thousandth on its own side instead.
    const qint64 units = kept->TenThousandths();
    return Money::FromTenThousandths(units - (units < 0 ? -1 : 1));
}

std::string Exact::Text() const
{
    if (m_beyond)
        return {};
    std::string text;
    for (Units rest = Magnitude(m_units); rest > 0 || std::ssize(text) <= m_decimals; rest /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    if (m_decimals > 0)
        text.insert(text.end() - m_decimals, '.');
    return m_units < 0 ? '-' + text : text;
}

std::optional<qint64> Exact::InUnitsOf(int decimals) const
{
    const Exact rounded = Rounded(decimals);
    Units units = rounded.m_units;
    if (rounded.m_beyond || !AddDigits(units, decimals - rounded.m_decimals) ||
        Magnitude(units) > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return static_cast<qint64>(units);
}

double Exact::Number() const
{
    if (m_beyond)
        return std::numeric_limits<double>::quiet_NaN();
    // Both exact as doubles, whose quotient is then the nearest double to the number.
    constexpr Units exactWhole = Units{1} << 53;
    if (Magnitude(m_units) < exactWhole && m_decimals <= 22)
        return static_cast<double>(m_units) / static_cast<double>(PowersOfTen[static_cast<std::size_t>(m_decimals)]);
    std::string text;
    for (Units rest = Magnitude(m_units); rest > 0; rest /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    if (text.empty())
        return 0;
    text += 'e' + std::to_string(-m_decimals);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return m_units < 0 ? -number : number;
}

Exact Exact::Percent() const
{
    if (m_beyond)
        return *this;
    const Exact kept = Rounded(MostDecimals - 2);
    return Exact(kept.m_units, kept.m_decimals + 2);
}

Exact Exact::operator-() const
{
    return Exact(-m_units, m_decimals, m_beyond);
}

Exact Exact::operator+(const Exact& other) const
{
    if (m_beyond || other.m_beyond)
        return Beyond();
    if (other.m_units == 0)
        return *this;
    if (m_units == 0)
        return other;
    // Most sums are of figures of as many decimals, in 64 bits.
    if (m_decimals == other.m_decimals && Magnitude(m_units) < Units{1} << 62 &&
        Magnitude(other.m_units) < Units{1} << 62)
        return Exact(m_units + other.m_units, m_decimals).Trimmed();
    Exact a = *this;
    Exact b = other;
    // Both to the finer of the two units; where that leaves too many digits, the finer gives way a digit at a time.
    for (;;) {
        Exact& coarse = a.m_decimals <= b.m_decimals ? a : b;
        Exact& fine = a.m_decimals <= b.m_decimals ? b : a;
        Units raised = coarse.m_units;
        if (AddDigits(raised, fine.m_decimals - coarse.m_decimals)) {
            Units sum = 0;
            if (!__builtin_add_overflow(raised, fine.m_units, &sum))
                return Exact(sum, fine.m_decimals).Trimmed();
            if (fine.m_decimals == 0)
                return Beyond();
            fine = Exact(DropDigits(fine.m_units, 1), fine.m_decimals - 1);
            coarse = Exact(DropDigits(raised, 1), fine.m_decimals);
            continue;
        }
        fine = Exact(DropDigits(fine.m_units, 1), fine.m_decimals - 1);
    }
}

Exact Exact::operator*(const Exact& other) const
{
    if (m_beyond || other.m_beyond)
        return Beyond();
    Exact a = *this;
    Exact b = other;
    for (;;) {
        Units product = 0;
        if (!__builtin_mul_overflow(a.m_units, b.m_units, &product)) {
            const Exact exact(product, a.m_decimals + b.m_decimals);
            return exact.m_decimals > MostDecimals ? exact.Rounded(MostDecimals) : exact.Trimmed();
        }
        // The factor with the finer unit gives way a digit; two whole numbers whose product has too many digits are
        // beyond.
        Exact& fine = a.m_decimals >= b.m_decimals ? a : b;
        if (fine.m_decimals == 0)
            return Beyond();
        fine = Exact(DropDigits(fine.m_units, 1), fine.m_decimals - 1);
    }
}

Exact Exact::Over(qint64 divisor) const
{
    if (m_beyond || divisor == 0)
        return Beyond();
    Units units = m_units;
    int decimals = m_decimals;
    // Most dividends take all the decimals at once; a wide one as many as it has room for.
    if (Units raised = units; decimals < MostDecimals && AddDigits(raised, MostDecimals - decimals)) {
        units = raised;
        decimals = MostDecimals;
    }
    for (Units raised = units; decimals < MostDecimals && AddDigits(raised, 1); raised = units) {
        units = raised;
        ++decimals;
    }
    Units quotient = units / divisor;
    if (Magnitude(units % divisor) * 2 >= Magnitude(divisor))
        quotient += (units < 0) != (divisor < 0) ? -1 : 1;
    return Exact(quotient, decimals).Trimmed();
}

Exact Exact::Over(const Exact& divisor) const
{
    if (m_beyond || divisor.m_beyond || divisor.m_units == 0)
        return Beyond();
    if (Magnitude(divisor.m_units) > std::numeric_limits<qint64>::max())
        return Exact(Number() / divisor.Number());
    // Dividing by units of a finer decimal moves the point of the dividend as far to the right.
    Exact dividend = *this;
    dividend.m_decimals -= divisor.m_decimals;
    if (dividend.m_decimals < 0) {
        if (!AddDigits(dividend.m_units, -dividend.m_decimals))
            return Beyond();
        dividend.m_decimals = 0;
    }
    return dividend.Over(static_cast<qint64>(divisor.m_units));
}

Exact Exact::Trimmed() const
{
    Exact trimmed = *this;
    // A wide figure sheds its zeros eighteen at a time, until it fits 64 bits, whose division is far quicker, as most
    // figures do.
    constexpr Units chunk = PowersOfTen[18];
    while (trimmed.m_decimals >= 18 && Magnitude(trimmed.m_units) > std::numeric_limits<qint64>::max() &&
           trimmed.m_units % chunk == 0) {
        trimmed.m_units /= chunk;
        trimmed.m_decimals -= 18;
    }
    if (Magnitude(trimmed.m_units) <= std::numeric_limits<qint64>::max()) {
        auto units = static_cast<qint64>(trimmed.m_units);
        while (trimmed.m_decimals > 0 && units % 10 == 0) {
            units /= 10;
            --trimmed.m_decimals;
        }
        trimmed.m_units = units;
    } else {
        while (trimmed.m_decimals > 0 && trimmed.m_units % 10 == 0) {
            trimmed.m_units /= 10;
            --trimmed.m_decimals;
        }
    }
    if (trimmed.m_units == 0)
        trimmed.m_decimals = 0;
    return trimmed;
}

}
