#include "records/PrintList.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/printing/ColumnFitting.h"
#include "platform/printing/TextWidth.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/Progress.h"
#include "records/MessageNumbers.h"

#include <QLineEdit>

namespace vm::records {
namespace {

constexpr int NarrowestColumn = 101;
constexpr int HeadingGap = 200;
constexpr QRect WatermarkPlace(1440, 4320, 7200, 2520);

/// A text column whose width the grid fitted to its rows wraps, down to this width, to give the others room.
constexpr int NarrowestWrapped = 1440;
/// Around a cell's text.
constexpr int CellPadding = 2 * 50 + 20;

/// A column that may print, at the width that the grid gives it.
struct Candidate {
    int index = 0;
    int width = 0;
};

/// The shown columns wide enough to print, in the order in which they are shown, at the width that the grid gives them.
std::vector<Candidate> Candidates(const Grid& grid, int room)
{
    std::vector<Candidate> candidates;
    for (const int index : grid.ShownColumns()) {
        const int width = std::min(TwipsOf(grid.columnWidth(index)), room);
        if (width >= NarrowestColumn)
            candidates.push_back({index, width});
    }
    return candidates;
}

/// How wide a column's values print: the widest on one line, and the widest part that never breaks.
struct Measure {
    double whole = 0;
    double parts = 0;
};

/// The parts of a value that are never broken, as the page breaks them: a moment's date and time, the words of a text
/// or a code between blanks and hyphens.
void MeasureParts(const QString& text, ValueKind kind, const TextWidth& metrics, Measure& measure)
{
    if (kind == ValueKind::Figure)
        return;
    if (kind == ValueKind::Moment) {
        const qsizetype colon = text.indexOf(u':');
        const qsizetype joint = colon < 0 ? -1 : text.lastIndexOf(u' ', colon);
        for (const QString& part :
             {joint < 0 ? text : text.first(joint), joint < 0 ? QString() : text.sliced(joint + 1)})
            measure.parts = std::max(measure.parts, metrics(part));
        return;
    }
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const bool ends = at == text.size() || text[at] == u' ' ||
                          (text[at] == u'-' && at > start && at + 1 < text.size() && text[at + 1] != u' ');
        if (!ends)
            continue;
        const qsizetype end = at < text.size() && text[at] == u'-' ? at + 1 : at;
        if (end > start)
            measure.parts = std::max(measure.parts, metrics(QStringView(text).sliced(start, end - start)));
        start = at + 1;
    }
}

/// For each candidate, the widths of its printed values. None when the user cancelled.
std::optional<std::vector<Measure>> MeasureValues(const Grid& grid, const std::vector<Candidate>& candidates,
                                                  const PrintList::Rows& rows, Progress& progress)
{
    std::vector<Measure> measures(candidates.size());
    const TextWidth& metrics = TextWidthOf(PageFont(9));
    const auto measure = [&](const auto& records) {
        for (const Record& record : records) {
            for (size_t cell = 0; cell < candidates.size(); ++cell) {
                const GridColumn& column = grid.Columns()[candidates[cell].index];
                const QString text = column.TextOf(record[candidates[cell].index + 1]);
                if (text.isEmpty())
                    continue;
                Measure& widths = measures[cell];
                const double whole = metrics(text);
                widths.whole = std::max(widths.whole, whole);
                // No part is wider than the whole.
                if (whole > widths.parts)
                    MeasureParts(text, column.kind, metrics, widths);
            }
            if (!progress.Advance())
                return false;
        }
        return true;
    };
    if (!std::visit(measure, rows))
        return std::nullopt;
    return measures;
}

/// What each candidate asks of the page. A column of the grid's own width prints its values as their kind asks, its
/// heading's words whole; a text column wraps down to an inch to give the others room. A width that the user gave a
/// column is kept.
std::vector<ColumnNeed> NeedsOf(const Grid& grid, const std::vector<Candidate>& candidates,
                                const std::vector<Measure>& measures)
{
    const QFontMetricsF headingMetrics(PageFont(9, true));
    std::vector<ColumnNeed> needs;
    for (size_t cell = 0; cell < candidates.size(); ++cell) {
        const int index = candidates[cell].index;
        const GridColumn& column = grid.Columns()[index];
        double word = 0;
        for (const QString& part : column.caption.split(' ', Qt::SkipEmptyParts))
            word = std::max(word, headingMetrics.horizontalAdvance(part));
        const int heading = qCeil(headingMetrics.horizontalAdvance(column.caption)) + CellPadding;
        const int headingWord = qCeil(word) + CellPadding;
        const Measure& measure = measures[cell];
        needs.push_back({.kind = column.kind,
                         .width = candidates[cell].width,
                         .isGiven = !grid.IsFitted(index),
                         .whole = std::max({qCeil(measure.whole) + CellPadding,
                                            column.kind == ValueKind::Text ? heading : headingWord, NarrowestColumn}),
                         .parts = std::max(qCeil(measure.parts) + CellPadding, headingWord),
                         .least = NarrowestWrapped,
                         .padding = CellPadding});
    }
    return needs;
}

/// The columns to print and their widths, fitted as one page (`FitColumns`). Only a column that finds no room even so
/// is left out, with those after it: one whose figure, moment or code cannot stand whole, or whose text cannot wrap,
/// beside the least of those before it.
std::vector<std::pair<int, int>> ColumnsThatFit(const std::vector<Candidate>& candidates,
                                                const std::vector<ColumnNeed>& needs, int room)
{
    int least = 0;
    size_t count = 0;
    for (; count < needs.size(); ++count) {
        const ColumnNeed& need = needs[count];
        const int needed = need.kind != ValueKind::Text && !need.isGiven ? need.whole : LeastWidth(need);
        if (least + needed > room && count > 0)
            break;
        least += needed;
    }
    const std::vector<int> widths = FitColumns(std::span(needs).first(count), room);
    std::vector<std::pair<int, int>> chosen;
    for (size_t cell = 0; cell < count; ++cell)
        chosen.emplace_back(candidates[cell].index, std::min(widths[cell], room));
    return chosen;
}

QImage Watermark()
{
    const auto row = DefinitionsDb().Find(Pictures::Table, {"Watermark", "Watermark"});
    const QString file = row.value_or(Record())[Pictures::PictureFile].Text();
    return file.isEmpty() ? QImage() : QImage(PictureFile(file));
}

QLineEdit* ShownText(const QString& name, const QString& text)
{
    auto* box = Named(new QLineEdit(text), name, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    TintLocked(*box);
    return box;
}

}

PrintList::PrintList(const Grid& grid, FormArgs args)
    : Window(
          {.name = "PrintList", .caption = "Print Record List", .icon = "document-print", .size = Twips{6600, 3000}}),
      m_grid(grid), m_args(std::move(args)), m_orientation(Named(new QComboBox, "PageOrientation", "Orientation")),
      m_borders(Named(new QComboBox, "TableBorders", "Borders")),
      m_heading(Named(new QLineEdit(m_args.reportHeading), "ReportHeading", "Heading"))
{
    m_orientation->addItems(OptionList("PageOrientation"));
    m_borders->addItems(OptionList("TableBorders"));
    // clang-format off
    Lay(Column{
        Form{Labelled("Table Name", ShownText("TableName", m_args.tableName), "TableName"),
             Labelled("No Records Listed:", ShownText("RecordCount", QString::number(m_args.recordCount)), "RecordCount"),
             Labelled("Page Orientation:", m_orientation, "Orientation"),
             Labelled("Table Borders:", m_borders, "Borders"),
             Labelled("Report Heading:", m_heading, "Heading")},
        Commands{Command({.name = "Printf", .tag = "Print", .caption = "&Print", .isDefault = true}, [this] { Print(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
}

void PrintList::Print()
{
    QFont footerFont = PageFont(9);
    footerFont.setItalic(true);
    const PageSetup setup{
        .title = m_heading->text(),
        .sheet = {m_orientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait},
        .margins = RunningLineMargins,
        .borders = static_cast<TableBorder>(m_borders->currentIndex()),
        .header = {.centre = m_heading->text().toUpper(),
                   .right = "Page ",
                   .numbered = true,
                   .font = PageFont(11, true)},
        .footer = {ShortDate(Today()), Global.ApplicationName, StaffName(Global.CurrentUserId), false, footerFont},
        .watermark = Watermark(),
        .watermarkPlace = WatermarkPlace};
    TryPrinting([&] {
        if (PrintRows(setup, m_grid, m_args.rows, m_args.recordCount, m_args.introduction))
            accept();
    });
}

void PrintListRecords(const TableGrid& grid, const QString& caption)
{
    if (const auto& records = grid.Records())
        PrintList(grid, {caption, records->Count(), caption, *records}).ShowModal();
}

bool PrintRows(const PageSetup& setup, const Grid& grid, const PrintList::Rows& rows, qsizetype rowCount,
               const QStringList& introduction)
{
    // Before any pass over the rows, each of which may be long.
    RequirePrinter();
    const BusyPointer busy;
    const int room = setup.Body().width();
    const std::vector<Candidate> candidates = Candidates(grid, room);

    // The rows are read to measure their values, then to count the pages, then to print.
    Progress progress(MessageText(Msg::PrintingList), 3 * rowCount);
    const auto measures = MeasureValues(grid, candidates, rows, progress);
    if (!measures)
        return false;
    QList<int> columns;
    TableRow cells;
    for (const auto& [index, width] : ColumnsThatFit(candidates, NeedsOf(grid, candidates, *measures), room)) {
        const GridColumn& column = grid.Columns()[index];
        columns += index;
        cells.push_back({column.caption, width, false, column.alignment, column.kind});
    }
    return PrintCountingPages(setup, [&](PagePrinter& printer) {
        printer.SetFont(PageFont(9));
        for (const QString& line : introduction)
            printer.PrintParagraph(line);
        printer.SetFont(PageFont(9, true));
        TableRow headings = cells;
        for (Cell& heading : headings)
            heading.kind = ValueKind::Text;
        printer.PrintHeadings(headings, HeadingGap);
        printer.SetFont(PageFont(9));
        const auto printAll = [&](const auto& records) {
            TableRow row = cells;
            for (const Record& record : records) {
                for (qsizetype cell = 0; cell < columns.size(); ++cell)
                    row[cell].text = grid.Columns()[columns[cell]].TextOf(record[columns[cell] + 1]);
                printer.PrintRow(row);
                if (!progress.Advance())
                    return false;
            }
            return true;
        };
        return std::visit(printAll, rows);
    });
}

}
