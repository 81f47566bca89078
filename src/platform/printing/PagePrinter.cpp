#include "platform/printing/PagePrinter.h"

#include "platform/printing/BlankDevice.h"
#include "platform/printing/ColumnFitting.h"
#include "platform/printing/TextWidth.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include <deque>

namespace vm::inline printing {
namespace {

QPaintDevice& IdleDevice()
{
    static BlankDevice device;
    return device;
}

constexpr int SidePadding = 50;
constexpr int EndPadding = 40;
constexpr int RunningLineGap = 160;
constexpr qreal WatermarkOpacity = 0.3;

enum Rule { TopRule = 1, BottomRule = 2, SideRules = 4, ColumnRules = 8, RowRules = 16 };

int RulesOf(TableBorder border)
{
    constexpr int box = TopRule | BottomRule | SideRules;
    switch (border) {
    case TableBorder::None:
        return 0;
    case TableBorder::Top:
        return TopRule;
    case TableBorder::Bottom:
        return BottomRule;
    case TableBorder::TopAndBottom:
        return TopRule | BottomRule;
    case TableBorder::Box:
        return box;
    case TableBorder::Columns:
        return ColumnRules;
    case TableBorder::ColumnsTopAndBottom:
        return ColumnRules | TopRule | BottomRule;
    case TableBorder::All:
        return box | ColumnRules | RowRules;
    case TableBorder::BoxAndRows:
        return box | RowRules;
    case TableBorder::BoxAndColumns:
        return box | ColumnRules;
    }
    return 0;
}

void DrawRule(QPainter& painter, const QLine& line)
{
    painter.setPen(QPen(Qt::black, TwipsPerPoint / 2.0));
    painter.drawLine(line);
    painter.setPen(Qt::black);
}

}

/// A row whose cells are broken into lines of one height, and which is painted a run of lines at a time.
class PagePrinter::LaidRow {
public:
    LaidRow(const TableRow& row, const QFont& font) : m_lineHeight(QFontMetrics(font).lineSpacing())
    {
        for (const Cell& cell : row) {
            if (!cell.text.isEmpty())
                Lay(cell, font);
            m_edges.push_back(m_edges.back() + cell.width);
        }
    }

    /// The columns' edges, from the row's left one on.
    const std::vector<int>& Edges() const { return m_edges; }
    bool IsPainted() const { return m_painted == m_lines; }
    int HeightLeft() const { return HeightOf(m_lines - m_painted); }
    int LeastHeight() const { return HeightOf(1); }

    /// Paints the next lines, as many as fit into `room` but at least one, and answers their height.
    int Paint(QPainter& painter, QPoint corner, int room)
    {
        const int count = std::clamp((room - 2 * EndPadding) / m_lineHeight, 1, m_lines - m_painted);
        const QPointF origin = corner + QPoint(0, EndPadding - m_painted * m_lineHeight);
        for (const QTextLayout& text : m_texts) {
            for (int line = m_painted; line < std::min(m_painted + count, text.lineCount()); ++line)
                text.lineAt(line).draw(&painter, origin);
        }
        m_painted += count;
        return HeightOf(count);
    }

private:
    int HeightOf(int lines) const { return lines * m_lineHeight + 2 * EndPadding; }

    void Lay(const Cell& cell, QFont font)
    {
        if (cell.bold)
            font.setBold(true);
        QTextOption option(cell.alignment);
        QString shown = QString(cell.text).remove('\r').replace('\n', QChar::LineSeparator);
        const int room = cell.width - 2 * SidePadding;
        switch (cell.kind) {
        case ValueKind::Figure:
            option.setWrapMode(QTextOption::NoWrap);
            FitFigure(shown, font, room);
            break;
        case ValueKind::Moment:
            option.setWrapMode(QTextOption::NoWrap);
            FitMoment(shown, font, room);
            break;
        case ValueKind::Code:
        case ValueKind::Text:
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            FitText(shown, font, room, cell.kind == ValueKind::Code);
            break;
        }
        QTextLayout& text = m_texts.emplace_back(shown, font);
        text.setTextOption(option);
        text.setCacheEnabled(true);
        text.beginLayout();
        for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
            line.setLineWidth(std::max(cell.width - 2 * SidePadding, 1));
            line.setPosition(QPointF(m_edges.back() + SidePadding, line.lineNumber() * m_lineHeight));
        }
        text.endLayout();
        m_lines = std::max(m_lines, text.lineCount());
    }

