#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QRectF;

// A chart of categories and series that paints itself alike on screen, on the clipboard and on paper.
namespace vm::inline chart {

/// The kinds of chart, by their stored codes. Pie and XY are flat only.
enum class ChartType {
    Bar3d = 0,
    Bar2d = 1,
    Line3d = 2,
    Line2d = 3,
    Area3d = 4,
    Area2d = 5,
    Step3d = 6,
    Step2d = 7,
    Combination3d = 8,
    Combination2d = 9,
    Pie2d = 14,
    XY2d = 16,
};

bool Is3d(ChartType type);

struct ChartFont {
    QString name = QStringLiteral("Arial");
    /// In points.
    double size = 10;
    /// 1 bold + 2 italic + 4 underline.
    int style = 0;
    QColor colour = Qt::black;
};

/// The font in twips, the painter's unit.
QFont FontOf(const ChartFont& font);

struct ChartText {
    QString text;
    /// 0 horizontal, 1 vertical (letters stacked), 2 reading upwards, 3 reading downwards.
    int orientation = 0;
    /// 0 left, 1 right, 2 centre, 3 fill, 4 flush.
    int horzAlignment = 2;
    /// 0 top, 1 bottom, 2 centre.
    int vertAlignment = 2;
    ChartFont font;
};

struct ValueScale {
    /// Round values chosen by the chart; the divisions then tell what it chose.
    bool automatic = true;
    /// Parts between the lowest and highest value, each with a grid line and a label.
    int majorDivision = 5;
    /// Ticks within each major part.
    int minorDivision = 1;
};

struct CategoryScale {
    /// Labels as dense as they fit without touching.
    bool automatic = true;
    /// Every how many categories a label stands.
    int divisionsPerLabel = 1;
    /// Every how many categories a tick stands.
    int divisionsPerTick = 1;
};

struct ChartAxis {
    ChartText title;
    ValueScale valueScale;
    CategoryScale categoryScale;
};

struct ChartSeries {
    QString legendText;
    QColor fill;
    bool showMarker = false;
    /// One for each category; none where the text was no number.
    std::vector<std::optional<double>> values;
};

/// Axis 0 runs along the categories (or the X values of an XY chart), axis 1 along the values. Sizes are in twips.
class Chart {
public:
    Chart();

    ChartType type = ChartType::Bar2d;
    bool showLegend = true;
    bool stacking = false;
    ChartText title;
    ChartText footnote;
    ChartFont legendFont;
    ChartFont labelFont;
    std::array<ChartAxis, 2> axes;
    QSize size{11595, 7965};

    /// `grid[i][j]`: row 0 holds the category labels from column 1 on, column 0 the series labels from row 1 on, and
    /// the rest the values as text. Each series takes the colour of its place in a palette that colour-blind eyes
    /// tell apart.
    void SetData(const std::vector<QStringList>& grid);
    const QStringList& Categories() const { return m_categories; }
    std::vector<ChartSeries>& Series() { return m_series; }
    const std::vector<ChartSeries>& Series() const { return m_series; }

    /// The lowest and the highest value, with 0 between them; of the stacks where the series are stacked.
    std::pair<double, double> ValueExtent() const;
    /// The scale as painting uses it: the automatic one's chosen divisions, and never a division below 1.
    ValueScale EffectiveValueScale(int axis) const;
    CategoryScale EffectiveCategoryScale(int axis) const;

    /// Paints into `area`, in which the painter's unit is a twip.
    void Paint(QPainter& painter, const QRectF& area) const;

private:
    QStringList m_categories;
    std::vector<ChartSeries> m_series;
};

/// The palette's colour for the series at that 0-based place.
QColor SeriesColour(int place);

}
