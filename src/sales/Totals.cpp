#include "sales/Totals.h"

#include "foundation/Tables.h"
#include "foundation/data/Lookups.h"
#include "platform/database/DatabaseError.h"
#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"

#include <cmath>

namespace vm::sales {

TaxBase CurrentTaxBase()
{
    return {.onCost = GetSwitchSetting("Options", "Calculate Tax On Cost"), .costPrice = [](const QString& code) {
                return LeadingNumber(LookupValue(Products::Table, {code}, Products::CostPrice));
            }};
}

std::optional<Money> Cents(double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    return Money::FromNumber(RoundTo(amount, 2));
}

std::optional<LineAmounts> AmountsOfLine(const DocumentLine& line, const TaxBase& taxBase)
{
    // In extended precision, so that each amount is rounded once, from the product of the line's numbers.
    const long double gross = static_cast<long double>(line.quantity) * line.unitPrice;
    const long double net = gross - line.discountRate / 100.0L * gross;
    const double cost = taxBase.onCost && taxBase.costPrice ? taxBase.costPrice(line.productCode) : 0;
    const long double tax =
        line.taxRate / 100.0L * (taxBase.onCost ? cost * static_cast<long double>(line.quantity) : net);
    const auto netAmount = Money::FromNumber(static_cast<double>(net));
    const auto taxAmount = Money::FromNumber(static_cast<double>(tax));
    const auto value = Cents(static_cast<double>(net + tax));
    if (!Money::Holds(line.quantity) || !netAmount || !taxAmount || !value)
        return std::nullopt;
    return LineAmounts{.net = *netAmount, .tax = *taxAmount, .value = *value};
}

double LineValueOf(const DocumentLine& line, const TaxBase& taxBase)
{
    const auto amounts = AmountsOfLine(line, taxBase);
    return amounts ? amounts->value.Number() : line.quantity * line.unitPrice;
}

std::optional<Totals> TotalLines(std::span<const DocumentLine> lines, Money freight, const TaxBase& taxBase,
                                 TotalOrder order)
{
    Money items;
    Money tax;
    for (const DocumentLine& line : lines) {
        const auto amounts = AmountsOfLine(line, taxBase);
        if (!amounts || !Money::Holds(line.lineValue))
            return std::nullopt;
        items += amounts->net;
        tax += amounts->tax;
        // Each part is held, so a sum that has left what money holds is refused before it could overflow.
        if (!items.IsHeld() || !tax.IsHeld())
            return std::nullopt;
    }
    Totals totals{.itemTotal = items.RoundedToCents(), .salesTax = tax.RoundedToCents(), .freight = freight};
    totals.total = order == TotalOrder::PartsFirst ? totals.itemTotal + totals.salesTax + freight
                                                   : (items + tax).RoundedToCents() + freight;
    const bool held =
        freight.IsHeld() && totals.itemTotal.IsHeld() && totals.salesTax.IsHeld() && totals.total.IsHeld();
    return held ? std::optional(totals) : std::nullopt;
}

std::optional<Totals> TotalLines(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase,
                                 TotalOrder order)
{
    const auto amount = Money::FromNumber(freight);
    return amount ? TotalLines(lines, *amount, taxBase, order) : std::nullopt;
}

void RefuseTotalsNotHeld()
{
    throw DatabaseError(DatabaseError::Conversion,
                        "The totals would be larger than can be kept, so nothing was stored.");
}

}
