/*
 * Prints the rows of a code table under the application's name, a heading and the field names. One
 * TableRow serves the whole list: FieldNameRow sets its widths once, and each record then replaces
 * just the texts, which keeps the columns aligned.
 */
#include "records/CodePrinting.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Global.h"
#include "platform/printing/PagePrinter.h"

#include <numeric>

namespace vm::records {
namespace {

/// The description's column is as wide as its longest text and every other as the longest code, all narrowed alike
/// when they would run off the page.
TableRow FieldNameRow(const std::vector<FieldInfo>& fields, const QFont& font, int room)
{
    TableRow row;
    for (int position = 1; position <= std::ssize(fields); ++position) {
        // Sizes come from the first two fields, the code and the description; the size of any
        // later field is not used. At least one character is measured, so that the total divided
        // by below is not zero.
        const int size = fields[position == CodeTables::Description ? 1 : 0].size;
        row.push_back(
            {fields[position - 1].name, QFontMetrics(font).horizontalAdvance(QString(std::max(size, 1), 'x'))});
    }
    const int total =
        std::accumulate(row.begin(), row.end(), 0, [](int sum, const Cell& cell) { return sum + cell.width; });
    // Widths of 100, 300 and 200 in a room of 300 become 50, 150 and 100. If the total fits, it is
    // multiplied and divided by itself and the widths stay. The product is taken in 64 bits so
    // that it cannot overflow.
    for (Cell& cell : row)
        cell.width = static_cast<int>(qint64{cell.width} * std::min(total, room) / total);
    return row;
}

}

void PrintCodeTable(const QString& table, const QString& heading)
{
    const RecordSet codes = DataDb().Select(table);
    const PageSetup setup{.title = heading, .margins = {720, 720, 720, 720}};
    PagePrinter printer(setup);

    QFont titleFont = PageFont(8);
    titleFont.setItalic(true);
    printer.SetFont(titleFont);
    printer.PrintParagraph(Global.ApplicationName);
    printer.SetFont(PageFont(12, true));
    printer.PrintParagraph(heading.toUpper() + '\n');

    const QFont nameFont = PageFont(9, true);
    TableRow row = FieldNameRow(codes.Fields(), nameFont, setup.Body().width());
    printer.SetFont(nameFont);
    printer.PrintRow(row);
    printer.PrintRule();
    printer.MoveDown(QFontMetrics(nameFont).lineSpacing());

    printer.SetFont(PageFont(9));
    for (const Record& code : codes) {
        // Record positions count from 1, the cells from 0.
        for (int position = 1; position <= std::ssize(row); ++position)
            row[position - 1].text = code[position].Text();
        printer.PrintRow(row);
    }
    printer.Finish();
}

}
