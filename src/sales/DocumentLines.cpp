/*
 * Carries document lines between a detail table, a vector in memory and the texts of a line
 * dialog. LinePosition is the one map of fields for database rows and RecordValues alike, so a
 * change to the table layout has to be made there too. Line numbers follow the order of the
 * vector: SaveDocumentLines and MoveLine both count them afresh from 1.
 */
#include "sales/DocumentLines.h"

#include "platform/values/Numbers.h"

namespace vm::sales {
namespace {

// The detail tables share one layout.
enum LinePosition { Document = 1, LineNo, ProductCode, Description, Quantity, UnitPrice, Discount, Tax, Value };

}

std::vector<DocumentLine> LoadDocumentLines(const Database& database, const QString& detailTable, qint64 number)
{
    // The field that links a line to its document is found by position, so the detail tables may
    // each name it differently.
    const QString keyField = database.Table(detailTable).Field(Document).name;
    std::vector<DocumentLine> lines;
    for (const Record& row :
         database.SelectAll("SELECT * FROM [" + detailTable + "] WHERE [" + keyField + "] = ? ORDER BY LineNo",
                            {number}, Reach::AllRows)) {
        lines.push_back({.documentNo = row[Document].Text(),
                         .lineNo = static_cast<int>(row[LineNo].Integer()),
                         .productCode = row[ProductCode].Text(),
                         .description = row[Description].Text(),
                         .quantity = row[Quantity].Number(),
                         .unitPrice = row[UnitPrice].Number(),
                         .discountRate = row[Discount].Number(),
                         .taxRate = row[Tax].Number(),
                         .lineValue = row[Value].Number()});
    }
    return lines;
}

void SaveDocumentLines(Database& database, const QString& detailTable, qint64 number,
                       std::span<const DocumentLine> lines)
{
    const QString keyField = database.Table(detailTable).Field(Document).name;
    // The old lines go and the new ones come in one transaction, so a failed insert does not cost
    // the document its lines. An empty span removes them all.
    database.Transact([&] {
        database.Execute("DELETE FROM [" + detailTable + "] WHERE [" + keyField + "] = ?", {number}, Reach::AllRows);
        int lineNo = 0;
        for (const DocumentLine& line : lines) {
            // The number comes from the place in the span, not from the line: lines numbered 2 and
            // 5 are stored as 1 and 2.
            database.Insert(detailTable, {{Document, number},
                                          {LineNo, ++lineNo},
                                          {ProductCode, line.productCode},
                                          {Description, line.description},
                                          {Quantity, line.quantity},
                                          {UnitPrice, line.unitPrice},
                                          {Discount, line.discountRate},
                                          {Tax, line.taxRate},
                                          {Value, line.lineValue}});
        }
    });
}

void MoveLine(std::vector<DocumentLine>& lines, int from, int to)
{
    const int count = static_cast<int>(lines.size());
    // An index out of range, such as -1, leaves the list unchanged.
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    DocumentLine moved = std::move(lines[from]);
    lines.erase(lines.begin() + from);
    // The target is the final place, counted after the removal: moving A in A, B, C, D from 0 to 2
    // gives B, C, A, D.
    lines.insert(lines.begin() + to, std::move(moved));
    for (int i = 0; i < count; ++i)
        lines[i].lineNo = i + 1;
}

DocumentLine LineFromTexts(const RecordValues& values, DocumentLine line)
{
    // A text that does not parse keeps the value that the line came in with, so a mistyped price
    // does not become 0.
    const auto number = [&](int position, double& field) {
        if (const auto parsed = ParseNumber(values[position].trimmed()))
            field = *parsed;
    };
    // These texts replace the old ones even when empty, unlike the numbers below.
    line.documentNo = values[Document];
    line.lineNo = static_cast<int>(LeadingInteger(values[LineNo]));
    line.productCode = values[ProductCode];
    line.description = values[Description];
    number(Quantity, line.quantity);
    number(UnitPrice, line.unitPrice);
    number(Discount, line.discountRate);
    number(Tax, line.taxRate);
    number(Value, line.lineValue);
    return line;
}

RecordValues TextsOfLine(const DocumentLine& line)
{
    RecordValues values;
    values[Document] = line.documentNo;
    values[LineNo] = QString::number(line.lineNo);
    values[ProductCode] = line.productCode;
    values[Description] = line.description;
    values[Quantity] = NumberText(line.quantity);
    // The line dialog shows the amounts with their cents, and gives back those left alone with all their digits.
    values[UnitPrice] = NumberText(line.unitPrice);
    values[Discount] = NumberText(line.discountRate);
    values[Tax] = NumberText(line.taxRate);
    // The line value is passed on as stored, not worked out again from quantity and price.
    values[Value] = NumberText(line.lineValue);
    return values;
}

}
