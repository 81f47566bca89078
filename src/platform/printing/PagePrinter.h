#pragma once

#include "platform/printing/PrintJob.h"
#include "platform/values/Numbers.h"

#include <QImage>

#include <optional>
#include <vector>

class QTextDocument;

namespace vm::inline printing {

/// The numbers are the positions in the option list "TableBorders".
enum class TableBorder {
    None,
    Top,
    Bottom,
    TopAndBottom,
    Box,
    Columns,
    ColumnsTopAndBottom,
    All,
    BoxAndRows,
    BoxAndColumns,
};

/// A page's header or footer. Its texts print as they stand.
struct RunningLine {
    QString left;
    QString centre;
    QString right;
    /// Puts the page number after the right text, and "of" the count of pages when they are counted.
    bool numbered = false;
    QFont font = PageFont(9);
};

/// The margins of a printout with a header and a footer: room for them above and below the text, and narrow sides,
/// so that such printouts put their running lines in the same places.
inline constexpr QMargins RunningLineMargins{720, 1200, 720, 1080};

/// All measures are in twips.
struct PageSetup {
    /// The job's name in the print queue.
    QString title;
    Sheet sheet;
    QMargins margins{1080, 1440, 1080, 1440};
    TableBorder borders = TableBorder::None;
    RunningLine header;
    RunningLine footer;
    /// Lies faintly under the text of every page, in `watermarkPlace`, which counts from the margins' top left corner.
    QImage watermark;
    QRect watermarkPlace;

    QRect Body() const { return QRect(QPoint(), sheet.Twips()).marginsRemoved(margins); }
};

struct Cell {
    QString text;
    int width = 0;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    /// A figure prints on one line, in a smaller type where it is too wide, and as marks where even that does not fit;
    /// a moment breaks only between its date and its time; text wraps between its words, at blanks and hyphens, in a
    /// smaller type first where a word is too wide, and never prints as marks; a code takes a smaller type to stand
    /// whole before it wraps as text.
    ValueKind kind = ValueKind::Text;
};

using TableRow = std::vector<Cell>;

/// Prints a document from top to bottom on the current printer, breaking pages as it goes and keeping none of them.
/// Failures throw `PrintError`; see `TryPrinting`. Nothing is printed without `Finish`.
class PagePrinter {
public:
    explicit PagePrinter(PageSetup setup);
    /// Paints nothing and only counts the pages.
    struct Counting {};
    PagePrinter(PageSetup setup, Counting);
    PagePrinter(PageSetup setup, int pageCount);
    ~PagePrinter();

    /// The font of what follows; see `PageFont`.
    void SetFont(const QFont& font) { m_font = font; }
    void MoveDown(int twips) { m_y += twips; }
    void PrintParagraph(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
    /// A line from margin to margin.
    void PrintRule();
    /// Cells wrap. A row moves to the next page as a whole, unless it is taller than a page.
    void PrintRow(const TableRow& row);
    /// Prints the row now and at the top of every later page, with `gap` above and below it.
    void PrintHeadings(const TableRow& row, int gap);
    /// Prints the document on pages of its own.
    void PrintRichText(const QTextDocument& document);
    void Finish();
    int Pages() const { return m_page; }

private:
    struct Headings {
        TableRow row;
        QFont font;
        int gap = 0;
    };
    class LaidRow;

    PagePrinter(PageSetup setup, std::optional<int> pageCount, bool counting);
    QPainter& Painter() { return m_job ? m_job->Painter() : m_idle; }
    void BeginPage();
    void BreakPage();
    void PaintRunningLine(const RunningLine& line, const QRect& place, Qt::Alignment vertical);
    void PaintHeadings();
    void Flow(LaidRow& row, bool bordered);
    void PaintPart(LaidRow& row, int room, bool bordered);
    void EndTable();
    int Room() const { return m_body.top() + m_body.height() - m_y; }

    PageSetup m_setup;
    /// None while the pages are only counted, which `m_idle` then paints.
    std::optional<PrintJob> m_job;
    QPainter m_idle;
    std::optional<int> m_pageCount;
    QRect m_body;
    QFont m_font = PageFont(10);
    std::optional<Headings> m_headings;
    int m_page = 0;
    int m_y = 0;
    /// Where the page's own content starts, below the repeated headings.
    int m_contentTop = 0;
    /// The lower edge of the last row of a table that may still go on.
    std::optional<QLine> m_tableEnd;
};

/// Prints what `print` puts on the pages, numbering them "n of m" where the setup numbers them: it runs once on
/// pages that are only counted, and again on the printer, so that no page need be kept to count them. False when
/// `print` answers false, as when the user cancelled; nothing is printed then.
bool PrintCountingPages(const PageSetup& setup, const std::function<bool(PagePrinter&)>& print);

}
