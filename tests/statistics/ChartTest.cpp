/*
 * Paints charts and checks them by their pixels, their printed text and the scales that the model
 * works out. Data supplies small tables of texts, Fingerprint reduces a painted picture to a hash,
 * and the tests change a ChartView's model and paint or print it again. The first test wants types
 * and options to be visible, the second wants long titles cut, and the third wants empty, crowded
 * or badly scaled charts to paint all the same. Pictures are also saved where VM_SCREENSHOTS names
 * a folder.
 */
#include "platform/chart/ChartView.h"
#include "support/Driving.h"
#include "support/Printouts.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace vm::test {

namespace {

/// Four categories of three series, one of them partly negative; or `categories` of one series.
std::vector<QStringList> Data(int categories = 0)
{
    if (categories > 0) {
        std::vector<QStringList> data{{"", "Accounts"}};
        // Neighbouring values differ and stay within 0 to 100: categories 1, 2 and 3 get 37, 74
        // and 10.
        for (int category = 0; category < categories; ++category)
            data.push_back({QString("Account %1").arg(category), QString::number((category * 37) % 101)});
        return data;
    }
    // The first row is an empty corner and the series names; each later row is a category label
    // and a value per series. The last cell does not parse as a number, so painting has to get
    // past that too.
    return {{"", "North", "South", "East"},
            {"Call", "12", "7", "3"},
            {"Meeting", "5", "-4", "8"},
            {"Email", "9", "11", "2.5"},
            {"Letter", "2", "6", "not a number"}};
}

// Hashes the raw pixel bytes in place, so two pictures compare as two short keys that a set can
// hold.
QByteArray Fingerprint(const QImage& picture)
{
    return QCryptographicHash::hash(QByteArrayView(picture.constBits(), picture.sizeInBytes()),
                                    QCryptographicHash::Sha1);
}

}

TEST(Charts, PaintEveryTypeFlatAndDeepEachItsOwnWay)
{
    ChartView view;
    view.Model().SetData(Data());
    view.Model().title.text = "Activities by region";
    view.Model().footnote.text = "[DateTime] >= #10/01/2025#";
    view.Model().axes[0].title.text = "Activity Type";
    view.Model().axes[1].title.text = "Count";
    // Markers are switched on here so that the option below that switches them off has something
    // to change.
    view.Model().Series().front().showMarker = true;
    view.Refresh();

    QSet<QByteArray> pictures;
    for (const ChartType type :
         {ChartType::Bar2d, ChartType::Bar3d, ChartType::Line2d, ChartType::Line3d, ChartType::Area2d,
          ChartType::Area3d, ChartType::Step2d, ChartType::Step3d, ChartType::Combination2d, ChartType::Combination3d,
          ChartType::Pie2d, ChartType::XY2d}) {
        // Refresh is not called again after the type changes, so Picture has to follow the model
        // as it stands.
        view.Model().type = type;
        const QImage picture = view.Picture();
        pictures.insert(Fingerprint(picture));
        if (const QString folder = qEnvironmentVariable("VM_SCREENSHOTS"); !folder.isEmpty())
            picture.save(QDir(folder).filePath(QString("Chart-%1.png").arg(static_cast<int>(type))));
    }
    // The set drops duplicates, so twelve entries mean that no two of the twelve types were
    // painted alike.
    EXPECT_EQ(pictures.size(), 12);

    // Each option changes the picture.
    view.Model().type = ChartType::Bar2d;
    const QByteArray plain = Fingerprint(view.Picture());
    const std::vector<std::function<void(Chart&)>> options{
        [](Chart& chart) { chart.showLegend = false; },
        [](Chart& chart) { chart.stacking = true; },
        [](Chart& chart) { chart.Series().front().showMarker = false; },
        [](Chart& chart) { chart.Series()[1].fill = Qt::red; },
        [](Chart& chart) { chart.title.orientation = 1; },
        [](Chart& chart) { chart.title.horzAlignment = 0; },
        [](Chart& chart) { chart.footnote.font.style = 6; },
        [](Chart& chart) {
            chart.axes[1].valueScale = {false, 3, 1};
        },
        [](Chart& chart) {
            chart.axes[1].valueScale = {false, 5, 4};
        },
        [](Chart& chart) {
            chart.axes[1].categoryScale = {false, 2, 1};
        },
        [](Chart& chart) {
            chart.axes[0].categoryScale = {false, 1, 2};
        },
        [](Chart& chart) {
            chart.size = {8000, 5000};
        },
    };
    for (size_t option = 0; option < options.size(); ++option) {
        // A new view with a copy of the model keeps the options apart: each is compared with the
        // plain bar chart, not with the option before it.
        ChartView changed;
        changed.Model() = view.Model();
        options[option](changed.Model());
        changed.Refresh();
        EXPECT_NE(Fingerprint(changed.Picture()), plain) << option;
    }
}

