/*
 * Holds a chart's data and settings and works out the scales, fonts and colours that painting
 * needs. SetData turns a grid of text into categories and series; ValueExtent and the two
 * Effective functions derive ranges and spacings from them on request. Paint leaves the drawing to
 * PaintChart.
 */
#include "platform/chart/Chart.h"

#include "platform/chart/ChartPainting.h"
#include "platform/chart/Scales.h"

#include <QFontMetricsF>

#include <cmath>

namespace vm::inline chart {

// The 3D codes are the even ones from 0 to 8. The bound keeps out Pie2d (14) and XY2d (16), which
// are even but flat.
bool Is3d(ChartType type)
{
    return static_cast<int>(type) % 2 == 0 && static_cast<int>(type) < 10;
}

QFont FontOf(const ChartFont& font)
{
    QFont made(font.name);
    // A point is 20 twips, so 11 points give 220. Qt wants a pixel size above 0, hence the lower
    // limit.
    made.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    made.setBold((font.style & 1) != 0);
    made.setItalic((font.style & 2) != 0);
    made.setUnderline((font.style & 4) != 0);
    made.setHintingPreference(QFont::PreferNoHinting);
    return made;
}

QColor SeriesColour(int place)
{
    // Told apart with each kind of colour blindness; beyond them, the same hues darker, then lighter.
    static const QColor palette[] = {QColor(0, 114, 178),   QColor(230, 159, 0),  QColor(0, 158, 115),
                                     QColor(204, 121, 167), QColor(86, 180, 233), QColor(213, 94, 0),
                                     QColor(240, 228, 66),  QColor(90, 90, 90)};
    constexpr int size = std::size(palette);
    const QColor colour = palette[place % size];
    // Place 10 gives the third colour in round 1, so darker; from place 24 the colours repeat.
    const int round = (place / size) % 3;
    return round == 0 ? colour : round == 1 ? colour.darker(150) : colour.lighter(140);
}

Chart::Chart()
{
    title.font = {.size = 11, .style = 1};
    footnote.font = {.size = 9};
    legendFont = {.size = 8};
    labelFont = {.size = 8};
    axes[1].title.orientation = 2;
}

void Chart::SetData(const std::vector<QStringList>& grid)
{
    m_categories.clear();
    m_series.clear();
    for (size_t column = 1; column < grid.size(); ++column)
        m_categories += grid[column].value(0);
    const qsizetype rows = grid.empty() ? 0 : grid[0].size();
    for (qsizetype row = 1; row < rows; ++row) {
        ChartSeries series{grid[0].value(row), SeriesColour(static_cast<int>(row - 1)), false, {}};
        for (size_t column = 1; column < grid.size(); ++column) {
            bool isNumber = false;
            // A column shorter than the first yields empty text here, which counts as no number,
            // so each series still gets one value per category.
            const double value = grid[column].value(row).toDouble(&isNumber);
            series.values.push_back(isNumber ? std::optional(value) : std::nullopt);
        }
        m_series.push_back(std::move(series));
    }
}

std::pair<double, double> Chart::ValueExtent() const
{
    double low = 0;
    double high = 0;
    for (qsizetype category = 0; category < m_categories.size(); ++category) {
        double up = 0;
        double down = 0;
        for (const ChartSeries& series : m_series) {
            const double value = series.values[category].value_or(0);
            // Positive and negative values stack apart: 3, -2 and 4 reach from -2 to 7.
            if (stacking)
                (value < 0 ? down : up) += value;
            else
                low = std::min(low, value), high = std::max(high, value);
        }
        low = std::min(low, down);
        high = std::max(high, up);
    }
    return {low, high};
}

ValueScale Chart::EffectiveValueScale(int axis) const
{
    ValueScale scale = axes[std::clamp(axis, 0, 1)].valueScale;
    scale.majorDivision = std::max(1, scale.majorDivision);
    scale.minorDivision = std::max(1, scale.minorDivision);
    if (!scale.automatic)
        return scale;
    const auto [low, high] = ValueExtent();
    scale.majorDivision = NiceRange(low, high, std::nullopt).divisions;
    return scale;
}

CategoryScale Chart::EffectiveCategoryScale(int axis) const
{
    CategoryScale scale = axes[std::clamp(axis, 0, 1)].categoryScale;
    scale.divisionsPerLabel = std::max(1, scale.divisionsPerLabel);
    scale.divisionsPerTick = std::max(1, scale.divisionsPerTick);
    if (!scale.automatic || axis != 0 || m_categories.isEmpty())
        return scale;
    const double slot = size.width() * 0.7 / m_categories.size();
    // Assumes upright labels, which take a line's height each. With 60 categories on 11595 twips a
    // slot is about 135, so a height of 180 labels every second one.
    scale.divisionsPerLabel =
        std::max(1, static_cast<int>(std::ceil(QFontMetricsF(FontOf(labelFont)).height() / slot)));
    return scale;
}

void Chart::Paint(QPainter& painter, const QRectF& area) const
{
    PaintChart(*this, painter, area);
}

}
