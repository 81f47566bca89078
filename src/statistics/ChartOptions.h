#pragma once

#include "foundation/windows/Window.h"
#include "platform/chart/ChartView.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace vm::statistics {

/// The editor of a chart's type, texts, fonts, colours and scales. Apply writes all of it to the chart.
class ChartOptions : public Window {
public:
    explicit ChartOptions(ChartView& view);

    /// Kept for each axis while the program runs: major and minor divisions, divisions per label and per tick. A set
    /// whose major divisions are 0 is empty.
    using AxisScale = std::array<int, 4>;
    static std::array<AxisScale, 2>& KeptScales();

private:
    void LoadChartOptions();
    void FillTypes();
    void ShowText(int entry);
    void StoreText();
    void ShowFont(int entry);
    void StoreFont();
    void ChooseFont();
    void ChooseTextColour();
    void ShowSeriesColour();
    void ChangeColour();
    void PickAxis();
    void KeepScale(QLineEdit* box, int place, bool report);
    void ClampSize(QLineEdit* box, bool height);
    void Apply();

    ChartView& m_view;
    /// Title, footnote, X-axis title, Y-axis title.
    std::array<ChartText, 4> m_texts;
    int m_textEntry = -1;
    int m_fontEntry = -1;
    std::vector<QColor> m_seriesColours;

    std::array<QRadioButton*, 2> m_dimensions;
    QListWidget* m_types;
    QCheckBox* m_legend;
    QCheckBox* m_markers;
    QCheckBox* m_stack;
    QCheckBox* m_pageSize;
    QLineEdit* m_height;
    QLineEdit* m_width;
    QComboBox* m_textProperty;
    QPlainTextEdit* m_text;
    QComboBox* m_horizontal;
    QComboBox* m_orientation;
    QComboBox* m_vertical;
    QComboBox* m_fontProperty;
    QLabel* m_fontName;
    QLabel* m_fontSize;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QLabel* m_fontColour;
    QComboBox* m_seriesName;
    QLabel* m_seriesColour;
    QComboBox* m_axisName;
    /// Major, minor, per label, per tick: the places of a kept set.
    std::array<QLineEdit*, 4> m_scale;
    QPushButton* m_apply;
};

}
