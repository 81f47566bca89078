#include "sales/Totals.h"

#include "platform/database/DatabaseError.h"
#include "platform/values/Numbers.h"

namespace vm::sales {
namespace {

double TaxOf(const DocumentLine& line, double net, const TaxBase& taxBase)
{
    if (!taxBase.onCost)
        return line.taxRate / 100 * net;
    const double cost = taxBase.costPrice ? taxBase.costPrice(line.productCode) : 0;
    return line.taxRate / 100 * (cost * line.quantity);
}

}

Money Cents(double amount)
{
    return Money::FromNumber(RoundTo(amount, 2));
}

double NetValue(const DocumentLine& line)
{
    const double value = line.quantity * line.unitPrice;
    return value - line.discountRate / 100 * value;
}

double LineValueWithTax(const DocumentLine& line, const TaxBase& taxBase)
{
    const double net = NetValue(line);
    return net + TaxOf(line, net, taxBase);
}

bool TotalsCanBeHeld(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase)
{
    double items = 0;
    double tax = 0;
    for (const DocumentLine& line : lines) {
        const double net = NetValue(line);
        if (!Money::Holds(net) || !Money::Holds(line.lineValue))
            return false;
        items += net;
        tax += TaxOf(line, net, taxBase);
    }
    return Money::Holds(items) && Money::Holds(tax) && Money::Holds(freight) && Money::Holds(items + tax + freight);
}

void RequireTotalsHeld(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase)
{
    if (!TotalsCanBeHeld(lines, freight, taxBase)) {
        throw DatabaseError(DatabaseError::Conversion,
                            "The document's total would be larger than can be kept, so nothing was stored.");
    }
}

Totals TotalLines(std::span<const DocumentLine> lines, Money freight, const TaxBase& taxBase, TotalOrder order)
{
    double items = 0;
    double tax = 0;
    for (const DocumentLine& line : lines) {
        const double net = NetValue(line);
        items += net;
        tax += TaxOf(line, net, taxBase);
    }
    Totals totals{.itemTotal = Cents(items), .salesTax = Cents(tax), .freight = freight};
    totals.total =
        order == TotalOrder::PartsFirst ? totals.itemTotal + totals.salesTax + freight : Cents(items + tax) + freight;
    return totals;
}

}
