#include "records/PrintList.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/Progress.h"
#include "records/MessageNumbers.h"

#include <QLineEdit>

namespace vm::records {
namespace {

constexpr int NarrowestColumn = 101;
constexpr int HeadingGap = 200;
constexpr QRect WatermarkPlace(1440, 4320, 7200, 2520);

/// The indexes of the columns to print, in the order in which they are shown.
QList<int> ColumnsThatFit(const Grid& grid, int room)
{
    QList<int> chosen;
    for (const int column : grid.ShownColumns()) {
        const int width = TwipsOf(grid.columnWidth(column));
        if (width < NarrowestColumn)
            continue;
        room -= width;
        if (room < 0 && !chosen.isEmpty())
            break;
        chosen += column;
    }
    return chosen;
}

/// Every row's text of each column that was fitted to the grid's rows, for the widest that it holds.
struct Widest {
    bool allFigures = true;
    int width = 0;
};

/// A column whose width the grid fitted to its rows, and which holds only figures, takes the width of its widest figure
/// as it prints; the other fitted columns give way to it, down to half their width. A width that the user gave a column
/// is kept, and a figure fits it in a smaller type (`PagePrinter`).
void FitFigures(TableRow& cells, const Grid& grid, const QList<int>& columns, const PrintList::Rows& rows, int room)
{
    constexpr int Padding = 2 * 50 + 20;
    std::vector<Widest> widest(columns.size());
    bool anyFitted = false;
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        widest[cell].allFigures = grid.IsFitted(columns[cell]);
        anyFitted |= widest[cell].allFigures;
    }
    if (!anyFitted)
        return;
    const QFontMetricsF metrics(PageFont(9));
    const auto measure = [&](const auto& records) {
        for (const Record& record : records) {
            for (qsizetype cell = 0; cell < columns.size(); ++cell) {
                Widest& column = widest[cell];
                if (!column.allFigures)
                    continue;
                const QString text = grid.Columns()[columns[cell]].TextOf(record[columns[cell] + 1]);
                if (text.isEmpty())
                    continue;
                column.allFigures = IsFigure(text);
                column.width = std::max(column.width, qCeil(metrics.horizontalAdvance(text)) + Padding);
            }
        }
    };
    std::visit(measure, rows);

    int wanted = 0;
    int spare = 0;
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        if (widest[cell].allFigures)
            wanted += std::max(0, widest[cell].width - cells[cell].width);
        else if (grid.IsFitted(columns[cell]))
            spare += cells[cell].width / 2;
    }
    int total = 0;
    for (const Cell& cell : cells)
        total += cell.width;
    // The room that the page has beyond the columns, and what the others give, go to the figures that lack it.
    const int given = std::min(wanted, std::max(0, room - total) + spare);
    if (given <= 0)
        return;
    const int taken = std::max(0, given - std::max(0, room - total));
    for (qsizetype cell = 0; cell < columns.size(); ++cell) {
        const int lacking = std::max(0, widest[cell].width - cells[cell].width);
        if (widest[cell].allFigures)
            cells[cell].width += static_cast<int>(qint64{given} * lacking / wanted);
        else if (grid.IsFitted(columns[cell]) && spare > 0)
            cells[cell].width -= static_cast<int>(qint64{taken} * (cells[cell].width / 2) / spare);
    }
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
    const BusyPointer busy;
    const int room = setup.Body().width();
    const QList<int> columns = ColumnsThatFit(grid, room);
    TableRow cells;
    for (const int index : columns) {
        const GridColumn& column = grid.Columns()[index];
        cells.push_back({column.caption, std::min(TwipsOf(grid.columnWidth(index)), room), false, column.alignment});
    }
    FitFigures(cells, grid, columns, rows, room);

    // The rows are read twice, once to count the pages and once to print them.
    Progress progress(MessageText(Msg::PrintingList), 2 * rowCount);
    return PrintCountingPages(setup, [&](PagePrinter& printer) {
        printer.SetFont(PageFont(9));
        for (const QString& line : introduction)
            printer.PrintParagraph(line);
        printer.SetFont(PageFont(9, true));
        printer.PrintHeadings(cells, HeadingGap);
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
