#include "platform/printing/PrintJob.h"
#include "platform/reporting/SetBand.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>

#include <array>
#include <bitset>
#include <numeric>

namespace vm::inline reporting {
namespace {

/// The first of the characters that stand for the texts of a row in the document that its plan is made from.
constexpr char16_t FirstMarker = 0xE000;
constexpr int MostTexts = 0x1000;
constexpr qsizetype MostPlans = 200;
/// The texts of cells that are kept laid out, for the rows that follow: a column of towns or of names of staff
/// repeats a few texts all through a report.
constexpr qsizetype MostTextsKept = 4096;
/// A document's measures of padding and borders are CSS pixels, of which an inch has 96.
constexpr double PixelTwips = TwipsPerInch / 96.0;

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

std::optional<QChar> Entity(QStringView name)
{
    static const QHash<QString, char16_t> named{
        {"amp", u'&'},       {"lt", u'<'},          {"gt", u'>'},         {"quot", u'"'},       {"apos", u'\''},
        {"nbsp", u'\u00A0'}, {"middot", u'\u00B7'}, {"ndash", u'\u2013'}, {"mdash", u'\u2014'}, {"hellip", u'\u2026'},
        {"copy", u'\u00A9'}, {"euro", u'\u20AC'},   {"pound", u'\u00A3'}, {"bull", u'\u2022'},
    };
    if (name.startsWith(u'#')) {
        bool isNumber = false;
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.sliced(2).toUInt(&isNumber, 16)
                                                                      : name.sliced(1).toUInt(&isNumber);
        if (!isNumber || code == 0 || code > 0xFFFF || (code >= 0xD800 && code < 0xE000))
            return std::nullopt;
        return QChar(static_cast<char16_t>(code));
    }
    const auto found = named.constFind(name.toString());
    return found == named.cend() ? std::nullopt : std::optional(QChar(*found));
}

/// A text of the markup as the document shows it: entities read, runs of white space made one blank.
std::optional<QString> TextOf(QStringView raw)
{
    // Most texts of a long report, a name or a number, stand as they are.
    const bool asItStands = std::ranges::none_of(raw, [](QChar c) {
        return c == u'&' || (c != u' ' && IsSpace(c)) || (c >= QChar(FirstMarker) && c.unicode() < 0xF900);
    });
    if (asItStands && !raw.contains(u"  "))
        return raw.toString();
    QString text;
    text.reserve(raw.size());
    for (qsizetype at = 0; at < raw.size(); ++at) {
        const QChar c = raw[at];
        if (IsSpace(c)) {
            if (!text.endsWith(u' '))
                text += u' ';
        } else if (c == u'&') {
            const qsizetype end = raw.indexOf(u';', at);
            const auto entity = end > at && end - at < 10 ? Entity(raw.sliced(at + 1, end - at - 1)) : std::nullopt;
            if (!entity)
                return std::nullopt;
            text += *entity;
            at = end;
        } else if (c >= QChar(FirstMarker) && c.unicode() < 0xF900) {
            return std::nullopt;
        } else {
            text += c;
        }
    }
    return text;
}

/// The name of an element from the text of its tag after the `<` or `</`.
QStringView NameOf(QStringView tag)
{
    qsizetype end = 0;
    while (end < tag.size() && tag[end] != u'>' && tag[end] != u'/' && !IsSpace(tag[end]))
        ++end;
    return tag.first(end);
}

/// Reads one table row of cells that hold nothing but text, line breaks and marks of the text's look.
std::optional<BandSetter::Markup> MarkupOf(const QString& html)
{
    static constexpr std::array<QStringView, 10> inside{u"b",  u"i",    u"u",     u"s",   u"strong",
                                                        u"em", u"span", u"small", u"big", u"font"};
    BandSetter::Markup markup;
    markup.skeleton.reserve(html.size());
    int rows = 0;
    bool inCell = false;
    for (qsizetype at = 0; at < html.size();) {
        if (html[at] != u'<') {
            const qsizetype end = html.indexOf(u'<', at);
            const QStringView raw = QStringView(html).sliced(at, (end < 0 ? html.size() : end) - at);
            at += raw.size();
            if (!inCell) {
                if (!std::ranges::all_of(raw, IsSpace))
                    return std::nullopt;
                continue;
            }
            const auto text = TextOf(raw);
            if (!text || markup.texts.size() >= MostTexts)
                return std::nullopt;
            markup.skeleton += QChar(static_cast<char16_t>(FirstMarker + markup.texts.size()));
            markup.texts += *text;
            continue;
        }
        const qsizetype end = html.indexOf(u'>', at);
        if (end < 0)
            return std::nullopt;
        const QStringView tag = QStringView(html).sliced(at, end + 1 - at);
        at = end + 1;
        const bool closes = tag.startsWith(u"</");
        const QStringView name = NameOf(tag.sliced(closes ? 2 : 1));
        const auto is = [&](QStringView known) { return name.compare(known, Qt::CaseInsensitive) == 0; };
        if (is(u"tr")) {
            if (inCell || (!closes && ++rows > 1))
                return std::nullopt;
        } else if (is(u"td") || is(u"th")) {
            if (tag.contains(u"rowspan", Qt::CaseInsensitive) || inCell == !closes)
                return std::nullopt;
            inCell = !closes;
        } else if (!inCell || !(is(u"br") || std::ranges::any_of(inside, is))) {
            return std::nullopt;
        }
        markup.skeleton += tag;
    }
    if (rows != 1 || inCell)
        return std::nullopt;
    return markup;
}

/// One piece of a cell's text: a text of the row in its format, or a line break.
struct Piece {
    int text = -1;
    QTextCharFormat format;
};

/// A border of a cell: its place within the cell's ground, and its brush.
struct Edge {
    Qt::Edge side = Qt::TopEdge;
    double width = 0;
    QBrush brush;
};

/// What stays of a cell from one row of its markup to the next.
struct CellPlan {
    QRectF ground;
    double textLeft = 0;
    double textWidth = 0;
    double textTop = 0;
    double below = 0;
    QBrush background;
    std::vector<Edge> edges;
    QTextOption option;
    std::vector<Piece> pieces;
    /// For a text of one look throughout: its font and colour, which lay it out without a range of formats.
    std::optional<QFont> font;
    QColor pen;
    /// For such a text, how one line of it is painted, and the advances of the characters that the font has, as far
    /// as they were needed; none for a character that it lacks.
    std::shared_ptr<const SetLine> line;
    mutable std::array<std::optional<double>, 0x180> advances;
    mutable std::bitset<0x180> measured;
    /// How often its texts were looked for among those kept laid out, and found.
    mutable int looked = 0;
    mutable int found = 0;
};

/// Whether a text of this format alone looks as a text in its font and its colour does.
bool IsFontAndColour(const QTextCharFormat& format)
{
    const auto properties = format.properties();
    return std::ranges::all_of(properties.keys(), [&](int property) {
        if (property == QTextFormat::ForegroundBrush)
            return properties[property].value<QBrush>().style() == Qt::SolidPattern;
        return property == QTextFormat::ObjectIndex ||
               (property >= QTextFormat::FirstFontProperty && property <= QTextFormat::LastFontProperty);
    });
}

/// The text of a cell of one text without line breaks, as `JoinedText` makes it.
QStringView LoneView(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return QStringView(text).sliced(start, end - start);
}

QString LoneText(const QString& text)
{
    const QStringView lone = LoneView(text);
    return lone.size() == text.size() ? text : lone.toString();
}

/// The cell's text as a document reads its markup, with no blank at the start or end of a line, and the piece that
/// each character comes from.
std::pair<QString, std::vector<int>> JoinedText(const std::vector<Piece>& pieces, const QStringList& texts)
{
    QString joined;
    std::vector<int> from;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        const QString part = pieces[index].text < 0 ? QString(QChar::LineSeparator) : texts[pieces[index].text];
        for (const QChar c : part) {
            const bool atLineStart = joined.isEmpty() || joined.endsWith(QChar::LineSeparator);
            if (c == u' ' && (atLineStart || joined.endsWith(u' ')))
                continue;
            if (c == QChar::LineSeparator && joined.endsWith(u' ')) {
                joined.chop(1);
                from.pop_back();
            }
            joined += c;
            from.push_back(index);
        }
    }
    if (joined.endsWith(u' ')) {
        joined.chop(1);
        from.pop_back();
    }
    return {joined, from};
}

/// Lays out the cell's text at its width; answers its height.
double LayOut(QTextLayout& layout, const CellPlan& plan, const QStringList& texts)
{
    if (plan.font && plan.pieces.size() == 1) {
        layout.setText(LoneText(texts[plan.pieces.front().text]));
    } else {
        const auto [text, from] = JoinedText(plan.pieces, texts);
        layout.setText(text);
        if (!plan.font) {
            QList<QTextLayout::FormatRange> ranges;
            for (int at = 0; at < text.size();) {
                int end = at + 1;
                while (end < text.size() && from[end] == from[at])
                    ++end;
                ranges.append({at, end - at, plan.pieces[from[at]].format});
                at = end;
            }
            layout.setFormats(ranges);
        }
    }
    layout.setTextOption(plan.option);
    layout.setCacheEnabled(true);
    const auto lay = [&] {
        double height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(plan.textWidth);
            // As a document counts a line: with the font's leading.
            line.setLeadingIncluded(true);
            line.setPosition({0, height});
            height += line.height();
        }
        layout.endLayout();
        return height;
    };
    const double height = lay();
    // As the document sets it: in a smaller type where that keeps a word from breaking.
    const QFont font = plan.font ? *plan.font : layout.font();
    const QList<QTextLayout::FormatRange> ranges = layout.formats();
    const double scale = WholeWordScale(
        layout, layout.text(), ranges.isEmpty() ? font : ranges.front().format.font().resolve(font), plan.textWidth);
    if (scale >= 1)
        return height;
    QFont smaller = layout.font();
    smaller.setPointSizeF(smaller.pointSizeF() * scale);
    layout.setFont(smaller);
    QList<QTextLayout::FormatRange> scaled = ranges;
    for (QTextLayout::FormatRange& range : scaled)
        range.format.setFontPointSize(range.format.font().resolve(font).pointSizeF() * scale);
    layout.setFormats(scaled);
    return lay();
}

