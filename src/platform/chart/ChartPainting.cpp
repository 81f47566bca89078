/*
 * Draws a chart in twips, working from the outside in: title and footnote, legend, axis titles and
 * labels, then the plot in what room is left. PaintChart creates one Painting per call, whose
 * Paint picks the pie, XY or category routine by the chart's kind. For the last two, m_range must
 * be set before the axis titles are placed, and m_plot before values are turned into heights.
 * Later drawing covers earlier drawing, so the order of the steps decides what stays visible.
 */
#include "platform/chart/ChartPainting.h"

#include "platform/chart/Scales.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vm::inline chart {
namespace {

// Margin, Gap and the other lengths here are twips, 1440 to the inch.
constexpr double Margin = 150;
constexpr double Gap = 90;
// Categories beyond this number get no pie; a note in the corner tells how many were drawn.
constexpr int MostPies = 24;

// Orientation 1 puts one letter on a line, so "AB" becomes "A", line break, "B". Extent and
// DrawText both go through here and so measure and draw the same text.
QString Shown(const ChartText& text)
{
    if (text.orientation != 1)
        return text.text;
    QStringList letters;
    for (const QChar letter : text.text)
        letters += letter;
    return letters.join('\n');
}

/// The room that the text takes across and down the page.
QSizeF Extent(const ChartText& text)
{
    // The default size counts as empty, which callers take as the sign to reserve neither room nor
    // a gap.
    if (text.text.isEmpty())
        return {};
    const QSizeF size = QFontMetricsF(FontOf(text.font)).size(0, Shown(text));
    // Sideways text is measured lying flat, so its width and height change places on the page.
    return text.orientation >= 2 ? size.transposed() : size;
}

// Draws the text inside the band. Out-of-range alignment codes are clamped to the nearest known
// one, and the painter's state is restored at the end because font, pen and perhaps the rotation
// change.
void DrawText(QPainter& painter, const ChartText& text, const QRectF& band)
{
    if (text.text.isEmpty())
        return;
    static const Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify,
                                           Qt::AlignLeft};
    static const Qt::Alignment down[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter};
    const Qt::Alignment alignment =
        across[std::clamp(text.horzAlignment, 0, 4)] | down[std::clamp(text.vertAlignment, 0, 2)];
    painter.save();
    painter.setFont(FontOf(text.font));
    painter.setPen(text.font.colour);
    QRectF frame = band;
    // The origin moves to the band's centre before turning, so the frame lies around 0 with its
    // sides swapped: a band 300 wide and 4000 high gives a frame from (-2000, -150), 4000 wide and
    // 300 high. Alignment then follows the reading direction, so left means the bottom end for
    // text that reads upwards.
    if (text.orientation >= 2) {
        painter.translate(band.center());
        painter.rotate(text.orientation == 2 ? -90 : 90);
        frame = QRectF(-band.height() / 2, -band.width() / 2, band.height(), band.width());
    }
    // A line too long for its band ends in an ellipsis, rather than lose both its ends to the band's edges.
    QStringList lines = Shown(text).split('\n');
    // Stacked text is left out, as its lines are single letters.
    if (text.orientation != 1) {
        const QFontMetricsF metrics(FontOf(text.font));
        for (QString& line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, frame.width());
    }
    painter.drawText(frame, static_cast<int>(alignment), lines.join('\n'));
    painter.restore();
}

// Adding up steps leaves rounding dust: -0.3 + 3 * 0.1 gives about 5.6e-17, which is far below the
// step and is shown as 0. Twelve digits likewise turn 0.30000000000000004 into 0.3.
QString Number(double value, double step)
{
    if (std::abs(value) < step * 1e-6)
        value = 0;
    return QString::number(value, 'g', 12);
}

// Qt's factor is a percentage: 140 divides the brightness by 1.4, and 200 would halve it.
QColor Darker(const QColor& colour, int factor = 140)
{
    return colour.darker(factor);
}

// Shapes go round in fours: circle, square, triangle, diamond. The edge is a quarter of the radius
// wide, so markers keep their look at any size.
void DrawMarker(QPainter& painter, QPointF at, int shape, const QColor& colour, double radius)
{
    painter.save();
    painter.setPen(QPen(Darker(colour, 180), radius / 4));
    painter.setBrush(colour);
    switch (shape % 4) {
    case 0:
        painter.drawEllipse(at, radius, radius);
        break;
    case 1:
        painter.drawRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
        break;
    case 2:
        painter.drawPolygon(QPolygonF{at + QPointF(0, -radius * 1.2), at + QPointF(radius * 1.1, radius * 0.8),
                                      at + QPointF(-radius * 1.1, radius * 0.8)});
        break;
    default:
        painter.drawPolygon(QPolygonF{at + QPointF(0, -radius * 1.3), at + QPointF(radius * 1.3, 0),
                                      at + QPointF(0, radius * 1.3), at + QPointF(-radius * 1.3, 0)});
    }
    painter.restore();
}

