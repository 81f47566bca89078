/*
 * Prices one document line; Net stays unrounded, and Gross adds the tax and rounds to cents.
 */
#pragma once

#include "sample/Office.h"

namespace vm::sample {

struct Line {
    const Product& product;
    int quantity = 1;
    Money unitPrice;
    int discountPercent = 0;

    // Three at 10% off make a factor of 2.7.
    Money Net() const { return unitPrice * (quantity * (100 - discountPercent) / 100.0); }
    Money Gross() const { return (Net() * (1 + TaxPercent / 100)).RoundedToCents(); }
};

/// Writes the line into any table of document lines.
void AddLine(Office& office, const QString& table, int documentNo, int lineNo, const Line& line);

}