/// What a lone text fits on one line of the cell with no doubt: each of its characters one that the font has and
/// whose place no shaping changes, and their advances well within the width. Kerning moves a text by far less than
/// the room left.
bool FitsOnOneLine(const CellPlan& plan, QStringView text)
{
    constexpr double Room = 0.9;
    if (text.isEmpty())
        return false;
    const double room = Room * plan.textWidth;
    double width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= plan.advances.size() || code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xAD)
            return false;
        if (!plan.measured[code]) {
            const QFontMetricsF metrics(*plan.font, &LayoutDevice());
            plan.measured[code] = true;
            if (metrics.inFont(c))
                plan.advances[code] = metrics.horizontalAdvance(c);
        }
        if (!plan.advances[code])
            return false;
        width += *plan.advances[code];
        if (width > room)
            return false;
    }
    return true;
}

/// How a text of the cell's look is painted on one line, measured on a line that a layout sets.
std::shared_ptr<const SetLine> LineOf(const CellPlan& plan)
{
    QTextLayout sample(QString(u'X'), *plan.font, &LayoutDevice());
    const double height = LayOut(sample, plan, QStringList(plan.pieces.front().text + 1, "X"));
    const QList<QGlyphRun> runs = sample.glyphRuns();
    const double pixels = plan.font->pointSizeF() * TwipsPerPoint;
    if (sample.lineCount() != 1 || runs.size() != 1 || runs.front().positions().isEmpty() || pixels <= 0 ||
        pixels != std::round(pixels))
        return nullptr;
    // The face that the layout found for the font, which a painter asked for the font itself may not find.
    QFont pageFont = *plan.font;
    pageFont.setFamilies({runs.front().rawFont().familyName()});
    pageFont.setPixelSize(static_cast<int>(pixels));
    return std::make_shared<const SetLine>(SetLine{.font = *plan.font,
                                                   .pageFont = pageFont,
                                                   .option = plan.option,
                                                   .width = plan.textWidth,
                                                   .height = height,
                                                   .baseline = runs.front().positions().front().y()});
}

}