/// The divisions that a scale asks of its range; none when the range may choose.
std::optional<int> Divisions(const ValueScale& scale)
{
    // The flag has to decide, not the number: EffectiveValueScale fills in majorDivision for an
    // automatic scale too.
    return scale.automatic ? std::nullopt : std::optional(scale.majorDivision);
}

/// The plain kind of a type, flat or not.
enum class Kind { Bar, Line, Area, Step, Combination, Pie, XY };

// The switch has no default, so a compiler can warn when a new chart type is not handled. A code
// outside the enumeration falls through to the end and is drawn as bars.
Kind KindOf(ChartType type)
{
    switch (type) {
    case ChartType::Bar3d:
    case ChartType::Bar2d:
        return Kind::Bar;
    case ChartType::Line3d:
    case ChartType::Line2d:
        return Kind::Line;
    case ChartType::Area3d:
    case ChartType::Area2d:
        return Kind::Area;
    case ChartType::Step3d:
    case ChartType::Step2d:
        return Kind::Step;
    case ChartType::Combination3d:
    case ChartType::Combination2d:
        return Kind::Combination;
    case ChartType::Pie2d:
        return Kind::Pie;
    case ChartType::XY2d:
        return Kind::XY;
    }
    return Kind::Bar;
}

/// Paints one chart: works out the layout once and keeps it for the parts.
class Painting {
public:
    // Keeps references to the chart and the painter, so both must outlive this object.
    Painting(const Chart& chart, QPainter& painter) : m_chart(chart), m_painter(painter) {}

    void Paint(const QRectF& area);

private:
    bool HasData() const;
    QRectF PlaceLegend(QRectF room);
    void PaintPies(const QRectF& room);
    void PaintXY(QRectF room);
    void PaintCategories(QRectF room);
    /// Draws the axes' titles and leaves room beside the plot for the labels of `m_range`: answers the labels' right
    /// edge, and narrows `room` to what is left.
    double PlaceAxisTitles(QRectF& room);
    void PaintValueAxis(const Range& range, const QRectF& plot, QPointF depth, double labelRight);
    void PaintCategoryLabels(const QRectF& plot, double top, int stride, bool upright);
    // Page coordinates grow downwards, so the fraction is taken off the bottom: a fraction of 0.25
    // in a plot 4000 high with its bottom at 5000 gives 4000. Needs both m_range and m_plot.
    double ValueY(double value) const { return m_plot.bottom() - m_range.Fraction(value) * m_plot.height(); }
    void Bar(const QRectF& front, QPointF depth, const QColor& colour);
    void Ribbon(const QPolygonF& line, QPointF depth, const QColor& colour, bool filled, double base);

    const Chart& m_chart;
    QPainter& m_painter;
    // Set by Paint before any part measures or draws labels.
    QFont m_labels;
    // The range of the value axis; pies do not use it.
    Range m_range;
    // The front face of the plot, without the depth of a 3D chart.
    QRectF m_plot;
};

bool Painting::HasData() const
{
    return !m_chart.Categories().isEmpty() && !m_chart.Series().empty();
}

// Takes bands off `room` one after another, so each part is laid out in what the earlier ones
// left. The save at the start is matched by a restore on both ways out.
void Painting::Paint(const QRectF& area)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.fillRect(area, Qt::white);
    m_labels = FontOf(m_chart.labelFont);
    QRectF room = area.adjusted(Margin, Margin, -Margin, -Margin);

    if (const QSizeF title = Extent(m_chart.title); !title.isEmpty()) {
        DrawText(m_painter, m_chart.title, QRectF(room.left(), room.top(), room.width(), title.height()));
        room.setTop(room.top() + title.height() + Gap);
    }
    if (const QSizeF footnote = Extent(m_chart.footnote); !footnote.isEmpty()) {
        // A long footnote may take at most a third of the height that is left, so that the plot
        // keeps the larger share.
        const double height = std::min(footnote.height(), room.height() / 3);
        DrawText(m_painter, m_chart.footnote, QRectF(room.left(), room.bottom() - height, room.width(), height));
        room.setBottom(room.bottom() - height - Gap);
    }
    // Title and footnote are drawn by now, so an empty chart still carries them. The test has to
    // come before the layout, which divides by the number of categories.
    if (!HasData()) {
        m_painter.setPen(QColor(110, 110, 110));
        m_painter.setFont(m_labels);
        m_painter.drawRect(room);
        m_painter.drawText(room, Qt::AlignCenter, QStringLiteral("No data to chart"));
        m_painter.restore();
        return;
    }
    if (m_chart.showLegend)
        room = PlaceLegend(room);
    const Kind kind = KindOf(m_chart.type);
    if (kind == Kind::Pie)
        PaintPies(room);
    else if (kind == Kind::XY)
        PaintXY(room);
    else
        PaintCategories(room);
    m_painter.restore();
}

