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
    /// Prints the chart on one page of A4 of the current printer, turned to its own shape and as large as fits within
    /// a margin, in its own proportions, with `note` in small type under it. Throws a `PrintError`.
    void Print(const QString& title, const QString& note = {}) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart m_chart;
};

/// Pixels of this screen in a twip, across.
double PixelsPerTwip(const QWidget& widget);

}
