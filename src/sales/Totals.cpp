/*
 * Works out line amounts and document totals in exact arithmetic and rounds them late.
 * AmountsOfLine gives a line's net and tax, TotalLines adds these up over the document, and
 * LineValueOf gives the value to store with a line. An amount that money cannot hold makes the
 * first two answer none, which RequireTotalsHeld turns into the throw of RefuseTotalsNotHeld.
 */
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
    // The switch is read once, here; a cost price is looked up at each call, so it is the
    // product's price at that time.
    return {.onCost = GetSwitchSetting("Options", "Calculate Tax On Cost"), .costPrice = [](const QString& code) {
                return LeadingNumber(LookupValue(Products::Table, {code}, Products::CostPrice));
            }};
}

std::optional<Money> Cents(double amount)
{
    // Infinity and NaN have no cents and are turned away before rounding.
    if (!std::isfinite(amount))
        return std::nullopt;
    return Money::FromNumber(RoundTo(amount, 2));
}

std::optional<LineAmounts> AmountsOfLine(const DocumentLine& line, const TaxBase& taxBase)
{
    const Exact quantity(line.quantity);
    const Exact gross = quantity * Exact(line.unitPrice);
    // 3 units at 9.99 with 10 % discount: gross 29.97, net 26.973. Tax at 20 % of net is 5.3946,
    // so the value is 32.3676, rounded to 32.37.
    const Exact net = gross - Exact(line.discountRate).Percent() * gross;
    // Tax on cost ignores the discount. Without a cost price function the cost counts as 0, and so
    // does the tax.
    const Exact base =
        taxBase.onCost ? Exact(taxBase.costPrice ? taxBase.costPrice(line.productCode) : 0) * quantity : net;
    const Exact tax = Exact(line.taxRate).Percent() * base;
    const auto value = (net + tax).ToCents();
    if (!Money::Holds(line.quantity) || !net.ToMoney() || !tax.ToMoney() || !value)
        return std::nullopt;
    return LineAmounts{.net = net, .tax = tax, .value = *value};
}

double LineValueOf(const DocumentLine& line, const TaxBase& taxBase)
{
    const auto amounts = AmountsOfLine(line, taxBase);
    const auto stored = amounts ? (amounts->net + amounts->tax).ToMoneyShowingItsCents() : std::nullopt;
    return stored ? stored->Number() : line.quantity * line.unitPrice;
}

std::optional<Totals> TotalLines(std::span<const DocumentLine> lines, Money freight, const TaxBase& taxBase,
                                 TotalOrder order)
{
    Exact items;
    Exact tax;
    for (const DocumentLine& line : lines) {
        const auto amounts = AmountsOfLine(line, taxBase);
        if (!amounts || !Money::Holds(line.lineValue))
            return std::nullopt;
        items += amounts->net;
        tax += amounts->tax;
        // Each part is held, so a sum that has left what money holds is refused long before it could overflow.
        if (!items.ToMoney() || !tax.ToMoney())
            return std::nullopt;
    }
    const auto itemTotal = items.ToCents();
    const auto salesTax = tax.ToCents();
    const auto sum = (items + tax).ToCents();
    if (!itemTotal || !salesTax || !sum)
        return std::nullopt;
    Totals totals{.itemTotal = *itemTotal, .salesTax = *salesTax, .freight = freight};
    // The order can shift a cent: items of 10.004 and tax of 1.004 make 10.00 + 1.00 = 11.00 with
    // PartsFirst, but 11.008, so 11.01, with SumFirst. Freight is added after the rounding in
    // both.
    totals.total = (order == TotalOrder::PartsFirst ? *itemTotal + *salesTax : *sum) + freight;
    const bool held = freight.IsHeld() && totals.total.IsHeld();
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