struct BandSetter::Plan {
    QFont font;
    std::vector<CellPlan> cells;
    /// The row's height beyond its tallest cell's text, its padding and its borders.
    double extra = 0;
};

BandSetter::~BandSetter() = default;

std::shared_ptr<const SetBand> BandSetter::Set(const QString& html, const QList<double>& columns)
{
    const auto markup = html.startsWith(u"<tr") ? MarkupOf(html) : std::nullopt;
    const Plan* plan = markup ? PlanOf(*markup, columns, html) : nullptr;
    if (!plan)
        return std::make_shared<SetBand>(html, columns, m_style, m_width);
    return SetByPlan(*plan, markup->texts);
}

int BandSetter::Height(const QString& html, const QList<double>& columns)
{
    const auto markup = html.startsWith(u"<tr") ? MarkupOf(html) : std::nullopt;
    const Plan* plan = markup ? PlanOf(*markup, columns, html) : nullptr;
    if (!plan)
        return SetBand(html, columns, m_style, m_width).Height();
    double rowHeight = 0;
    for (size_t index = 0; index < plan->cells.size(); ++index) {
        const CellPlan& cell = plan->cells[index];
        const double height = cell.line && FitsOnOneLine(cell, LoneView(markup->texts[cell.pieces.front().text]))
                                  ? cell.line->height
                                  : LaidOut(*plan, index, markup->texts).second;
        rowHeight = std::max(rowHeight, cell.textTop + height + cell.below);
    }
    return qCeil(rowHeight + plan->extra);
}

