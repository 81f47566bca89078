#include "platform/values/Money.h"

#include "platform/values/Numbers.h"

#include <algorithm>
#include <cmath>

namespace vm::inline values {

namespace {

/// Leaves room to add a few absurd amounts without overflow.
constexpr double MostUnits = 1e18;

qint64 WholeUnits(double units)
{
    return std::isnan(units) ? 0 : std::llround(RoundTo(std::clamp(units, -MostUnits, MostUnits), 0));
}

}

Money Money::FromNumber(double amount)
{
    return Money(WholeUnits(amount * 10'000));
}

bool Money::Holds(double amount)
{
    return std::isfinite(amount) && std::abs(amount * 10'000) < MostUnits;
}

Money Money::FromText(QStringView text)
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

Money Money::operator*(double factor) const
{
    return Money(WholeUnits(static_cast<double>(m_units) * factor));
}

}
