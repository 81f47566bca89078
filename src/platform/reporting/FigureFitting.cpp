#include "platform/printing/ColumnFitting.h"
#include "platform/printing/PrintJob.h"
#include "platform/reporting/SetBand.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <numeric>
#include <vector>

// A report's list gives each column of figures the room of its widest figure, so that no figure breaks across lines.
namespace vm::inline reporting {
namespace {

/// The width of the block's widest line as it would stand unbroken: the advances of the glyphs that the document
/// laid out, with those of the lines that wrapping made added up, and the blanks that they broke at.
double UnbrokenWidth(const QTextBlock& block)
{
    const QString text = block.text();
    const QTextLayout& layout = *block.layout();
    double widest = 0;
    double line = 0;
    for (int number = 0; number < layout.lineCount(); ++number) {
        const QTextLine laid = layout.lineAt(number);
        for (const QGlyphRun& run : laid.glyphRuns()) {
            for (const QPointF advance :
                 run.rawFont().advancesForGlyphIndexes(run.glyphIndexes(), QRawFont::UseDesignMetrics))
                line += advance.x();
        }
        const int end = laid.textStart() + laid.textLength();
        if (end >= text.size() || text[end - 1] == QChar::LineSeparator) {
            widest = std::max(widest, std::exchange(line, 0));
            continue;
        }
        // The blanks at which the line broke, which it draws no glyph for.
        int blanks = end;
        while (blanks > laid.textStart() && text[blanks - 1].isSpace())
            --blanks;
        line += laid.cursorToX(end) - laid.cursorToX(blanks);
    }
    return std::max(widest, line);
}

}

QList<double> BandSetter::FitFigures(const QStringList& samples, const QList<double>& columns) const
{
    // A little more than the figure's own width, so that rounding in the layout cannot break it after all.
    constexpr double Slack = TwipsPerPoint;
    constexpr double KeptPart = 1.0 / 3;
    const qsizetype count = columns.size();
    const double whole = std::accumulate(columns.begin(), columns.end(), 0.0);
    if (count == 0 || whole <= 0)
        return columns;
    std::vector<double> lacking(count, 0);
    std::vector<bool> holdsFigures(count, false);
    for (const QString& sample : samples) {
        const SetBand band(sample, columns, m_style, m_width, false);
        const QTextDocument& document = *band.Document();
        auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
        if (!table || table->columns() != count)
            continue;
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < count; ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.column() != column || cell.columnSpan() != 1)
                    continue;
                const int end = cell.lastCursorPosition().position();
                for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.position() <= end;
                     block = block.next()) {
                    if (!std::ranges::any_of(block.text(), [](QChar c) { return c.isDigit(); }))
                        continue;
                    holdsFigures[column] = true;
                    const double room = document.documentLayout()->blockBoundingRect(block).width();
                    lacking[column] = std::max(lacking[column], UnbrokenWidth(block) + Slack - room);
                }
            }
        }
    }
    // The page's one fitting: the figures take what they lack, from the widest of the other columns first.
    if (std::ranges::none_of(lacking, [](double lacks) { return lacks > 0; }))
        return columns;
    std::vector<ColumnNeed> needs;
    for (qsizetype column = 0; column < count; ++column) {
        const int width = qRound(m_width * columns[column] / whole);
        if (holdsFigures[column])
            needs.push_back(
                {.kind = ValueKind::Figure, .width = width, .whole = width + std::max(0, qCeil(lacking[column]))});
        else
            needs.push_back({.width = width, .least = qCeil(width * KeptPart)});
    }
    QList<double> widths;
    for (const int width : FitColumns(needs, m_width))
        widths << width;
    return widths;
}

}