const BandSetter::Plan* BandSetter::PlanOf(const Markup& markup, const QList<double>& columns, const QString& html)
{
    if (columns != m_columns) {
        m_columns = columns;
        m_columnsKey.clear();
        for (const double share : columns)
            m_columnsKey += u'|' + QString::number(share);
    }
    const QString key = markup.skeleton + m_columnsKey;
    auto plan = m_plans.constFind(key);
    if (plan == m_plans.cend()) {
        // Markup that changes from row to row, as the line breaks of a long text may, is left to documents.
        if (m_plans.size() >= MostPlans)
            return nullptr;
        plan = m_plans.insert(key, PlanFor(markup.skeleton, markup.texts, columns, html));
    }
    return plan->get();
}

std::shared_ptr<const SetBand> BandSetter::SetByPlan(const Plan& plan, const QStringList& texts) const
{
    std::vector<SetCell> cells(plan.cells.size());
    double rowHeight = 0;
    for (size_t index = 0; index < cells.size(); ++index) {
        const CellPlan& cell = plan.cells[index];
        double height = 0;
        if (QString text = cell.line ? LoneText(texts[cell.pieces.front().text]) : QString();
            cell.line && FitsOnOneLine(cell, text)) {
            cells[index].plain = std::move(text);
            cells[index].line = cell.line;
            height = cell.line->height;
        } else {
            std::tie(cells[index].text, height) = LaidOut(plan, index, texts);
        }
        cells[index].textAt = {cell.textLeft, cell.textTop};
        cells[index].pen = cell.pen;
        rowHeight = std::max(rowHeight, cell.textTop + height + cell.below);
    }
    rowHeight += plan.extra;

    SetGrounds grounds;
    const auto add = [&](const QRectF& place, const QBrush& brush) {
        // A rule across the row is one rectangle, not one a cell.
        if (!grounds.empty()) {
            auto& [last, lastBrush] = grounds.back();
            if (lastBrush == brush && qFuzzyCompare(last.top(), place.top()) &&
                qFuzzyCompare(last.height(), place.height()) && std::abs(last.right() - place.left()) < 0.5) {
                last.setRight(place.right());
                return;
            }
        }
        grounds.emplace_back(place, brush);
    };
    for (const CellPlan& cell : plan.cells) {
        if (cell.background.style() != Qt::NoBrush)
            add(QRectF(cell.ground.left(), 0, cell.ground.width(), rowHeight), cell.background);
    }
    for (const Qt::Edge side : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        for (const CellPlan& cell : plan.cells) {
            const QRectF ground(cell.ground.left(), 0, cell.ground.width(), rowHeight);
            for (const Edge& edge : cell.edges) {
                if (edge.side != side)
                    continue;
                add(side == Qt::TopEdge ? QRectF(ground.left(), 0, ground.width(), edge.width)
                    : side == Qt::BottomEdge
                        ? QRectF(ground.left(), ground.bottom() - edge.width, ground.width(), edge.width)
                    : side == Qt::LeftEdge ? QRectF(ground.left(), 0, edge.width, rowHeight)
                                           : QRectF(ground.right() - edge.width, 0, edge.width, rowHeight),
                    edge.brush);
            }
        }
    }
    return std::make_shared<SetBand>(std::move(cells), std::move(grounds), m_width, qCeil(rowHeight));
}