    /// A figure is never broken: where it is wider than its room, it takes a smaller type, and where even that is too
    /// wide, marks that fill the room say that it does not fit.
    static void FitFigure(QString& figure, QFont& font, int room)
    {
        const double width = QFontMetricsF(font).horizontalAdvance(figure);
        if (width <= room)
            return;
        const int size = font.pixelSize();
        const int fitting = static_cast<int>(size * room / width);
        if (fitting >= SmallestType * size) {
            font.setPixelSize(fitting);
            return;
        }
        const double mark = QFontMetricsF(font).horizontalAdvance(u'#');
        figure = QString(std::max(1, static_cast<int>(room / mark)), u'#');
    }

    /// A moment breaks only before its time of day, the part from its first word with a ':', and only where it is
    /// too wide for one line; where its date or its time is too wide even so, it takes a type small enough for them.
    static void FitMoment(QString& moment, QFont& font, int room)
    {
        const TextWidth& metrics = TextWidthOf(font);
        if (room <= 0 || metrics(moment) <= room)
            return;
        qsizetype joint = -1;
        for (qsizetype at = moment.indexOf(u':'); at > 0; --at) {
            if (moment[at - 1] == u' ') {
                joint = at - 1;
                break;
            }
        }
        const QString date = joint < 0 ? moment : moment.first(joint);
        const QString time = joint < 0 ? QString() : moment.sliced(joint + 1);
        const double widest = std::max(metrics(date), metrics(time));
        if (widest > room)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / widest)));
        if (joint >= 0 && TextWidthOf(font)(moment) > room)
            moment[joint] = QChar::LineSeparator;
    }

    /// The pieces of a line of text between which it may break: after its blanks, and after a hyphen inside a word,
    /// as in "555-0199-1234" or "trade-in". With `wordsOnly`, after its blanks alone.
    static std::vector<QStringView> Pieces(QStringView line, bool wordsOnly)
    {
        std::vector<QStringView> pieces;
        qsizetype start = 0;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const bool blankEnds = line[at] == u' ' && (at + 1 == line.size() || line[at + 1] != u' ');
            const bool hyphenEnds = !wordsOnly && (line[at] == u'-' || line[at] == u'\u2010') && at > start &&
                                    line[at - 1] != u' ' && at + 1 < line.size() && line[at + 1] != u' ';
            if (blankEnds || hyphenEnds) {
                pieces.push_back(line.sliced(start, at + 1 - start));
                start = at + 1;
            }
        }
        if (start < line.size())
            pieces.push_back(line.sliced(start));
        return pieces;
    }

    /// The widest of the pieces no wider than `most`, without the blanks after them, and whether any is wider.
    static std::pair<double, bool> WidestPiece(const QString& text, const TextWidth& metrics, bool wordsOnly,
                                               double most)
    {
        double widest = 0;
        bool beyond = false;
        for (const QStringView line : QStringView(text).split(QChar::LineSeparator)) {
            for (const QStringView piece : Pieces(line, wordsOnly)) {
                const double width = metrics(piece.trimmed());
                if (width <= most)
                    widest = std::max(widest, width);
                else
                    beyond = true;
            }
        }
        return {widest, beyond};
    }

    /// Text breaks between its words, at blanks and hyphens. Where a word is wider than its room, the text takes a
    /// type small enough for the widest word that the smallest type lets stand; a word too wide even so breaks inside
    /// itself. A code is first made smaller to stand whole, and breaks at its hyphens only where it cannot.
    static void FitText(QString& text, QFont& font, int room, bool isCode)
    {
        if (room <= 0 || TextWidthOf(font)(text) <= room)
            return;
        const int size = font.pixelSize();
        // Whether every piece stands whole.
        const auto smaller = [&](bool wordsOnly) {
            const auto [widest, beyond] = WidestPiece(text, TextWidthOf(font), wordsOnly, room / SmallestType);
            if (widest > room)
                font.setPixelSize(std::max(1, static_cast<int>(size * room / widest)));
            return !beyond;
        };
        const bool wordsOnly = isCode && smaller(true);
        if (!wordsOnly) {
            font.setPixelSize(size);
            smaller(false);
        }
        BreakLines(text, TextWidthOf(font), room, wordsOnly);
    }

    /// Puts a line break wherever the next piece would not fit on the line, so that the layout breaks only inside a
    /// piece too wide for a line of its own.
    static void BreakLines(QString& text, const TextWidth& metrics, int room, bool wordsOnly)
    {
        const double width = room;
        QString broken;
        broken.reserve(text.size() + 8);
        const QList<QStringView> lines = QStringView(text).split(QChar::LineSeparator);
        for (qsizetype number = 0; number < lines.size(); ++number) {
            if (number > 0)
                broken += QChar::LineSeparator;
            double used = 0;
            bool empty = true;
            for (const QStringView piece : Pieces(lines[number], wordsOnly)) {
                const QStringView word = piece.trimmed();
                const double wordWidth = metrics(word);
                if (!empty && used + wordWidth > width) {
                    while (broken.endsWith(u' '))
                        broken.chop(1);
                    broken += QChar::LineSeparator;
                    used = 0;
                }
                broken += piece;
                used += piece.size() == word.size() ? wordWidth : metrics(piece);
                empty = false;
            }
        }
        text = std::move(broken);
    }

    std::deque<QTextLayout> m_texts;
    std::vector<int> m_edges{0};
    int m_lineHeight;
    int m_lines = 1;
    int m_painted = 0;
};

