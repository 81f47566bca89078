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

/// The columns to print, in the order in which they are shown, with their cells.
struct Chosen {
    QList<int> columns;
    TableRow cells;
};

/// Where the columns are wider than the page, the text columns that the grid fitted to their rows wrap to give the
/// others room; only a column that finds none even so is left out, with those after it. A width that the user gave a
/// column is kept.
Chosen ColumnsThatFit(const Grid& grid, int room)
{
    Chosen chosen;
    std::vector<int> narrowest;
    int least = 0;
    int wanted = 0;
    for (const int index : grid.ShownColumns()) {
        const int width = std::min(TwipsOf(grid.columnWidth(index)), room);
        if (width < NarrowestColumn)
            continue;
        const GridColumn& column = grid.Columns()[index];
        const bool wraps = column.kind == ValueKind::Text && grid.IsFitted(index);
        const int narrowestWidth = wraps ? std::min(width, NarrowestWrapped) : width;
        if (least + narrowestWidth > room && !chosen.columns.isEmpty())
            break;
        least += narrowestWidth;
        wanted += width;
        narrowest.push_back(narrowestWidth);
        chosen.columns += index;
        chosen.cells.push_back({column.caption, width, false, column.alignment, column.kind});
    }
    // The widest of them give way first, down to one width for all that give, so that short texts keep their lines.
    int over = wanted - room;
    while (over > 0) {
        int widest = 0;
        int next = 0;
        int count = 0;
        for (size_t cell = 0; cell < chosen.cells.size(); ++cell) {
            const int width = chosen.cells[cell].width;
            if (width <= narrowest[cell])
                continue;
            if (width > widest) {
                next = std::max(next, widest);
                widest = width;
                count = 1;
            } else if (width == widest) {
                ++count;
            } else {
                next = std::max(next, width);
            }
        }
        if (count == 0)
            break;
        // Down to the next width, to the narrowest that one of them may take, or by what is over.
        int step = widest - next;
        for (size_t cell = 0; cell < chosen.cells.size(); ++cell) {
            if (chosen.cells[cell].width == widest)
                step = std::min(step, widest - narrowest[cell]);
        }
        step = std::max(1, std::min(step, (over + count - 1) / count));
        for (size_t cell = 0; cell < chosen.cells.size() && over > 0; ++cell) {
            if (chosen.cells[cell].width == widest) {
                chosen.cells[cell].width -= step;
                over -= step;
            }
        }
    }
    return chosen;
}

/// Whether a column prints its values whole, and so is fitted to the widest of them.
bool IsKeptWhole(const Grid& grid, int column)
{
    return grid.IsFitted(column) && grid.Columns()[column].kind != ValueKind::Text;
}

/// A column of figures or moments whose width the grid fitted to its rows takes the width of its widest value as it
/// prints; the fitted text columns give way to it, down to half their width. A width that the user gave a column is
/// kept, and a figure fits it in a smaller type (`PagePrinter`). False when the user cancelled.
bool FitFigures(TableRow& cells, const Grid& grid, const QList<int>& columns, const PrintList::Rows& rows, int room,
                Progress& progress)
{
    constexpr int Padding = 2 * 50 + 20;
    std::vector<int> widest(columns.size(), 0);
    std::vector<qsizetype> measured;
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        if (IsKeptWhole(grid, columns[cell]))
            measured.push_back(cell);
    }
    if (measured.empty())
        return true;
    const QFontMetricsF metrics(PageFont(9));
    const auto measure = [&](const auto& records) {
        for (const Record& record : records) {
            for (const qsizetype cell : measured) {
                const QString text = grid.Columns()[columns[cell]].TextOf(record[columns[cell] + 1]);
                if (!text.isEmpty())
                    widest[cell] = std::max(widest[cell], qCeil(metrics.horizontalAdvance(text)) + Padding);
            }
            if (!progress.Advance())
                return false;
        }
        return true;
    };
    if (!std::visit(measure, rows))
        return false;

    const auto gives = [&](qsizetype cell) {
        return grid.IsFitted(columns[cell]) && grid.Columns()[columns[cell]].kind == ValueKind::Text;
    };
    int wanted = 0;
    int spare = 0;
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        if (IsKeptWhole(grid, columns[cell]))
            wanted += std::max(0, widest[cell] - cells[cell].width);
        else if (gives(cell))
            spare += cells[cell].width / 2;
    }
    int total = 0;
    for (const Cell& cell : cells)
        total += cell.width;
    // The room that the page has beyond the columns, and what the others give, go to the figures that lack it.
    const int given = std::min(wanted, std::max(0, room - total) + spare);
    if (given <= 0)
        return true;
    const int taken = std::max(0, given - std::max(0, room - total));
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        const int lacking = std::max(0, widest[cell] - cells[cell].width);
        if (IsKeptWhole(grid, columns[cell]))
            cells[cell].width += static_cast<int>(qint64{given} * lacking / wanted);
        else if (gives(cell) && spare > 0)
            cells[cell].width -= static_cast<int>(qint64{taken} * (cells[cell].width / 2) / spare);
    }
    return true;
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
    Chosen chosen = ColumnsThatFit(grid, room);
    const QList<int>& columns = chosen.columns;
    TableRow& cells = chosen.cells;

    // The rows are read to fit the figures where a column needs it, then to count the pages, then to print them.
    const bool fits = std::ranges::any_of(columns, [&](int column) { return IsKeptWhole(grid, column); });
    Progress progress(MessageText(Msg::PrintingList), (fits ? 3 : 2) * rowCount);
    if (!FitFigures(cells, grid, columns, rows, room, progress))
        return false;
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