std::pair<std::shared_ptr<const QTextLayout>, double> BandSetter::LaidOut(const Plan& plan, size_t cell,
                                                                          const QStringList& texts) const
{
    const CellPlan& planned = plan.cells[cell];
    const auto lay = [&] {
        auto layout = std::make_shared<QTextLayout>(QString(), planned.font.value_or(plan.font), &LayoutDevice());
        const double height = LayOut(*layout, planned, texts);
        return std::pair<std::shared_ptr<const QTextLayout>, double>(std::move(layout), height);
    };
    // Only a text of one look, whose layout is that of its text alone, is kept, and only in a column whose texts
    // repeat: names and numbers that differ from row to row would crowd out the towns.
    constexpr int Trial = 64;
    const bool repeats = planned.looked < Trial || planned.found * 4 >= planned.looked;
    if (!planned.font || planned.pieces.size() != 1 || !repeats)
        return lay();
    const CellText key{&planned, texts[planned.pieces.front().text]};
    ++planned.looked;
    if (const auto kept = m_laidOut.constFind(key); kept != m_laidOut.cend()) {
        ++planned.found;
        return *kept;
    }
    if (m_laidOut.size() >= MostTextsKept)
        m_laidOut.clear();
    return *m_laidOut.insert(key, lay());
}

