#include "platform/values/Money.h"

#include "platform/values/Exact.h"
#include "platform/values/Numbers.h"

#include <cmath>

namespace vm::inline values {

std::optional<Money> Money::FromNumber(double amount)
{
    if (!std::isfinite(amount) || std::abs(amount) >= 1e12)
        return std::nullopt;
    // Rounded as the number reads in decimals, which every amount of fifteen digits does exactly. The product is
    // within a fraction of a unit of that, so only a number near a half of a ten-thousandth needs its decimals read.
    const double units = amount * 10'000;
    const double whole = std::round(units);
    const Money money(std::llround(std::abs(units - whole) < 0.25 ? whole : RoundTo(amount, 4) * 10'000));
    return money.IsHeld() ? std::optional(money) : std::nullopt;
}

std::optional<Money> Money::FromText(QStringView text)
{
    return FromNumber(LeadingNumber(text));
}

Money Money::RoundedToCents() const
{
    return Money((m_units + (m_units < 0 ? -50 : 50)) / 100 * 100);
}

QString Money::Text() const
{
    QString text = QString::number(std::abs(m_units)).rightJustified(5, u'0');
    text.insert(text.size() - 4, u'.');
    text.chop(m_units % 100 == 0 ? 2 : m_units % 10 == 0 ? 1 : 0);
    return m_units < 0 ? u'-' + text : text;
}

std::optional<Money> Money::Times(double factor) const
{
    return (Exact(*this) * Exact(factor)).ToMoney();
}

}
