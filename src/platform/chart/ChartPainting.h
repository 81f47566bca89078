#pragma once

#include "platform/chart/Chart.h"

namespace vm::inline chart {

/// Paints the chart into the area, as its model describes it.
void PaintChart(const Chart& chart, QPainter& painter, const QRectF& area);

}
