/*
 * Sets a band of a report and paints a horizontal slice of it, so that a band can be spread over
 * pages. A band has one of two forms: a rich-text document built from HTML, or a row of cells and
 * grounds that were placed beforehand. A null document marks the second form, and CutBetween and
 * Paint branch on it. A caller asks CutBetween for a place between lines of text and passes it to
 * Paint as the end of one slice and the start of the next.
 */
#include "platform/reporting/SetBand.h"

#include "platform/printing/ColumnFitting.h"
#include "platform/printing/PrintJob.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>

#include <numeric>

namespace vm::inline reporting {
namespace {

/// Paints a text of one line as a layout would place it.
void PaintOnPage(QPainter& painter, const SetCell& cell)
{
    const SetLine& line = *cell.line;
    // The font is set only on a change, since neighbouring cells often share one.
    if (painter.font() != line.pageFont)
        painter.setFont(line.pageFont);
    double left = cell.textAt.x();
    // In text that runs from right to left, the visual alignment turns left into right, so the
    // test below sees the side that is really meant.
    const Qt::Alignment alignment = QStyle::visualAlignment(line.option.textDirection(), line.option.alignment());
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double room = line.width - QFontMetricsF(line.pageFont).horizontalAdvance(cell.plain);
        left += alignment & Qt::AlignRight ? room : room / 2;
    }
    painter.drawText(QPointF(left, cell.textAt.y() + line.baseline), cell.plain);
}

// Makes a single line, so the text must fit into the width. The line lies at the layout's origin,
// and Paint supplies the cell's place when it draws.
std::unique_ptr<QTextLayout> LayOutLine(const SetCell& cell)
{
    const SetLine& line = *cell.line;
    auto layout = std::make_unique<QTextLayout>(cell.plain, line.font, &LayoutDevice());
    layout->setTextOption(line.option);
    layout->beginLayout();
    QTextLine laid = layout->createLine();
    laid.setLineWidth(line.width);
    laid.setLeadingIncluded(true);
    laid.setPosition({});
    layout->endLayout();
    return layout;
}

void ShareWidth(QTextDocument& document, const QList<double>& columns)
{
    const double whole = std::accumulate(columns.begin(), columns.end(), 0.0);
    auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    // Without a table, with another number of columns or with no width to share, the table keeps
    // its own widths; the last test also prevents a division by zero.
    if (!table || table->columns() != columns.size() || whole <= 0)
        return;
    QList<QTextLength> widths;
    // Shares are relative: 1 and 3 become 25 and 75 percent.
    for (const double share : columns)
        widths << QTextLength(QTextLength::PercentageLength, 100 * share / whole);
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

}

double WholeWordScale(const QTextLayout& layout, const QString& text, const QFont& font, double room)
{
    bool broken = false;
    // The end of the last line is no break. At the others, a space on either side or a hyphen
    // before the break means that the word was not split; a forced line separator counts as a
    // space.
    for (int number = 0; number + 1 < layout.lineCount() && !broken; ++number) {
        const QTextLine line = layout.lineAt(number);
        const int end = line.textStart() + line.textLength();
        if (end > 0 && end < text.size())
            broken = !text[end - 1].isSpace() && text[end - 1] != u'-' && !text[end].isSpace();
    }
    if (!broken || room <= 0)
        return 1;
    // The widest word that the smallest type lets stand; a wider one breaks whatever the type.
    const QFontMetricsF metrics(font, &LayoutDevice());
    double widest = 0;
    for (const QStringView line : QStringView(text).split(QChar::LineSeparator)) {
        for (const QStringView word : line.split(u' ', Qt::SkipEmptyParts)) {
            if (const double width = metrics.horizontalAdvance(word.toString()); width * SmallestType <= room)
                widest = std::max(widest, width);
        }
    }
    // A little short of the room, so that rounding in the layout cannot break the word after all.
    return widest > room ? std::max(SmallestType, 0.98 * room / widest) : 1;
}

SetBand::SetBand(const QString& html, const QList<double>& columns, const QString& style, int width, bool wholeWords)
    : m_document(std::make_unique<QTextDocument>())
{
    // The height stays 0, which Paint takes as nothing to draw.
    if (html.isEmpty())
        return;
    QFont font("Arial", 9);
    // Without hinting, and with the design metrics below, letter widths are not rounded to a
    // device's pixels, so lines break alike on screen and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_document->setUndoRedoEnabled(false);
    m_document->setDefaultFont(font);
    m_document->setDefaultTextOption(option);
    // The style sheet acts on HTML that is set after it, so it must come before setHtml.
    m_document->setDefaultStyleSheet(style);
    m_document->setDocumentMargin(0);

    const bool isRows = html.startsWith("<tr", Qt::CaseInsensitive);
    const QString body =
        isRows ? R"(<table width="100%" cellspacing="0" style="border-collapse: collapse">)" + html + "</table>" : html;
    m_document->setHtml("<body>" + body + "</body>");
    if (isRows)
        ShareWidth(*m_document, columns);

    m_document->documentLayout()->setPaintDevice(&LayoutDevice());
    m_document->setTextWidth(width);
    // This needs the lines that setTextWidth has just laid out, and must precede the height, which
    // a smaller type can change.
    if (wholeWords)
        KeepWordsWhole();
    m_width = width;
    // Rounded up, so that a fraction of a twip at the bottom is not lost.
    m_height = qCeil(m_document->size().height());
}

void SetBand::KeepWordsWhole()
{
    struct Smaller {
        int position = 0;
        int length = 0;
        double points = 0;
    };
    // Sizes are collected first and applied afterwards, because a change of format during the walk
    // would alter the fragments and the layout being read. Positions stay valid, as no text is
    // added or removed.
    std::vector<Smaller> smaller;
    const QFont font = m_document->defaultFont();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        // A single line has no break to mend, and a block without fragments has no font to ask
        // for.
        if (!block.layout() || block.layout()->lineCount() < 2 || block.begin().atEnd())
            continue;
        const QTextCharFormat first = block.begin().fragment().charFormat();
        const double room = m_document->documentLayout()->blockBoundingRect(block).width();
        // The first fragment's font stands for the whole paragraph in finding the scale. The scale
        // then applies to each fragment's own size, so at 0.8 sizes of 12 and 9 become 9.6 and
        // 7.2.
        const double scale = WholeWordScale(*block.layout(), block.text(), first.font().resolve(font), room);
        for (auto fragment = block.begin(); scale < 1 && !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            smaller.push_back(
                {part.position(), part.length(), part.charFormat().font().resolve(font).pointSizeF() * scale});
        }
    }
    QTextCursor cursor(m_document.get());
    for (const Smaller& part : smaller) {
        cursor.setPosition(part.position);
        cursor.setPosition(part.position + part.length, QTextCursor::KeepAnchor);
        // The format holds nothing but the size, so merging it keeps weight, colour and the rest.
        QTextCharFormat format;
        format.setFontPointSize(part.points);
        cursor.mergeCharFormat(format);
    }
}

