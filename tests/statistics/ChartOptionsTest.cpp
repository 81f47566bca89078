/*
 * Checks the chart options window against the model of the chart it was opened for. Edit registers
 * the work, shows the window for one view and returns when it has closed, so the model can be read
 * right after it. Besides the model there is one piece of shared state, the axis scales in
 * KeptScales, which carry over from one chart to the next.
 */
#include "statistics/ChartOptions.h"
#include "statistics/Graphics.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QListWidget>
#include <QRadioButton>

namespace vm::test {

using namespace statistics;
using testing::ElementsAre;

class ChartProperties : public OfficeTest {
protected:
    // KeptScales outlives the charts, so it is cleared here; otherwise an axis value typed in one
    // test would appear in the next.
    ChartProperties() { ChartOptions::KeptScales() = {}; }

    // The first row names the series and the first column the points, which makes North series 0
    // and South series 1.
    static std::vector<QStringList> Data() { return {{"", "North", "South"}, {"Call", "12", "7"}, {"Fax", "3", "-4"}}; }

    /// Opens the options of the chart and lets `work` use them.
    void Edit(ChartView& view, std::function<void(QWidget&)> work)
    {
        User.ExpectDialog("ChartOptions", std::move(work));
        ChartOptions(view).ShowModal();
        User.Verify();
    }

    static QString Current(QWidget& options) { return Find<QListWidget>(options, "ChartTypes").currentItem()->text(); }
};

TEST_F(ChartProperties, ListTheTypesOfTheChartsDimensionAndApplyTheChosenOne)
{
    ChartView view;
    view.Model().SetData(Data());
    view.Model().type = ChartType::Pie2d;
    view.Model().stacking = true;
    Edit(view, [](QWidget& options) {
        EXPECT_TRUE(Find<QRadioButton>(options, "TypeOption_0").isChecked());
        EXPECT_EQ(EntriesOf(options, "ChartTypes").size(), 7);
        EXPECT_EQ(Current(options), "Pie");
        Click(options, "TypeOption_1");
        EXPECT_EQ(EntriesOf(options, "ChartTypes").size(), 5);
        EXPECT_EQ(Current(options), "Bar");
        // The chart came in stacked. Going to the other dimension leaves the box unticked, and okf
        // carries that into the model.
        EXPECT_FALSE(Find<QCheckBox>(options, "StackSeries").isChecked());
        Click(options, "okf");
    });
    EXPECT_EQ(view.Model().type, ChartType::Bar3d);
    EXPECT_FALSE(view.Model().stacking);

    view.Model().type = ChartType::Area3d;
    Edit(view, [](QWidget& options) {
        EXPECT_TRUE(Find<QRadioButton>(options, "TypeOption_1").isChecked());
        EXPECT_EQ(Current(options), "Area");
        // The list of the chart's own dimension opens at the chart's type, the other list at Bar.
        // That is why Area is not preselected among the flat types, though it can be chosen there.
        Click(options, "TypeOption_0");
        EXPECT_EQ(Current(options), "Bar");
        Click(options, "TypeOption_1");
        EXPECT_EQ(Current(options), "Area");
        Click(options, "TypeOption_0");
        Choose(options, "ChartTypes", "Area");
        Click(options, "ShowMarkers");
        Choose(options, "TextProperty", "Footnote");
        Type(options, "GraphText", "Footnote text");
        Screenshot(options, "ChartOptions-Text");
        Choose(options, "TextProperty2", "Footnote");
        Click(options, "TFontItalic");
        Screenshot(options, "ChartOptions-Fonts");
        Click(options, "applyf");
        // Cancelling after applyf takes nothing back; the checks below find the applied values.
        Click(options, "cancelf");
    });
    EXPECT_EQ(view.Model().type, ChartType::Area2d);
    // No series was chosen in the window, so the marker goes to the first one alone.
    EXPECT_TRUE(view.Model().Series()[0].showMarker);
    EXPECT_FALSE(view.Model().Series()[1].showMarker);
    EXPECT_EQ(view.Model().footnote.text, "Footnote text");
    EXPECT_EQ(view.Model().footnote.font.style, 2);
}

TEST_F(ChartProperties, KeepAxisValuesAcrossChartsAndRefuseWhatCannotBe)
{
    const PdfPrinter printer;
    ChartView view;
    view.Model().SetData(Data());
    User.Expect("Divisions are whole numbers");
    User.Expect("Unable to set colour.");
    Edit(view, [](QWidget& options) {
        // No axis has been chosen yet, so this 7 is not taken over for the X axis.
        Type(options, "AxisMaxValue", "7");
        Choose(options, "AxisName", "X Axis");
        EXPECT_NE(TextOf(options, "AxisMaxValue"), "7");
        // Fractions are cut off, not rounded, so 5.9 becomes 5. The value belongs to its axis: Y
        // shows its own 4, and X shows 5 again on return. A 0 is refused and the former 5 comes
        // back.
        Type(options, "AxisMaxValue", "5.9");
        EXPECT_EQ(TextOf(options, "AxisMaxValue"), "5");
        Screenshot(options, "ChartOptions-Scaling");
        Choose(options, "AxisName", "Y Axis");
        EXPECT_EQ(TextOf(options, "AxisMaxValue"), "4");
        Choose(options, "AxisName", "X Axis");
        EXPECT_EQ(TextOf(options, "AxisMaxValue"), "5");
        Type(options, "AxisMaxValue", "0");
        EXPECT_EQ(TextOf(options, "AxisMaxValue"), "5");

        // Heights stay between 1000 and 16840: 500 is raised and 20000 is lowered to the limit.
        // But 40000 is treated like text that is no number and gives 1000.
        for (const auto& [typed, shown] : {std::pair{"500", "1000"},
                                           {"no number", "1000"},
                                           {"40000", "1000"},
                                           {"1234.9", "1234"},
                                           {"20000", "16840"}}) {
            Type(options, "CHeight", typed);
            EXPECT_EQ(TextOf(options, "CHeight"), shown) << typed;
        }
        Type(options, "CWidth", "abc");
        EXPECT_EQ(TextOf(options, "CWidth"), "1000");
        Choose(options, "SeriesName", "South");
        Screenshot(options, "ChartOptions-Colour");
        // Index -1 leaves no series chosen, so the colour change has nothing to work on and
        // answers with its message.
        Find<QComboBox>(options, "SeriesName").setCurrentIndex(-1);
        Click(options, "ChangeColour");
        Click(options, "cancelf");
    });
    // The window was closed with cancelf, yet the typed division has fixed the axis scale.
    EXPECT_FALSE(view.Model().axes[0].valueScale.automatic);

    ChartView another;
    another.Model().SetData(Data());
    Edit(another, [](QWidget& options) {
        Click(options, "PPageSize");
        Click(options, "okf");
    });
    // Nobody typed a 5 for this chart; it comes from the scales kept from the first one.
    EXPECT_EQ(another.Model().axes[0].valueScale.majorDivision, 5);
    EXPECT_EQ(another.Model().size, QSize(11305, 15998));
}

}