// Draws the legend at the right edge, centred in height, and returns the room to its left. Names
// that do not fit the width are elided, and series that do not fit the height are summed up in a
// last line.
QRectF Painting::PlaceLegend(QRectF room)
{
    const QFont font = FontOf(m_chart.legendFont);
    const QFontMetricsF metrics(font);
    const double line = metrics.height() * 1.25;
    const double swatch = metrics.height() * 0.8;
    double widest = 0;
    for (const ChartSeries& series : m_chart.Series())
        widest = std::max(widest, metrics.horizontalAdvance(series.legendText));
    // Three gaps: left of the swatch, between swatch and name, and right of the name. The limit of
    // 30% keeps long names from squeezing the plot.
    const double width = std::min(widest + swatch + 3 * Gap, room.width() * 0.3);
    const int fit = std::max(1, static_cast<int>((room.height() - 2 * Gap) / line));
    const int count = static_cast<int>(m_chart.Series().size());
    // One line is given up for the remainder. With room for 10 lines and 14 series, 9 are shown
    // and the tenth line says "and 5 more"; with room for 1 line and 3 series, it says just "and 3
    // more".
    const int shown = count > fit ? fit - 1 : count;
    const double height = (shown + (count > shown ? 1 : 0)) * line + 2 * Gap;
    const QRectF box(room.right() - width, room.center().y() - height / 2, width, height);

    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(QColor(160, 160, 160));
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(box);
    for (int place = 0; place < shown; ++place) {
        const ChartSeries& series = m_chart.Series()[place];
        const double top = box.top() + Gap + place * line;
        m_painter.setPen(Darker(series.fill));
        m_painter.setBrush(series.fill);
        m_painter.drawRect(QRectF(box.left() + Gap, top + (line - swatch) / 2, swatch, swatch));
        m_painter.setPen(m_chart.legendFont.colour);
        const QRectF text(box.left() + 2 * Gap + swatch, top, box.width() - 3 * Gap - swatch, line);
        m_painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(series.legendText, Qt::ElideRight, text.width()));
    }
    if (count > shown) {
        m_painter.setPen(m_chart.legendFont.colour);
        m_painter.drawText(QRectF(box.left() + Gap, box.top() + Gap + shown * line, box.width() - 2 * Gap, line),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("and %1 more").arg(count - shown));
    }
    m_painter.restore();
    // The plot ends a gap short of the box.
    room.setRight(box.left() - Gap);
    return room;
}

// Draws one pie per category, with a slice for each series, in a grid of equal cells filled row by
// row. Negative and missing values count as 0.
void Painting::PaintPies(const QRectF& room)
{
    const QStringList& categories = m_chart.Categories();
    const int count = std::min<int>(static_cast<int>(categories.size()), MostPies);
    const QFontMetricsF metrics(m_labels);
    // Chooses the columns so that cells come out roughly square: 6 pies in a room twice as wide as
    // high give the root of 12, rounded up to 4 columns, and so 2 rows.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * room.width() / room.height()))));
    const int rows = (count + columns - 1) / columns;
    const double cellWidth = room.width() / columns;
    const double cellHeight = room.height() / rows;
    m_painter.setFont(m_labels);
    for (int category = 0; category < count; ++category) {
        const int line = category / columns;
        const QRectF cell(room.left() + (category % columns) * cellWidth, room.top() + line * cellHeight, cellWidth,
                          cellHeight);
        // Leaves room for the label line and two gaps; a cell too small for them gets a diameter
        // of 0 instead of a negative one.
        const double diameter = std::max(0.0, std::min(cell.width(), cell.height() - metrics.height()) - 2 * Gap);
        const QRectF pie(cell.center().x() - diameter / 2, cell.top() + Gap, diameter, diameter);
        double total = 0;
        for (const ChartSeries& series : m_chart.Series())
            total += std::max(0.0, series.values[category].value_or(0));
        m_painter.setPen(QPen(Qt::white, 15));
        // Nothing to share out: an empty outline stands for the pie, and the division by the total
        // is avoided.
        if (total <= 0) {
            m_painter.setPen(QColor(160, 160, 160));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawEllipse(pie);
        } else {
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at 90 degrees and using negative spans makes the slices run clockwise from
            // the top. Values 1 and 3 give spans of 1440 and 4320, a quarter and three quarters.
            double start = 90 * 16;
            for (const ChartSeries& series : m_chart.Series()) {
                const double share = std::max(0.0, series.values[category].value_or(0)) / total;
                const double span = share * 360 * 16;
                m_painter.setBrush(series.fill);
                m_painter.drawPie(pie, static_cast<int>(std::lround(start)), -static_cast<int>(std::lround(span)));
                // The exact span is taken off, not the rounded one, so rounding errors do not add
                // up round the pie.
                start -= span;
            }
        }
        m_painter.setPen(m_chart.labelFont.colour);
        m_painter.drawText(QRectF(cell.left(), pie.bottom() + Gap / 2, cell.width(), metrics.height()),
                           Qt::AlignHCenter | Qt::AlignTop,
                           metrics.elidedText(categories[category], Qt::ElideRight, cell.width()));
    }
    if (count < categories.size()) {
        m_painter.setPen(QColor(110, 110, 110));
        m_painter.drawText(room, Qt::AlignRight | Qt::AlignBottom,
                           QStringLiteral("The first %1 of %2 categories").arg(count).arg(categories.size()));
    }
}

