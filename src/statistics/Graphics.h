#pragma once

#include "foundation/windows/Window.h"
#include "platform/chart/ChartView.h"

class QScrollArea;

namespace vm::statistics {

/// The chart of a cross-table, with copying, printing and the chart's options.
class Graphics : public Window {
public:
    struct FormArgs {
        QString title;
        QString footnote;
        /// What the categories are, and what the values count.
        QString categoryTitle;
        QString valueTitle;
        /// As `ChartData` makes it.
        std::vector<QStringList> data;
    };

    explicit Graphics(const FormArgs& args);

    ChartView& View() { return *m_chart; }

private:
    void PrintChart();

    QScrollArea* m_viewport;
    ChartView* m_chart;
};

}
