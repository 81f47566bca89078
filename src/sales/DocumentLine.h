#pragma once

#include <QString>

namespace vm::sales {

/// One line of a quotation, sales order, purchase order or invoice, in the order of the detail tables' fields.
struct DocumentLine {
    /// The document that the line was read from; a save writes the document's current number instead.
    QString documentNo;
    int lineNo = 0;
    QString productCode;
    QString description;
    double quantity = 0;
    double unitPrice = 0;
    double discountRate = 0;
    double taxRate = 0;
    /// As the line dialog computed it, with tax; shown and stored, never summed.
    double lineValue = 0;
};

}