PagePrinter::PagePrinter(PageSetup setup) : PagePrinter(std::move(setup), std::nullopt, false) {}

PagePrinter::PagePrinter(PageSetup setup, Counting) : PagePrinter(std::move(setup), std::nullopt, true) {}

PagePrinter::PagePrinter(PageSetup setup, int pageCount) : PagePrinter(std::move(setup), pageCount, false) {}

PagePrinter::PagePrinter(PageSetup setup, std::optional<int> pageCount, bool counting)
    : m_setup(std::move(setup)), m_pageCount(pageCount), m_body(m_setup.Body())
{
    if (counting)
        m_idle.begin(&IdleDevice());
    else
        m_job.emplace(m_setup.title, m_setup.sheet);
    BeginPage();
}

PagePrinter::~PagePrinter() = default;

void PagePrinter::PrintParagraph(const QString& text, Qt::Alignment alignment)
{
    EndTable();
    LaidRow row({{.text = text, .width = m_body.width(), .alignment = alignment}}, m_font);
    Flow(row, false);
}

void PagePrinter::PrintRule()
{
    DrawRule(Painter(), {m_body.left(), m_y, m_body.right(), m_y});
}

void PagePrinter::PrintRow(const TableRow& row)
{
    LaidRow laid(row, m_font);
    Flow(laid, true);
}

void PagePrinter::PrintHeadings(const TableRow& row, int gap)
{
    m_headings = Headings{row, m_font, gap};
    PaintHeadings();
}

void PagePrinter::PrintRichText(const QTextDocument& document)
{
    // Qt's copy of an empty document takes over the format of its one line without the list that the format names,
    // and falls over it; an empty document prints as an empty page all the same.
    const std::unique_ptr<QTextDocument> paged(document.isEmpty() ? new QTextDocument : document.clone());
    paged->documentLayout()->setPaintDevice(&LayoutDevice());
    paged->setDocumentMargin(0);
    paged->setPageSize(m_body.size());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    QPainter& painter = Painter();
    for (int page = 0; page < paged->pageCount(); ++page) {
        if (m_y > m_body.top())
            BreakPage();
        // One twip short, for a line that merely touches the clip would be drawn on both pages.
        context.clip = QRect(0, page * m_body.height(), m_body.width(), m_body.height() - 1);
        painter.save();
        painter.translate(m_body.topLeft() - context.clip.topLeft());
        painter.setClipRect(context.clip);
        paged->documentLayout()->draw(&painter, context);
        painter.restore();
        m_y += Room();
    }
}

void PagePrinter::Finish()
{
    EndTable();
    if (m_job)
        m_job->Finish();
}

