#pragma once

#include "platform/chart/Chart.h"

#include <QFont>

#include <optional>

// What the chart's model and its painting share: fonts, and round scales for value axes.
namespace vm::inline chart {

QFont FontOf(const ChartFont& font);

/// A value axis: its ends, its step between labels and the number of steps.
struct Range {
    double low = 0;
    double high = 1;
    double step = 0.2;
    int divisions = 5;

    double Fraction(double value) const { return (value - low) / (high - low); }
};

/// Round values around `low` and `high`, in `divisions` parts when that is given.
Range NiceRange(double low, double high, std::optional<int> divisions);

/// Paints the chart into the area, as its model describes it.
void PaintChart(const Chart& chart, QPainter& painter, const QRectF& area);

}