SetBand::SetBand(std::vector<SetCell> cells, SetGrounds grounds, int width, int height)
    : m_cells(std::move(cells)), m_grounds(std::move(grounds)), m_width(width), m_height(height)
{
}

SetBand::~SetBand() = default;

int SetBand::CutBetween(int from, int limit) const
{
    std::vector<std::pair<int, int>> lines;
    const auto add = [&](qreal top, const QTextLine& line) {
        // The bottom is taken one twip short, so that a cut exactly where a line ends does not
        // count as cutting it.
        lines.emplace_back(qRound(top + line.y()), qFloor(top + line.y() + line.height()) - 1);
    };
    for (const SetCell& cell : m_cells) {
        if (!cell.text) {
            lines.emplace_back(qRound(cell.textAt.y()), qFloor(cell.textAt.y() + cell.line->height) - 1);
            continue;
        }
        for (int number = 0; number < cell.text->lineCount(); ++number)
            add(cell.textAt.y(), cell.text->lineAt(number));
    }
    if (m_document) {
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            // A line's position is relative to its block, so the block's top is added.
            const qreal top = m_document->documentLayout()->blockBoundingRect(block).top();
            for (int number = 0; number < block.layout()->lineCount(); ++number)
                add(top, block.layout()->lineAt(number));
        }
    }
    // From the lowest top upwards, one pass is enough: a cut that has moved up can only run into
    // lines that start higher. With limit 1000, a line from 950 to 1150 moves the cut to 950, and
    // one from 900 to 960 then moves it to 900.
    std::ranges::sort(lines, std::greater());
    int cut = limit;
    for (const auto& [top, bottom] : lines) {
        if (top < cut && cut < bottom)
            cut = top;
    }
    // If the cut would have to go up to the start of the slice or beyond, the limit is used and a
    // line is cut through; otherwise the caller would make no progress.
    return cut > from ? cut : limit;
}