// The labels of the value axis are measured first, so m_range must already be set. The title of
// axis 1 takes its strip on the left before that of axis 0 takes one at the bottom, which is
// therefore centred or aligned beside the first, not under it.
double Painting::PlaceAxisTitles(QRectF& room)
{
    const QFontMetricsF metrics(m_labels);
    double labelWidth = 0;
    for (int division = 0; division <= m_range.divisions; ++division)
        labelWidth = std::max(labelWidth,
                              metrics.horizontalAdvance(Number(m_range.low + division * m_range.step, m_range.step)));
    const ChartText& xTitle = m_chart.axes[0].title;
    const ChartText& yTitle = m_chart.axes[1].title;
    const QSizeF xTitleSize = Extent(xTitle);
    const QSizeF yTitleSize = Extent(yTitle);
    if (!yTitleSize.isEmpty()) {
        // A title across the page beside the axis leaves the plot most of the width.
        const double width = std::min(yTitleSize.width(), room.width() / 3);
        DrawText(m_painter, yTitle, QRectF(room.left(), room.top(), width, room.height()));
        room.setLeft(room.left() + width + Gap);
    }
    if (!xTitleSize.isEmpty()) {
        DrawText(m_painter, xTitle,
                 QRectF(room.left(), room.bottom() - xTitleSize.height(), room.width(), xTitleSize.height()));
        room.setBottom(room.bottom() - xTitleSize.height() - Gap);
    }
    // The 80 is the space between label and tick, which PaintValueAxis takes off again; the 60 is
    // the length of the tick. With room from 1000 and labels 400 wide, labels end at 1400, ticks
    // run from 1480 to 1540, and the plot starts at 1540.
    const double labelRight = room.left() + labelWidth + 80;
    room.setLeft(labelRight + 60);
    return labelRight;
}

// Draws grid lines, ticks and labels from the lowest division up. It runs before the series are
// drawn, so that the grid stays behind them. A null depth means a flat chart.
void Painting::PaintValueAxis(const Range& range, const QRectF& plot, QPointF depth, double labelRight)
{
    const ValueScale scale = m_chart.EffectiveValueScale(1);
    // On this axis the category scale's spacings count divisions: a divisionsPerLabel of 2 labels
    // every second grid line. The effective scale is never below 1, which the remainders below
    // rely on.
    const CategoryScale spacing = m_chart.EffectiveCategoryScale(1);
    const QFontMetricsF metrics(m_labels);
    m_painter.setFont(m_labels);
    for (int division = 0; division <= range.divisions; ++division) {
        const double value = range.low + division * range.step;
        const double y = plot.bottom() - range.Fraction(value) * plot.height();
        m_painter.setPen(QPen(QColor(215, 215, 215), 10));
        // In a 3D chart the grid line lies on the back wall, and the short line after it crosses
        // the side wall to join it to the axis.
        m_painter.drawLine(QPointF(plot.left(), y) + depth, QPointF(plot.right(), y) + depth);
        if (!depth.isNull())
            m_painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left(), y) + depth);
        m_painter.setPen(QPen(QColor(90, 90, 90), 10));
        if (division % spacing.divisionsPerTick == 0)
            m_painter.drawLine(QPointF(plot.left() - 60, y), QPointF(plot.left(), y));
        // Minor ticks stand above their division, so the topmost one has none.
        if (division < range.divisions) {
            for (int minor = 1; minor < scale.minorDivision; ++minor) {
                // With a plot 4000 high, 5 divisions and 4 minor parts, the ticks stand 200, 400
                // and 600 above the grid line. Steps 0 and 4 would fall on the major ticks.
                const double between = y - plot.height() / range.divisions * minor / scale.minorDivision;
                m_painter.drawLine(QPointF(plot.left() - 30, between), QPointF(plot.left(), between));
            }
        }
        if (division % spacing.divisionsPerLabel == 0) {
            m_painter.setPen(m_chart.labelFont.colour);
            const double height = metrics.height();
            // The box reaches far to the left so that right-aligned numbers are not cut; their
            // right edge is what counts.
            m_painter.drawText(QRectF(labelRight - 3000, y - height / 2, 3000 - 80, height),
                               Qt::AlignRight | Qt::AlignVCenter, Number(value, range.step));
        }
    }
}

