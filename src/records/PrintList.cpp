#include "records/PrintList.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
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

/// A column that may print, with the widths that it would take and that it needs.
struct Candidate {
    int index = 0;
    int width = 0;
    int least = 0;
};

/// Whether a column prints its values whole, and so is fitted to the widest of them.
bool IsKeptWhole(const Grid& grid, int column)
{
    return grid.IsFitted(column) && grid.Columns()[column].kind != ValueKind::Text;
}

/// The shown columns wide enough to print, in the order in which they are shown, at the width that the grid gives them.
std::vector<Candidate> Candidates(const Grid& grid, int room)
{
    std::vector<Candidate> candidates;
    for (const int index : grid.ShownColumns()) {
        const int width = std::min(TwipsOf(grid.columnWidth(index)), room);
        if (width >= NarrowestColumn)
            candidates.push_back({index, width, width});
    }
    return candidates;
}

/// For each candidate that is kept whole, the width of its widest printed value; 0 for the others. None when the user
/// cancelled.
std::optional<std::vector<int>> WidestValues(const Grid& grid, const std::vector<Candidate>& candidates,
                                             const PrintList::Rows& rows, Progress& progress)
{
    std::vector<int> widest(candidates.size(), 0);
    std::vector<size_t> measured;
    for (size_t cell = 0; cell < candidates.size(); ++cell) {
        if (IsKeptWhole(grid, candidates[cell].index))
            measured.push_back(cell);
    }
    if (measured.empty())
        return widest;
    const QFontMetricsF metrics(PageFont(9));
    const auto measure = [&](const auto& records) {
        for (const Record& record : records) {
            for (const size_t cell : measured) {
                const int index = candidates[cell].index;
                const QString text = grid.Columns()[index].TextOf(record[index + 1]);
                if (!text.isEmpty())
                    widest[cell] = std::max(widest[cell], qCeil(metrics.horizontalAdvance(text)) + CellPadding);
            }
            if (!progress.Advance())
                return false;
        }
        return true;
    };
    if (!std::visit(measure, rows))
        return std::nullopt;
    return widest;
}

/// Lets the widest of the columns give way first, each down to the least that it needs, until they take no more than
/// `room` or none can give more; so short texts keep their lines.
void Narrow(std::vector<Candidate>& columns, int room)
{
    int over = -room;
    for (const Candidate& column : columns)
        over += column.width;
    while (over > 0) {
        int widest = 0;
        int next = 0;
        int count = 0;
        for (const Candidate& column : columns) {
            if (column.width <= column.least)
                continue;
            if (column.width > widest) {
                next = std::max(next, widest);
                widest = column.width;
                count = 1;
            } else if (column.width == widest) {
                ++count;
            } else {
                next = std::max(next, column.width);
            }
        }
        if (count == 0)
            return;
        // Down to the next width, to the least that one of them needs, or by what is over.
        int step = widest - next;
        for (const Candidate& column : columns) {
            if (column.width == widest)
                step = std::min(step, widest - column.least);
        }
        step = std::max(1, std::min(step, (over + count - 1) / count));
        for (Candidate& column : columns) {
            if (column.width == widest && over > 0) {
                column.width -= step;
                over -= step;
            }
        }
    }
}

/// The columns to print and their widths. A column of figures or moments whose width the grid fitted to its rows takes
/// the width of its widest value; where the columns are wider than the page, such a column gives way down to that, and
/// a text column that the grid fitted wraps, down to an inch. Only a column that finds no room even so is left out,
/// with those after it. A width that the user gave a column is kept, and a figure fits it in a smaller type
/// (`PagePrinter`).
std::vector<Candidate> ColumnsThatFit(const Grid& grid, std::vector<Candidate> candidates,
                                      const std::vector<int>& widest, int room)
{
    const QFontMetricsF headingMetrics(PageFont(9, true));
    std::vector<Candidate> chosen;
    int least = 0;
    for (size_t cell = 0; cell < candidates.size(); ++cell) {
        Candidate column = candidates[cell];
        if (IsKeptWhole(grid, column.index)) {
            double word = 0;
            for (const QString& part : grid.Columns()[column.index].caption.split(' ', Qt::SkipEmptyParts))
                word = std::max(word, headingMetrics.horizontalAdvance(part));
            const int needed = std::max({widest[cell], qCeil(word) + CellPadding, NarrowestColumn});
            column.width = std::min(std::max(column.width, widest[cell]), room);
            column.least = std::min(column.width, needed);
        } else if (grid.IsFitted(column.index)) {
            column.least = std::min(column.width, NarrowestWrapped);
        }
        if (least + column.least > room && !chosen.empty())
            break;
        least += column.least;
        chosen.push_back(column);
    }
    Narrow(chosen, room);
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
    std::vector<Candidate> candidates = Candidates(grid, room);

    // The rows are read to find the widest values where a column needs them, then to count the pages, then to print.
    const bool measures =
        std::ranges::any_of(candidates, [&](const Candidate& c) { return IsKeptWhole(grid, c.index); });
    Progress progress(MessageText(Msg::PrintingList), (measures ? 3 : 2) * rowCount);
    const auto widest = WidestValues(grid, candidates, rows, progress);
    if (!widest)
        return false;
    QList<int> columns;
    TableRow cells;
    for (const Candidate& chosen : ColumnsThatFit(grid, std::move(candidates), *widest, room)) {
        const GridColumn& column = grid.Columns()[chosen.index];
        columns += chosen.index;
        cells.push_back({column.caption, chosen.width, false, column.alignment, column.kind});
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