void SetBand::Paint(QPainter& painter, QPoint corner, int from, int to) const
{
    if (m_height == 0)
        return;
    if (!m_document) {
        // Only a cut band needs the painter's state kept: a PDF writes the whole state again at each restore.
        const bool isCut = to - from < m_height;
        // The band's height from lands on the corner: with the corner at 500 and from at 1000,
        // everything moves up by 500.
        const QPoint offset = corner - QPoint(0, from);
        if (isCut)
            painter.save();
        painter.translate(offset);
        if (isCut)
            painter.setClipRect(QRectF(0, from, m_width, to - from));
        // Each change of pen or brush is a change of state in a PDF, so the grounds are filled without a pen, and
        // the texts drawn after them.
        if (!m_grounds.empty()) {
            painter.setPen(Qt::NoPen);
            for (const auto& [ground, brush] : m_grounds) {
                // An uncut band leaves its pen, brush and font on the painter, so the brush may
                // already be right from the row before.
                if (painter.brush() != brush)
                    painter.setBrush(brush);
                painter.drawRect(ground);
            }
        }
        // As for a document: a line that merely touches the clip is left to the other page.
        const QRectF lines = to - from < m_height
                                 ? QRectF(0, from, m_width, to - from).adjusted(0, TwipsPerPoint, 0, -TwipsPerPoint)
                                 : QRectF();
        // A page in a file or on a printer takes a text as it stands, where a screen would place its letters anew.
        const bool onPage = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
        for (const SetCell& cell : m_cells) {
            const QColor pen = cell.pen.isValid() ? cell.pen : QColor(Qt::black);
            // The style is tested as well as the colour: the pen that was switched off for the
            // grounds is black by default, and black text would otherwise stay without a pen.
            if (painter.pen().style() == Qt::NoPen || painter.pen().color() != pen)
                painter.setPen(pen);
            if (cell.text) {
                cell.text->draw(&painter, cell.textAt, {}, lines);
                continue;
            }
            // As a layout draws a line: when any of it lies within the clip.
            const SetLine& line = *cell.line;
            // A null rectangle means that the whole band is painted and no line is skipped.
            if (!lines.isNull() && (cell.textAt.y() > lines.bottom() || cell.textAt.y() + line.height < lines.top()))
                continue;
            if (onPage)
                PaintOnPage(painter, cell);
            else
                LayOutLine(cell)->draw(&painter, cell.textAt);
        }
        if (isCut)
            painter.restore();
        else
            painter.translate(-offset);
        return;
    }
    painter.save();
    painter.translate(corner - QPoint(0, from));
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without its own colour takes the palette's, which in a dark theme would be light on
    // white paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    if (to - from < m_height) {
        // A line that merely touches the clip would be drawn on both pages.
        constexpr int Slack = TwipsPerPoint;
        const QRectF part(0, from, m_document->textWidth(), to - from);
        // The narrower clip tells the layout which lines to draw, while the painter's clip cuts at
        // the true edge.
        context.clip = part.adjusted(0, Slack, 0, -Slack);
        painter.setClipRect(part);
    }
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

}
