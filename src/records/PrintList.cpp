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
