#pragma once

#include "platform/chart/Chart.h"

#include <QWidget>

// The chart as a control.
namespace vm::inline chart {

/// Shows its chart at the chart's size, so that a viewport around it can scroll.
class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr);

    Chart& Model() { return m_chart; }
    const Chart& Model() const { return m_chart; }
    /// Takes the chart's size; call after changing it.
    void Refresh();

    /// The chart as a picture at screen resolution.
    QImage Picture() const;
    /// Puts the picture on the clipboard, replacing what was there.
    void CopyToClipboard() const;
    /// Prints the chart on one page of the current printer, at the top left within a margin, no larger than the page.
    /// Throws a `PrintError`.
    void Print(const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart m_chart;
};

/// Pixels of this screen in a twip, across.
double PixelsPerTwip(const QWidget& widget);

}