TEST(Charts, ATitleTooLongForItsChartEndsInAnEllipsis)
{
    const PdfPrinter pdf;
    ChartView view;
    view.Model().SetData(Data());
    const QString region = "Activities of the Worthington-Fairbanks International Engineering region, ";
    // The closing words stand just once, at the far end, so finding them in the printout would
    // mean that the title was not cut.
    view.Model().title.text = region.repeated(4) + "its end";
    view.Model().axes[1].title.text = "Count of " + region.repeated(4) + "its end";
    for (const int orientation : {0, 2}) {
        view.Model().axes[1].title.orientation = orientation;
        view.Refresh();
        if (const QString folder = qEnvironmentVariable("VM_SCREENSHOTS"); !folder.isEmpty())
            view.Picture().save(QDir(folder).filePath(QString("Chart-long-titles-%1.png").arg(orientation)));
        view.Print("Chart");
        const QString printed = pdf.Text();
        EXPECT_TRUE(printed.contains("Activities of the Worthington-Fairbanks")) << qPrintable(printed);
        EXPECT_FALSE(printed.contains("its end")) << qPrintable(printed);
        // One ellipsis belongs to the chart's title and one to the axis title. The count stays 2
        // on the second pass, so the text read is that of the latest printout alone.
        EXPECT_EQ(printed.count(u'\u2026'), 2) << qPrintable(printed);
    }
}

TEST(Charts, CopeWithNoDataHundredsOfCategoriesAndBadDivisions)
{
    ChartView view;
    view.Model().SetData({});
    EXPECT_FALSE(view.Picture().isNull());
    // A heading row without categories is a case of its own, apart from no rows at all.
    view.Model().SetData({{"", "only"}});
    EXPECT_FALSE(view.Picture().isNull());

    view.Model().SetData(Data(400));
    view.Model().axes[1].valueScale = {false, 0, -3};
    view.Model().axes[0].categoryScale = {false, 0, 0};
    // Divisions of 0 and -3 cannot step along an axis, so the effective division becomes 1.
    EXPECT_EQ(view.Model().EffectiveValueScale(1).majorDivision, 1);
    EXPECT_EQ(view.Model().EffectiveCategoryScale(0).divisionsPerLabel, 1);
    view.Model().axes[0].categoryScale = {};
    // With a default scale the model chooses for itself, and 400 categories are too many to label
    // one by one.
    EXPECT_GT(view.Model().EffectiveCategoryScale(0).divisionsPerLabel, 1);
    for (const ChartType type : {ChartType::Bar3d, ChartType::Pie2d, ChartType::XY2d}) {
        view.Model().type = type;
        const QImage picture = view.Picture();
        if (const QString folder = qEnvironmentVariable("VM_SCREENSHOTS"); !folder.isEmpty())
            picture.save(QDir(folder).filePath(QString("Chart-many-%1.png").arg(static_cast<int>(type))));
    }

    view.Model().SetData({{"", "a"}, {"x", "10"}});
    view.Model().axes[1].valueScale = {};
    EXPECT_EQ(view.Model().EffectiveValueScale(1).majorDivision, 5);
    EXPECT_EQ(view.Model().Series().front().fill, SeriesColour(0));
}

}
