#pragma once

#include "platform/values/Exact.h"
#include "platform/values/Money.h"
#include "sales/DocumentLine.h"

#include <functional>
#include <optional>
#include <span>

namespace vm::sales {

/// What a line's tax is a share of.
struct TaxBase {
    /// The product's cost price times the quantity, undiscounted, in place of the discounted value.
    bool onCost = false;
    /// The cost price of a product; 0 for one that is not known.
    std::function<double(const QString& productCode)> costPrice;
};

/// The tax base that the setting "Calculate Tax On Cost" chooses, read now, with the products' cost prices. The line
/// dialog takes it for every line; a document's header takes it where its window applies the setting.
TaxBase CurrentTaxBase();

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

/// The amounts of one line, worked exactly from the line's own numbers and not rounded.
struct LineAmounts {
    /// The discounted value before tax, and the tax.
    Exact net;
    Exact tax;
    /// Net and tax together, rounded once to cents: the line dialog's value.
    Money value;
};

/// None when money cannot hold the quantity or an amount of the line.
std::optional<LineAmounts> AmountsOfLine(const DocumentLine& line, const TaxBase& taxBase = {});

/// The value to store with a line that the program makes, such as unit price times quantity: net and tax together,
/// in the ten-thousandths that the line's field keeps and not rounded to cents, showing the cents that the document's
/// total is made of (`Exact::ToMoneyShowingItsCents`). Where money cannot hold it, the plain product, which the totals
/// then refuse.
double LineValueOf(const DocumentLine& line, const TaxBase& taxBase = {});

/// Adds the lines' nets and taxes exactly; items and tax are rounded to cents only at the end, once. The stored line
/// values take no part in the sums, but none may lie beyond what money holds. None when an amount of a line, or a
/// total, is beyond what money holds.
std::optional<Totals> TotalLines(std::span<const DocumentLine> lines, Money freight, const TaxBase& taxBase = {},
                                 TotalOrder order = TotalOrder::PartsFirst);
/// The same with a freight that may be beyond what money holds, as typed.
std::optional<Totals> TotalLines(std::span<const DocumentLine> lines, double freight, const TaxBase& taxBase = {},
                                 TotalOrder order = TotalOrder::PartsFirst);

/// Refuses, by throwing inside the write that would store them, totals that money cannot hold.
[[noreturn]] void RefuseTotalsNotHeld();
/// The one check of a document's totals, or a request's, before they are written: what `totals` holds, or a throw.
template <class Sums>
Sums RequireTotalsHeld(const std::optional<Sums>& totals)
{
    if (!totals)
        RefuseTotalsNotHeld();
    return *totals;
}

/// A number as money with two decimals, halves away from zero, as "0.00" shows it; none beyond what money holds.
std::optional<Money> Cents(double amount);

}