// Writes every `stride`-th label centred under its category. The stride must be at least 1, or the
// loop would not end.
void Painting::PaintCategoryLabels(const QRectF& plot, double top, int stride, bool upright)
{
    const QStringList& categories = m_chart.Categories();
    const QFontMetricsF metrics(m_labels);
    const double width = plot.width() / categories.size();
    // Flat labels may spread over the categories they stand for; upright ones are limited by
    // height instead.
    const double room = upright ? std::min(2000.0, plot.height() / 2) : width * stride;
    m_painter.setFont(m_labels);
    m_painter.setPen(m_chart.labelFont.colour);
    for (qsizetype index = 0; index < categories.size(); index += stride) {
        const double centre = plot.left() + (index + 0.5) * width;
        const QString text = metrics.elidedText(categories[index], Qt::ElideRight, room);
        if (upright) {
            m_painter.save();
            // After the turn, negative x points down the page. The frame from -room to 0 thus
            // hangs below `top`, and right alignment brings the end of the text up to the axis.
            m_painter.translate(centre, top);
            m_painter.rotate(-90);
            m_painter.drawText(QRectF(-room, -metrics.height() / 2, room, metrics.height()),
                               Qt::AlignRight | Qt::AlignVCenter, text);
            m_painter.restore();
        } else {
            m_painter.drawText(QRectF(centre - room / 2, top, room, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                               text);
        }
    }
}

// Paints a bar, with a lighter top and a darker right side when it has depth. Those two faces are
// the visible ones because the depth runs up and to the right.
void Painting::Bar(const QRectF& front, QPointF depth, const QColor& colour)
{
    // Bars for negative values arrive with a negative height; normalising puts the corners where
    // the faces expect them.
    const QRectF face = front.normalized();
    // Narrow bars go without edges, which would otherwise hide their colour.
    const QPen edge = face.width() < 60 ? QPen(Qt::NoPen) : QPen(Darker(colour, 170), 8);
    if (!depth.isNull()) {
        m_painter.setPen(edge);
        m_painter.setBrush(colour.lighter(125));
        m_painter.drawPolygon(
            QPolygonF{face.topLeft(), face.topLeft() + depth, face.topRight() + depth, face.topRight()});
        m_painter.setBrush(Darker(colour));
        m_painter.drawPolygon(
            QPolygonF{face.topRight(), face.topRight() + depth, face.bottomRight() + depth, face.bottomRight()});
    }
    // The front is drawn last, over the edges of the other two faces.
    m_painter.setPen(edge);
    m_painter.setBrush(colour);
    m_painter.drawRect(face);
}

// Draws one unbroken run of points as a line, a filled area or, with depth, a band. `base` matters
// just for filled runs and must be shifted as the points are.
void Painting::Ribbon(const QPolygonF& line, QPointF depth, const QColor& colour, bool filled, double base)
{
    // A single point has no line to draw, so a flat chart shows a dot to keep the value visible.
    // An empty run, such as a bar series leaves behind, draws nothing.
    if (line.size() < 2) {
        if (line.size() == 1 && depth.isNull())
            DrawMarker(m_painter, line[0], 0, colour, 35);
        return;
    }
    if (filled) {
        QPolygonF area = line;
        // Closes the outline along the base line, from below the last point back to below the
        // first.
        area << QPointF(line.back().x(), base) << QPointF(line.front().x(), base);
        if (!depth.isNull()) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(Darker(colour));
            m_painter.drawPolygon(area.translated(depth));
        }
        QColor fill = colour;
        // Flat areas that are not stacked overlap, so the ones behind must shine through.
        if (depth.isNull() && !m_chart.stacking)
            fill.setAlpha(190);
        m_painter.setPen(QPen(Darker(colour, 160), 10));
        m_painter.setBrush(fill);
        m_painter.drawPolygon(area);
    }
    if (!depth.isNull()) {
        m_painter.setPen(QPen(Darker(colour, 170), 8));
        // One four-sided strip per segment joins the front edge to the back one. Rising and level
        // segments are light and falling ones dark; a smaller y is higher on the page.
        for (qsizetype point = 1; point < line.size(); ++point) {
            const QPointF a = line[point - 1];
            const QPointF b = line[point];
            m_painter.setBrush(b.y() < a.y() || a.y() == b.y() ? colour.lighter(115) : Darker(colour, 120));
            m_painter.drawPolygon(QPolygonF{a, b, b + depth, a + depth});
        }
    } else if (!filled) {
        m_painter.setPen(QPen(colour, 40, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(line);
    }
}

// Draws bar, line, area, step and combination charts, flat or deep. The order is fixed by what
// depends on what: the value range gives the label width, that gives the room for the categories,
// that decides how their labels lie, and their height in turn gives the plot.
void Painting::PaintCategories(QRectF room)
{
    const QStringList& categories = m_chart.Categories();
    const std::vector<ChartSeries>& all = m_chart.Series();
    const Kind kind = KindOf(m_chart.type);
    const bool deep = Is3d(m_chart.type);
    const bool stacked = m_chart.stacking;
    const qsizetype count = categories.size();

    const auto [low, high] = m_chart.ValueExtent();
    m_range = NiceRange(low, high, Divisions(m_chart.EffectiveValueScale(1)));
    const double labelRight = PlaceAxisTitles(room);
    const QFontMetricsF metrics(m_labels);

    // Category labels lie flat when they fit, else upright; too many for even that are thinned out.
    double widest = 0;
    for (const QString& category : categories)
        widest = std::max(widest, metrics.horizontalAdvance(category));
    const double slot = room.width() / count;
    // Decided on the room before the depth is taken off, so the plot may end up with narrower
    // slots than the one tested here; the stride further down makes up for that.
    const bool upright = widest + Gap > slot;
    const double labelsHeight = upright ? std::min(widest, std::min(2000.0, room.height() / 2)) : metrics.height();
    room.setBottom(room.bottom() - labelsHeight - Gap);

    // Deep charts put each series in a row of its own, one behind the other. Stacked series share
    // a single row, as they share their columns.
    const int rows = deep && !stacked ? static_cast<int>(all.size()) : 1;
    // The depth runs right and up, hence the negative y. A room of 10000 by 5000 gives (800,
    // -550).
    const QPointF fullDepth =
        deep ? QPointF(std::min(room.width(), room.height()) * 0.16, -std::min(room.width(), room.height()) * 0.11)
             : QPointF();
    // Makes space for the depth at the top and on the right, so the back wall stays inside the
    // room. With the depth of (800, -550), the plot starts 550 lower and is 800 narrower and 550
    // less high.
    m_plot =
        QRectF(room.left(), room.top() - fullDepth.y(), room.width() - fullDepth.x(), room.height() + fullDepth.y());
    const double width = m_plot.width() / count;
    const QPointF rowDepth = fullDepth / rows;

    // Walls and grid.
    m_painter.setPen(QPen(QColor(150, 150, 150), 10));
    m_painter.setBrush(QColor(248, 248, 248));
    m_painter.drawRect(m_plot.translated(fullDepth));
    if (deep) {
        m_painter.setBrush(QColor(236, 236, 236));
        m_painter.drawPolygon(QPolygonF{m_plot.topLeft(), m_plot.topLeft() + fullDepth, m_plot.bottomLeft() + fullDepth,
                                        m_plot.bottomLeft()});
        m_painter.drawPolygon(QPolygonF{m_plot.bottomLeft(), m_plot.bottomLeft() + fullDepth,
                                        m_plot.bottomRight() + fullDepth, m_plot.bottomRight()});
    }
    PaintValueAxis(m_range, m_plot, fullDepth, labelRight);

    const CategoryScale spacing = m_chart.EffectiveCategoryScale(0);
    int stride = spacing.divisionsPerLabel;
    // An automatic spacing is worked out anew from the real plot width: upright labels 190 high in
    // slots of 100 give a stride of 2. A spacing set by hand is kept.
    if (spacing.automatic)
        stride = std::max(1, static_cast<int>(std::ceil((upright ? metrics.height() : widest + Gap) / width)));
    m_painter.setPen(QPen(QColor(90, 90, 90), 10));
    // Ticks mark the borders between categories, not their centres, so 5 categories have 6 of
    // them.
    for (qsizetype index = 0; index <= count; index += spacing.divisionsPerTick)
        m_painter.drawLine(QPointF(m_plot.left() + index * width, m_plot.bottom()),
                           QPointF(m_plot.left() + index * width, m_plot.bottom() + 60));
    PaintCategoryLabels(m_plot, m_plot.bottom() + Gap, stride, upright);
    // Divisions given to the category axis split it into as many parts, with grid lines between them.
    if (const ValueScale parts = m_chart.EffectiveValueScale(0); !m_chart.axes[0].valueScale.automatic) {
        const double part = m_plot.width() / parts.majorDivision;
        // Runs up to and including the last part so that its minor ticks are drawn too; the grid
        // line at the plot's right edge is left out.
        for (int division = 1; division <= parts.majorDivision; ++division) {
            const double x = m_plot.left() + division * part;
            m_painter.setPen(QPen(QColor(190, 190, 190), 10, Qt::DashLine));
            if (division < parts.majorDivision)
                m_painter.drawLine(QPointF(x, m_plot.top()) + fullDepth, QPointF(x, m_plot.bottom()) + fullDepth);
            m_painter.setPen(QPen(QColor(90, 90, 90), 10));
            for (int minor = 1; minor < parts.minorDivision; ++minor) {
                // Counted leftwards from the part's right border.
                const double tick = x - part * minor / parts.minorDivision;
                m_painter.drawLine(QPointF(tick, m_plot.bottom()), QPointF(tick, m_plot.bottom() + 30));
            }
        }
    }

    // Bars and areas start from 0, or from the nearest end of the range should 0 lie outside it.
    const double base = ValueY(std::clamp(0.0, m_range.low, m_range.high));
    const auto clampY = [&](double value) { return ValueY(std::clamp(value, m_range.low, m_range.high)); };
    // Running totals per category, kept apart by sign and carried from one series to the next.
    std::vector<double> upStack(count, 0);
    std::vector<double> downStack(count, 0);
    std::vector<int> barSeries;
    for (int place = 0; place < std::ssize(all); ++place) {
        // In a combination the series take turns: of three, places 0 and 2 are bars and place 1 is
        // a line.
        if (kind == Kind::Bar || (kind == Kind::Combination && place % 2 == 0))
            barSeries.push_back(place);
    }

    // From the back row to the front one, so that the front hides the back.
    for (int place = static_cast<int>(all.size()) - 1; place >= 0; --place) {
        const ChartSeries& series = all[place];
        const int row = rows == 1 ? 0 : place;
        // A row's content takes 80% of its depth and starts 10% in, which leaves a space between
        // rows. In a flat chart the depth is null, and so is the shift.
        const QPointF shift = rowDepth * row + rowDepth * 0.1;
        const QPointF depth = deep ? rowDepth * 0.8 : QPointF();
        const bool isBar = std::ranges::find(barSeries, place) != barSeries.end();
        QPolygonF line;
        std::vector<QPointF> markers;
        // Draws the points gathered so far and begins a new run. The area's base is shifted along
        // with its points.
        const auto flush = [&] {
            if (kind == Kind::Area)
                Ribbon(line.translated(shift), depth, series.fill, true, base + shift.y());
            else
                Ribbon(line.translated(shift), depth, series.fill, false, base);
            line.clear();
        };
        for (qsizetype category = 0; category < count; ++category) {
            const std::optional<double> value = series.values[category];
            const double left = m_plot.left() + category * width;
            double from = 0;
            double to = value.value_or(0);
            if (stacked) {
                // The loop starts with the last series, so that one lies next to 0: values 3, -2
                // and 4 give bars from 4 to 7, from 0 to -2 and from 0 to 4.
                double& stack = to < 0 ? downStack[category] : upStack[category];
                from = stack;
                to += stack;
                stack = to;
            }
            if (isBar) {
                // A missing value gets neither bar nor marker, and its total stays as it was.
                if (!value)
                    continue;
                QRectF bar;
                // A bar with the column to itself takes the middle 60% of the slot.
                if (stacked || rows > 1 || barSeries.size() == 1) {
                    bar = QRectF(left + width * 0.2, clampY(to), width * 0.6, clampY(from) - clampY(to));
                } else {
                    const auto slot = std::ranges::find(barSeries, place) - barSeries.begin();
                    // Neighbouring bars share 80% of the slot: two series in a slot of 1000 stand
                    // at 100 and 500, each 400 wide.
                    const double each = width * 0.8 / barSeries.size();
                    bar = QRectF(left + width * 0.1 + slot * each, clampY(to), each, base - clampY(to));
                }
                Bar(bar.translated(shift), depth, series.fill);
                // The bar's top is the end at its value, for negative bars too, because the
                // rectangle has not been normalised here.
                markers.push_back(QPointF(bar.center().x(), bar.top()) + shift);
                continue;
            }
            // A missing value breaks a line or a step in two. An area is not broken but goes on
            // with 0 added.
            if (!value && kind != Kind::Area) {
                flush();
                continue;
            }
            const double y = clampY(to);
            if (kind == Kind::Step) {
                // Two points span the whole slot; the riser comes from joining them to the next
                // category's.
                line << QPointF(left, y) << QPointF(left + width, y);
            } else {
                line << QPointF(left + width / 2, y);
            }
            markers.push_back(QPointF(left + width / 2, y) + shift);
        }
        // The last run has no gap after it to end it.
        flush();
        // Markers come after the run so that the line does not cover them. Their radius is a fifth
        // of the slot within 20 to 60, so a slot of 200 gives 40.
        if (series.showMarker) {
            for (const QPointF& at : markers)
                DrawMarker(m_painter, at, place, series.fill.lighter(130), std::clamp(width / 5, 20.0, 60.0));
        }
    }
    // The axes are drawn last, or bars and areas would cover them.
    m_painter.setPen(QPen(QColor(90, 90, 90), 12));
    m_painter.drawLine(QPointF(m_plot.left(), base), QPointF(m_plot.right(), base));
    m_painter.drawLine(m_plot.topLeft(), m_plot.bottomLeft());
}

// Draws a flat chart of points joined by lines, with a number scale along both axes. Categories
// serve here as the index that ties an X value to its Y value.
void Painting::PaintXY(QRectF room)
{
    const std::vector<ChartSeries>& all = m_chart.Series();
    const qsizetype count = m_chart.Categories().size();
    // Series go in pairs of X and Y values; a last one alone is drawn against the categories' numbers.
    struct Pair {
        const ChartSeries* x;
        const ChartSeries* y;
        int place;
    };
    std::vector<Pair> pairs;
    // Five series make the pairs 0 with 1 and 2 with 3, while 4 stands alone and gets the X values
    // 1, 2, 3 and so on.
    for (int place = 0; place < std::ssize(all); place += 2)
        pairs.push_back(place + 1 < std::ssize(all) ? Pair{&all[place], &all[place + 1], place}
                                                    : Pair{nullptr, &all[place], place});
    const auto xOf = [](const Pair& pair, qsizetype category) {
        return pair.x ? pair.x->values[category] : std::optional(static_cast<double>(category + 1));
    };
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool any = false;
    for (const Pair& pair : pairs) {
        for (qsizetype category = 0; category < count; ++category) {
            const auto x = xOf(pair, category);
            const auto y = pair.y->values[category];
            if (!x || !y)
                continue;
            // The first complete point sets all four limits. Starting from 0 instead would keep
            // the upper ends from ever falling below 0.
            if (!any)
                xLow = xHigh = *x, yLow = yHigh = *y, any = true;
            xLow = std::min(xLow, *x), xHigh = std::max(xHigh, *x);
            yLow = std::min(yLow, *y), yHigh = std::max(yHigh, *y);
        }
    }
    // Both axes reach down to 0 at least: values from 40 to 90 are charted from 0. The upper end
    // is not drawn to 0, so values from -8 to -3 ask for just that range.
    const Range xRange = NiceRange(std::min(0.0, xLow), xHigh, Divisions(m_chart.EffectiveValueScale(0)));
    m_range = NiceRange(std::min(0.0, yLow), yHigh, Divisions(m_chart.EffectiveValueScale(1)));
    const double labelRight = PlaceAxisTitles(room);
    const QFontMetricsF metrics(m_labels);
    // The X labels are numbers on a single line, so one line's height is enough.
    room.setBottom(room.bottom() - metrics.height() - Gap);
    m_plot = room;

    m_painter.setPen(QPen(QColor(150, 150, 150), 10));
    m_painter.setBrush(QColor(248, 248, 248));
    m_painter.drawRect(m_plot);
    PaintValueAxis(m_range, m_plot, {}, labelRight);
    const CategoryScale xSpacing = m_chart.EffectiveCategoryScale(0);
    m_painter.setFont(m_labels);
    for (int division = 0; division <= xRange.divisions; ++division) {
        const double x = m_plot.left() + division * m_plot.width() / xRange.divisions;
        m_painter.setPen(QPen(QColor(215, 215, 215), 10));
        m_painter.drawLine(QPointF(x, m_plot.top()), QPointF(x, m_plot.bottom()));
        m_painter.setPen(QPen(QColor(90, 90, 90), 10));
        if (division % xSpacing.divisionsPerTick == 0)
            m_painter.drawLine(QPointF(x, m_plot.bottom()), QPointF(x, m_plot.bottom() + 60));
        if (division % xSpacing.divisionsPerLabel == 0) {
            m_painter.setPen(m_chart.labelFont.colour);
            m_painter.drawText(QRectF(x - 1500, m_plot.bottom() + Gap, 3000, metrics.height()), Qt::AlignHCenter,
                               Number(xRange.low + division * xRange.step, xRange.step));
        }
    }
    for (const Pair& pair : pairs) {
        QPolygonF line;
        for (qsizetype category = 0; category < count; ++category) {
            const auto x = xOf(pair, category);
            const auto y = pair.y->values[category];
            // Points are joined in the order of the categories, not sorted by X. A point that
            // lacks either value is left out, and the line goes straight on to the next one.
            if (x && y)
                line << QPointF(m_plot.left() + xRange.Fraction(*x) * m_plot.width(), ValueY(*y));
        }
        // The pair takes its colour and its marker setting from its first series.
        const QColor colour = (pair.x ? *pair.x : *pair.y).fill;
        m_painter.setPen(QPen(colour, 25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(line);
        const bool marked = (pair.x ? pair.x : pair.y)->showMarker;
        // Points are marked in any case, small by default and large when markers are asked for.
        // Halving the place numbers the pairs, so that neighbouring pairs get different shapes.
        for (const QPointF& point : line)
            DrawMarker(m_painter, point, pair.place / 2, colour, marked ? 55 : 22);
    }
}

}

// The painter's unit must already be a twip; nothing in here sets a scale.
void PaintChart(const Chart& chart, QPainter& painter, const QRectF& area)
{
    Painting(chart, painter).Paint(area);
}

}
