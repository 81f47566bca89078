#pragma once

#include "platform/values/Money.h"
#include "sales/DocumentLine.h"

#include <functional>
#include <span>

namespace vm::sales {

/// What a line's tax is a share of.
struct TaxBase {
    /// The product's cost price times the quantity, undiscounted, in place of the discounted value.
    bool onCost = false;
    /// The cost price of a product; 0 for one that is not known.
    std::function<double(const QString& productCode)> costPrice;
};

/// How the document total is made of its parts.
enum class TotalOrder {
    /// Items and tax are rounded to cents, as the document shows them, before they are added: a document window.
    PartsFirst,
    /// Items and tax are added before the total is rounded: an invoice of the billing run.
    SumFirst,
};

struct Totals {
    Money itemTotal;
    Money salesTax;
    Money freight;
    Money total;
};

/// The discounted value of a line, before tax.
double NetValue(const DocumentLine& line);
/// The line's value with its tax, unrounded, as the line dialog shows it.
double LineValueWithTax(const DocumentLine& line, const TaxBase& taxBase = {});

/// Sums the lines in double precision; items and tax are rounded to cents only at the end. The stored line values
/// take no part.
Totals TotalLines(std::span<const DocumentLine> lines, Money freight, const TaxBase& taxBase = {},
                  TotalOrder order = TotalOrder::PartsFirst);

/// Whether the totals of the lines with the freight are amounts that money holds, so that they can be shown and kept.
bool TotalsCanBeHeld(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase = {});
/// Throws, and so refuses the write that would store them, when the totals of the lines cannot be held.
void RequireTotalsHeld(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase = {});

/// A number as money with two decimals, halves away from zero, as "0.00" shows it.
Money Cents(double amount);

}