void PagePrinter::BeginPage()
{
    ++m_page;
    if (!m_setup.watermark.isNull()) {
        // Faint, so that the rows over it stay easy to read.
        QPainter& painter = Painter();
        painter.save();
        painter.setOpacity(WatermarkOpacity);
        painter.drawImage(m_setup.watermarkPlace.translated(m_body.topLeft()), m_setup.watermark);
        painter.restore();
    }
    const int left = m_body.left() + SidePadding;
    const int width = m_body.width() - 2 * SidePadding;
    PaintRunningLine(m_setup.header, {left, 0, width, m_body.top() - RunningLineGap}, Qt::AlignBottom);
    PaintRunningLine(m_setup.footer, {left, m_body.bottom() + RunningLineGap, width, m_setup.margins.bottom()},
                     Qt::AlignTop);
    m_y = m_contentTop = m_body.top();
    if (m_headings)
        PaintHeadings();
}

void PagePrinter::BreakPage()
{
    EndTable();
    if (m_job)
        m_job->NewPage();
    BeginPage();
}

void PagePrinter::PaintRunningLine(const RunningLine& line, const QRect& place, Qt::Alignment vertical)
{
    QString right = line.right;
    if (line.numbered) {
        right += QString::number(m_page);
        if (m_pageCount)
            right += QString(" of %1").arg(std::max(*m_pageCount, m_page));
    }
    const QFontMetrics metrics(line.font);
    const int beside =
        std::max(metrics.horizontalAdvance(line.left), metrics.horizontalAdvance(right)) + RunningLineGap;
    QPainter& painter = Painter();
    painter.setFont(line.font);
    painter.drawText(place, int(vertical | Qt::AlignLeft), line.left);
    painter.drawText(place.adjusted(beside, 0, -beside, 0), int(vertical | Qt::AlignHCenter) | Qt::TextWordWrap,
                     line.centre);
    painter.drawText(place, int(vertical | Qt::AlignRight), right);
}

void PagePrinter::PaintHeadings()
{
    EndTable();
    MoveDown(m_headings->gap);
    LaidRow row(m_headings->row, m_headings->font);
    // Headings never take more than half a page, so that there is always room for a row.
    PaintPart(row, m_body.height() / 2, true);
    if (RulesOf(m_setup.borders) & (SideRules | ColumnRules)) {
        // Ruled columns run on from the headings into the rows, below a rule that closes the headings.
        DrawRule(Painter(), *m_tableEnd);
    } else {
        EndTable();
        MoveDown(m_headings->gap);
    }
    m_contentTop = m_y;
}

void PagePrinter::Flow(LaidRow& row, bool bordered)
{
    const int pageRoom = m_body.top() + m_body.height() - m_contentTop;
    const int needed = row.HeightLeft() <= pageRoom ? row.HeightLeft() : row.LeastHeight();
    if (needed > Room())
        BreakPage();
    PaintPart(row, Room(), bordered);
    while (!row.IsPainted()) {
        BreakPage();
        PaintPart(row, Room(), bordered);
    }
}

void PagePrinter::PaintPart(LaidRow& row, int room, bool bordered)
{
    QPainter& painter = Painter();
    const int top = m_y;
    m_y += row.Paint(painter, {m_body.left(), top}, room);
    if (!bordered)
        return;

    const int rules = RulesOf(m_setup.borders);
    const int left = m_body.left();
    const std::vector<int>& edges = row.Edges();
    if (rules & (m_tableEnd ? RowRules : TopRule))
        DrawRule(painter, {left, top, left + edges.back(), top});
    for (size_t edge = 0; edge < edges.size(); ++edge) {
        if (rules & (edge == 0 || edge == edges.size() - 1 ? SideRules : ColumnRules))
            DrawRule(painter, {left + edges[edge], top, left + edges[edge], m_y});
    }
    m_tableEnd = QLine(left, m_y, left + edges.back(), m_y);
}

void PagePrinter::EndTable()
{
    if (m_tableEnd && (RulesOf(m_setup.borders) & BottomRule))
        DrawRule(Painter(), *m_tableEnd);
    m_tableEnd.reset();
}

bool PrintCountingPages(const PageSetup& setup, const std::function<bool(PagePrinter&)>& print)
{
    RequirePrinter();
    PagePrinter counter(setup, PagePrinter::Counting{});
    if (!print(counter))
        return false;
    counter.Finish();
    PagePrinter printer(setup, counter.Pages());
    if (!print(printer))
        return false;
    printer.Finish();
    return true;
}

}