std::shared_ptr<const BandSetter::Plan> BandSetter::PlanFor(const QString& skeleton, const QStringList& texts,
                                                            const QList<double>& columns, const QString& html)
{
    const SetBand model(skeleton, columns, m_style, m_width);
    const QTextDocument& document = *model.Document();
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    auto* table = qobject_cast<QTextTable*>(frames.value(0));
    // Where a column has no share or width of its own, its width follows its text.
    const auto widths = table ? table->format().columnWidthConstraints() : QList<QTextLength>();
    const bool fixed = table && (table->columns() == 1 || (widths.size() == table->columns() &&
                                                           std::ranges::none_of(widths, [](const QTextLength& width) {
                                                               return width.type() == QTextLength::VariableLength;
                                                           })));
    if (frames.size() != 1 || !table || table->rows() != 1 || !fixed)
        return nullptr;

    auto plan = std::make_shared<Plan>();
    plan->font = document.defaultFont();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    double tallest = 0;
    for (int index = 0; index < table->columns();) {
        const QTextTableCell cell = table->cellAt(0, index);
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        const QTextBlock block = cell.firstCursorPosition().block();
        if (cell.rowSpan() != 1 || block != cell.lastCursorPosition().block() ||
            (format.verticalAlignment() != QTextCharFormat::AlignNormal &&
             format.verticalAlignment() != QTextCharFormat::AlignTop))
            return nullptr;

        CellPlan planned;
        // The text's place across the cell is the document's; down it, its padding and border, as for a cell whose
        // text is at the top.
        const QRectF text = layout.blockBoundingRect(block);
        planned.ground = QRectF(
            text.left() - (format.leftPadding() + format.leftBorder()) * PixelTwips, 0,
            text.width() + (format.leftPadding() + format.leftBorder() + format.rightPadding() + format.rightBorder()) *
                               PixelTwips,
            0);
        planned.textLeft = text.left();
        planned.textWidth = text.width();
        planned.textTop = (format.topPadding() + format.topBorder()) * PixelTwips;
        planned.below = (format.bottomPadding() + format.bottomBorder()) * PixelTwips;
        planned.background = format.background();
        for (const auto& [side, width, brush, style] :
             {std::tuple{Qt::TopEdge, format.topBorder(), format.topBorderBrush(), format.topBorderStyle()},
              {Qt::BottomEdge, format.bottomBorder(), format.bottomBorderBrush(), format.bottomBorderStyle()},
              {Qt::LeftEdge, format.leftBorder(), format.leftBorderBrush(), format.leftBorderStyle()},
              {Qt::RightEdge, format.rightBorder(), format.rightBorderBrush(), format.rightBorderStyle()}}) {
            if (width > 0 && style != QTextFrameFormat::BorderStyle_None && brush.style() != Qt::NoBrush)
                planned.edges.push_back({side, width * PixelTwips, brush});
        }
        planned.option = document.defaultTextOption();
        planned.option.setAlignment(block.blockFormat().alignment());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            for (const QChar c : fragment.fragment().text()) {
                const int number = c.unicode() - FirstMarker;
                if (c == QChar::LineSeparator)
                    planned.pieces.push_back({});
                else if (number >= 0 && number < texts.size())
                    planned.pieces.push_back({number, fragment.fragment().charFormat()});
                else
                    return nullptr;
            }
        }
        const bool oneLook = !planned.pieces.empty() && std::ranges::all_of(planned.pieces, [&](const Piece& piece) {
            return piece.text >= 0 && piece.format == planned.pieces.front().format;
        });
        if (oneLook && IsFontAndColour(planned.pieces.front().format)) {
            const QTextCharFormat& format = planned.pieces.front().format;
            planned.font = format.font().resolve(plan->font);
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                planned.pen = format.foreground().color();
            if (planned.pieces.size() == 1)
                planned.line = LineOf(planned);
        }
        tallest = std::max(tallest, planned.textTop + text.height() + planned.below);
        plan->cells.push_back(std::move(planned));
        index += cell.columnSpan();
    }
    plan->extra = model.Height() - tallest;

    // The row that the plan is for must come out as its document sets it, in its texts and its height.
    const SetBand byDocument(html, columns, m_style, m_width);
    const auto* set = qobject_cast<QTextTable*>(byDocument.Document()->rootFrame()->childFrames().value(0));
    for (size_t index = 0, cell = 0; set && index < size_t(set->columns()); ++cell) {
        const QTextTableCell shown = set->cellAt(0, static_cast<int>(index));
        if (cell >= plan->cells.size() ||
            shown.firstCursorPosition().block().text() != JoinedText(plan->cells[cell].pieces, texts).first)
            return nullptr;
        index += shown.columnSpan();
    }
    const auto byPlan = SetByPlan(*plan, texts);
    return set && std::abs(byPlan->Height() - byDocument.Height()) <= 1 ? plan : nullptr;
}

}
