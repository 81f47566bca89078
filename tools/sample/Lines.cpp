/*
 * Writes one line of a document to whichever table the caller names, using a single set of field
 * positions for them all.
 */
#include "sample/Lines.h"

#include "foundation/Tables.h"

namespace vm::sample {

// The table must have its fields at the positions of LineItems. The caller numbers the lines, and
// the tax rate is the same for every one.
void AddLine(Office& office, const QString& table, int documentNo, int lineNo, const Line& line)
{
    office.data.Insert(table, {{LineItems::DocumentNo, documentNo},
                               {LineItems::LineNo, lineNo},
                               {LineItems::ProductCode, line.product.code},
                               {LineItems::Description, line.product.description},
                               {LineItems::Quantity, line.quantity},
                               {LineItems::UnitPrice, line.unitPrice},
                               {LineItems::DiscountRate, line.discountPercent},
                               {LineItems::TaxRate, TaxPercent},
                               {LineItems::LineValue, line.Gross()}});
}

}
