/*
 * Edits a chart's type, size, texts, fonts, series colours and scale divisions in a tabbed window.
 * LoadChartOptions copies settings from the chart into the controls and into m_texts and
 * m_seriesColours; picking another text or font entry first stores the shown one; Apply writes the
 * result back to the chart of m_view and refreshes the view. Two things work differently: PickAxis
 * changes the chart's scales at once, and the divisions live in KeptScales, a static that outlasts
 * the window.
 */
#include "statistics/ChartOptions.h"

#include "platform/printing/PrintJob.h"
#include "platform/printing/Printer.h"
#include "platform/system/Prompter.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace vm::statistics {
namespace {

// The order of these names ties the lists together: row i of the type list stands for FlatCodes[i]
// in 2D and DeepCodes[i] in 3D. Area is row 2, so its ChartType value is 5 or 4. The first five
// names have a 3D form.
const QStringList TypeNames{"Bar", "Line", "Area", "Step", "Combination", "Pie", "XY"};
constexpr int FlatCodes[] = {1, 3, 5, 7, 9, 14, 16};
constexpr int DeepCodes[] = {0, 2, 4, 6, 8};
// The least chart height and width, in twips like the printer page that also limits them.
constexpr int SmallestSize = 1000;

QLabel* Swatch(const QString& name)
{
    auto* label = Named(new QLabel, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMinimumSize(60, 22);
    return label;
}

void Paint(QLabel* swatch, const QColor& colour)
{
    // The style sheet only paints the label; the colour itself is kept as a property, which is
    // where ColourOf finds it.
    swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    swatch->setProperty("colour", colour);
}

QColor ColourOf(const QLabel* swatch)
{
    return swatch->property("colour").value<QColor>();
}

QComboBox* Choices(const QString& name, const QStringList& items, const QString& tag = {})
{
    auto* box = Named(new QComboBox, name, tag);
    box->addItems(items);
    return box;
}

/// The page of the current printer, or none without one.
std::optional<QSize> PrinterPage()
{
    if (!CurrentPrinter().Exists())
        return std::nullopt;
    return Sheet{}.Twips();
}

/// The whole number that the text begins with, rounded down; none for text that is none or beyond 16 bits.
std::optional<int> WholeNumber(const QString& text)
{
    bool isNumber = false;
    const double number = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number) || std::floor(number) < -32768 || std::floor(number) > 32767)
        return std::nullopt;
    return static_cast<int>(std::floor(number));
}

}

std::array<ChartOptions::AxisScale, 2>& ChartOptions::KeptScales()
{
    // One scale each for the X and the Y axis, shared by every window of this class and kept until
    // the program ends. An AxisScale holds major divisions, minor divisions, divisions per label
    // and divisions per tick, in that order, and m_scale has its boxes in the same order. Typed
    // entries are accepted from 1 up, so a 0 in the first place means that the axis was not picked
    // yet.
    static std::array<AxisScale, 2> kept{};
    return kept;
}

ChartOptions::ChartOptions(ChartView& view)
    : Window({.name = "ChartOptions",
              .windowKey = "Chart Options",
              .caption = "Chart Properties",
              .icon = "configure",
              .size = Twips{7200, 5100}}),
      m_view(view), m_dimensions{Named(new QRadioButton("2D"), "TypeOption_0"),
                                 Named(new QRadioButton("3D"), "TypeOption_1")},
      m_types(Named(new QListWidget, "ChartTypes", "Chart Type")),
      m_legend(Named(new QCheckBox("Show Legend"), "ShowLegend", "Show Legend")),
      m_markers(Named(new QCheckBox("Show Markers"), "ShowMarkers", "Show Markers")),
      m_stack(Named(new QCheckBox("Stack Series"), "StackSeries", "Stack Series")),
      m_pageSize(Named(new QCheckBox("Size to Printer Page"), "PPageSize", "Printer Page")),
      m_height(Named(new QLineEdit("0"), "CHeight", "Chart Height")),
      m_width(Named(new QLineEdit("0"), "CWidth", "Chart Width")),
      m_textProperty(Choices("TextProperty", {"Title", "Footnote", "X Axis", "Y Axis"})),
      m_text(Named(new QPlainTextEdit, "GraphText")),
      m_horizontal(Choices("HorzAlignment", {"Left", "Right", "Centre", "Fill", "Flush"})),
      m_orientation(Choices("TextOrientation", {"Horizontal", "Vertical", "Up Oriented", "Down Oriented"})),
      m_vertical(Choices("VertAlignment", {"Top", "Bottom", "Centre"})),
      m_fontProperty(Choices("TextProperty2", {"Title", "Footnote", "X Axis", "Y Axis"})),
      m_fontName(Named(new QLabel, "TFontName")), m_fontSize(Named(new QLabel, "TFontSize")),
      m_bold(Named(new QCheckBox("Bold"), "tFontBold")), m_italic(Named(new QCheckBox("Italic"), "TFontItalic")),
      m_underline(Named(new QCheckBox("Underline"), "TFontUnderline")), m_fontColour(Swatch("TFontColour")),
      m_seriesName(Named(new QComboBox, "SeriesName", "Series Name")), m_seriesColour(Swatch("SeriesColour")),
      m_axisName(Choices("AxisName", {"X Axis", "Y Axis"}, "Axis Name")), m_scale{
                                                                              Named(new QLineEdit, "AxisMaxValue"),
                                                                              Named(new QLineEdit, "AxisMinValue"),
                                                                              Named(new QLineEdit, "AxisDivPerLabel"),
                                                                              Named(new QLineEdit, "AxisDivPerTick")}
{
    m_dimensions[0]->setChecked(true);
    m_types->addItems(TypeNames);
    // As wide as the longest name rather than a list's standard width, which the tab has no room for.
    m_types->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_types->setMinimumHeight(150);
    m_text->setMaximumHeight(90);
    m_text->setTabChangesFocus(true);
    for (QLineEdit* box : {m_height, m_width, m_scale[0], m_scale[1], m_scale[2], m_scale[3]})
        box->setAlignment(Qt::AlignRight);
    // Made ahead of the layout and the connections, because FillTypes, which runs on a change of
    // dimension and during loading, enables this button.
    m_apply = Command({"applyf", "apply", "&Apply", "dialog-ok-apply"}, [this] { Apply(); });
    m_apply->setEnabled(false);

    // clang-format off
    const Item chartTab = Row{
        Group{"Chart Type", "Type Frame", Column{Row{m_dimensions[0], m_dimensions[1], Stretch()}, Grow(m_types)},
              "Frame1"},
        Group{"Chart Options", "Options Frame",
              Column{m_legend, m_markers, m_stack, m_pageSize,
                     Form{Labelled("Height:", m_height, "Chart Height"), Labelled("Width:", m_width, "Chart Width")},
                     Stretch()},
              "Frame2"}};
    const Item textTab = Form{
        Labelled("Text Property:", m_textProperty), Labelled("Text:", m_text),
        Labelled("Horizontal Alignment:", m_horizontal), Labelled("Text Orientation:", m_orientation),
        Labelled("Vertical Alignment:", m_vertical)};
    const Item fontTab = Form{
        Labelled("Text Property:", m_fontProperty), Labelled("Font Name:", m_fontName),
        Labelled("Font Size:", m_fontSize), Row{m_bold, m_italic, m_underline, Stretch()},
        Labelled("Colour:", Row{m_fontColour,
                                SmallCommand({"SetFontColour", "SetFontColour", "Choose the colour of the text",
                                              "color-management"}, [this] { ChooseTextColour(); }),
                                Stretch()}),
        Row{Command({"SetFont", "SetFont", "Set Font Properties", "preferences-desktop-font"}, [this] { ChooseFont(); }),
            Stretch()}};
    const Item colourTab = Form{
        Labelled("Series Name:", m_seriesName, "Series Name"),
        Labelled("Series Colour:", Row{m_seriesColour, Stretch()}),
        Row{Command({"ChangeColour", "ChangeColour", "Change Colour...", "color-management"}, [this] { ChangeColour(); }),
            Stretch()}};
    const Item scalingTab = Form{
        Labelled("Axis Name", m_axisName, "Axis Name"),
        Labelled("Major Divisions", m_scale[0]), Labelled("Minor Divisions", m_scale[1]),
        Labelled("Divisions Per Label", m_scale[2]), Labelled("Divisions Per Tick", m_scale[3])};
    Lay(Column{
        Grow(Tabs{{"Chart", "chart", chartTab, "Select this tab to set general chart options"},
                  {"Text", "text", textTab, "Select this tab to set chart text parameters"},
                  {"Fonts", "fonts", fontTab, "Select this tab to set font characteristics for chart text"},
                  {"Series Colour", "colour", colourTab, "Select this tab to set series colours"},
                  {"Scaling", "scaling", scalingTab, "Select this tab to set chart scaling options"}}),
        Commands{Stretch(),
                 Command({.name = "okf", .tag = "ok", .caption = "&OK", .icon = "dialog-ok", .isDefault = true},
                         [this] { Apply(); accept(); }),
                 CloseCommand("cancelf", "cancel", "&Cancel"), m_apply}});
    // clang-format on

    On(m_dimensions[0], &QRadioButton::toggled, [this] { FillTypes(); });
    for (QCheckBox* box : {m_legend, m_markers, m_stack})
        On(box, &QCheckBox::clicked, [this] { m_apply->setEnabled(true); });
    // activated reports a choice by the user alone, which is why LoadChartOptions calls ShowText
    // and ShowFont itself.
    On(m_textProperty, &QComboBox::activated, [this] { ShowText(m_textProperty->currentIndex()); });
    On(m_fontProperty, &QComboBox::activated, [this] { ShowFont(m_fontProperty->currentIndex()); });
    On(m_seriesName, &QComboBox::activated, [this] { ShowSeriesColour(); });
    On(m_axisName, &QComboBox::activated, [this] { PickAxis(); });
    // Sizes are corrected when the edit ends, not while typing, when the 1 that begins 12000 would
    // turn into 1000 at once.
    On(m_height, &QLineEdit::editingFinished, [this] { ClampSize(m_height, true); });
    On(m_width, &QLineEdit::editingFinished, [this] { ClampSize(m_width, false); });
    for (int place : {0, 1, 3})
        On(m_scale[place], &QLineEdit::editingFinished, [this, place] { KeepScale(m_scale[place], place, true); });
    // Divisions per label are also kept with each keystroke; report is false there, so that a box
    // that is empty for a moment raises no message.
    On(m_scale[2], &QLineEdit::textEdited, [this] { KeepScale(m_scale[2], 2, false); });
    On(m_scale[2], &QLineEdit::editingFinished, [this] { KeepScale(m_scale[2], 2, true); });
    LoadChartOptions();
}

void ChartOptions::LoadChartOptions()
{
    const Chart& chart = m_view.Model();
    m_dimensions[Is3d(chart.type) ? 1 : 0]->setChecked(true);
    // Checking a radio button that is already checked signals nothing, so for a flat chart the
    // list would stay unfitted without this call.
    FillTypes();
    m_legend->setChecked(chart.showLegend);
    m_markers->setChecked(!chart.Series().empty() && chart.Series().front().showMarker);
    m_width->setText(QString::number(chart.size.width()));
    m_height->setText(QString::number(chart.size.height()));
    // The order is that of the entries in both text property boxes and of the assignments in
    // Apply: title, footnote, X axis, Y axis.
    m_texts = {chart.title, chart.footnote, chart.axes[0].title, chart.axes[1].title};
    m_textProperty->setCurrentIndex(0);
    ShowText(0);
    m_fontProperty->setCurrentIndex(0);
    ShowFont(0);
    // Names and colours are added in step, so the index in the box is also the index in
    // m_seriesColours.
    for (const ChartSeries& series : chart.Series()) {
        m_seriesName->addItem(series.legendText);
        m_seriesColours.push_back(series.fill);
    }
    // Adding items makes the first one current; -1 leaves the choice to the user, and until then
    // the swatch has the window's colour.
    m_seriesName->setCurrentIndex(-1);
    Paint(m_seriesColour, palette().color(QPalette::Window));
    m_axisName->setCurrentIndex(-1);
}

void ChartOptions::FillTypes()
{
    const bool deep = m_dimensions[1]->isChecked();
    m_types->clear();
    m_types->addItems(deep ? TypeNames.mid(0, 5) : TypeNames);
    const int code = static_cast<int>(m_view.Model().type);
    const std::span<const int> codes = deep ? std::span<const int>(DeepCodes) : std::span<const int>(FlatCodes);
    // The row comes from the chart's own type, not from the row selected before. A chart of type 5
    // gives row 2 in 2D; in 3D no code matches and the first row is taken.
    const auto found = std::ranges::find(codes, code);
    m_types->setCurrentRow(found == codes.end() ? 0 : static_cast<int>(found - codes.begin()));
    m_apply->setEnabled(true);
}

void ChartOptions::ShowText(int entry)
{
    // The shown fields go back to their entry first, while m_textEntry still names it; otherwise
    // the edits would be lost.
    StoreText();
    if (entry < 0)
        return;
    const ChartText& text = m_texts[entry];
    m_text->setPlainText(text.text);
    m_orientation->setCurrentIndex(text.orientation);
    m_horizontal->setCurrentIndex(text.horzAlignment);
    m_vertical->setCurrentIndex(text.vertAlignment);
    m_textEntry = entry;
}

void ChartOptions::StoreText()
{
    // Below 0 no entry is shown, so the controls hold nothing to keep.
    if (m_textEntry < 0)
        return;
    ChartText& text = m_texts[m_textEntry];
    text.text = m_text->toPlainText();
    // A value that is not in the list leaves the box without a selection, index -1, which is
    // stored as 0.
    text.orientation = std::max(m_orientation->currentIndex(), 0);
    text.horzAlignment = std::max(m_horizontal->currentIndex(), 0);
    text.vertAlignment = std::max(m_vertical->currentIndex(), 0);
}

void ChartOptions::ShowFont(int entry)
{
    // Works as ShowText does but with an entry of its own, for the two tabs can show different
    // texts. They can share m_texts because StoreFont writes to the font alone and StoreText to
    // the other members.
    StoreFont();
    if (entry < 0)
        return;
    const ChartFont& font = m_texts[entry].font;
    m_fontName->setText(font.name);
    m_fontSize->setText(QString::number(std::nearbyint(font.size)));
    // Bit 1 is bold, 2 italic and 4 underline, so bold with underline is 5.
    m_bold->setChecked((font.style & 1) != 0);
    m_italic->setChecked((font.style & 2) != 0);
    m_underline->setChecked((font.style & 4) != 0);
    Paint(m_fontColour, font.colour);
    m_fontEntry = entry;
}

void ChartOptions::StoreFont()
{
    if (m_fontEntry < 0)
        return;
    ChartFont& font = m_texts[m_fontEntry].font;
    // The labels double as storage: ChooseFont writes to them, and the entry gets the font here.
    font.name = m_fontName->text();
    // Whole points, a half going to the even neighbour.
    font.size = std::max(1.0, std::nearbyint(m_fontSize->text().toDouble()));
    font.style = (m_bold->isChecked() ? 1 : 0) + (m_italic->isChecked() ? 2 : 0) + (m_underline->isChecked() ? 4 : 0);
    font.colour = ColourOf(m_fontColour);
}

void ChartOptions::ChooseFont()
{
    QFont font(m_fontName->text());
    font.setPointSizeF(std::max(1.0, m_fontSize->text().toDouble()));
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    QFontDialog dialog(font);
    dialog.setObjectName("FontDialog");
    if (RunModal(dialog, this) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    m_fontName->setText(chosen.family());
    // The size may have a fraction here; StoreFont rounds it, 10.5 to 10 and 11.5 to 12.
    m_fontSize->setText(QString::number(chosen.pointSizeF()));
    m_bold->setChecked(chosen.bold());
    m_italic->setChecked(chosen.italic());
    m_underline->setChecked(chosen.underline());
}

void ChartOptions::ChooseTextColour()
{
    QColorDialog dialog(ColourOf(m_fontColour));
    dialog.setObjectName("ColourDialog");
    if (RunModal(dialog, this) == QDialog::Accepted)
        Paint(m_fontColour, dialog.selectedColor());
}

void ChartOptions::ShowSeriesColour()
{
    const int place = m_seriesName->currentIndex();
    Paint(m_seriesColour, place >= 0 && place < std::ssize(m_seriesColours) ? m_seriesColours[place]
                                                                            : palette().color(QPalette::Window));
}

void ChartOptions::ChangeColour()
{
    if (m_seriesName->currentText().isEmpty()) {
        Prompts().Show({"Change Colour",
                        "Unable to set colour.  Please select series name and then click on this button.",
                        BoxStyle::Exclamation});
        return;
    }
    QColorDialog dialog(ColourOf(m_seriesColour));
    dialog.setObjectName("ColourDialog");
    if (RunModal(dialog, this) != QDialog::Accepted)
        return;
    // The colour waits in m_seriesColours; the chart's series gets it in Apply.
    Paint(m_seriesColour, dialog.selectedColor());
    const int place = m_seriesName->findText(m_seriesName->currentText());
    if (place >= 0 && place < std::ssize(m_seriesColours))
        m_seriesColours[place] = dialog.selectedColor();
}

void ChartOptions::PickAxis()
{
    const int axis = m_axisName->currentIndex();
    if (axis < 0)
        return;
    AxisScale& kept = KeptScales()[axis];
    Chart& chart = m_view.Model();
    // A 0 marks an axis picked for the first time, whose numbers start from the scales in effect.
    // Numbers kept from before, even from an earlier window, are left as they are.
    if (kept[0] == 0) {
        const ValueScale values = chart.EffectiveValueScale(axis);
        const CategoryScale categories = chart.EffectiveCategoryScale(axis);
        kept = {values.majorDivision, values.minorDivision, categories.divisionsPerLabel, categories.divisionsPerTick};
    }
    // From now on the axis keeps the divisions that it is given.
    const ValueScale values = chart.EffectiveValueScale(axis);
    const CategoryScale categories = chart.EffectiveCategoryScale(axis);
    // The chart takes the divisions in effect now, while the boxes below show the kept ones, which
    // reach the chart with Apply.
    chart.axes[axis].valueScale = {false, values.majorDivision, values.minorDivision};
    chart.axes[axis].categoryScale = {false, categories.divisionsPerLabel, categories.divisionsPerTick};
    m_view.update();
    for (int place = 0; place < 4; ++place)
        m_scale[place]->setText(QString::number(kept[place]));
}

void ChartOptions::KeepScale(QLineEdit* box, int place, bool report)
{
    const int axis = m_axisName->currentIndex();
    const auto number = WholeNumber(box->text());
    // A fraction is rounded down and written back, so 7.9 becomes 7 in the box. The text is
    // compared first, because setText would move the cursor while the user types.
    if (number && *number >= 1) {
        if (box->text().trimmed() != QString::number(*number))
            box->setText(QString::number(*number));
        if (axis >= 0)
            KeptScales()[axis][place] = *number;
        return;
    }
    // Quiet while typing, and also for an empty box without an axis, where there is no number to
    // bring back.
    if (!report || (box->text().trimmed().isEmpty() && axis < 0))
        return;
    Prompts().Show({"Chart Properties", "Divisions are whole numbers from 1 to 32767.", BoxStyle::Exclamation});
    box->setText(axis >= 0 ? QString::number(KeptScales()[axis][place]) : QString());
}

void ChartOptions::ClampSize(QLineEdit* box, bool height)
{
    // Text without a usable number counts as 0 and ends at 1000. The page limit comes last, so it
    // wins even over that minimum.
    int size = std::max(WholeNumber(box->text()).value_or(0), SmallestSize);
    if (const auto page = PrinterPage())
        size = std::min(size, height ? page->height() : page->width());
    box->setText(QString::number(size));
}

void ChartOptions::Apply()
{
    Chart& chart = m_view.Model();
    // With no row selected the type stays as it is. DeepCodes has five entries, so the row is held
    // to 4 at most there.
    const int row = m_types->currentRow();
    if (row >= 0)
        chart.type =
            static_cast<ChartType>(m_dimensions[1]->isChecked() ? DeepCodes[std::min(row, 4)] : FlatCodes[row]);
    chart.showLegend = m_legend->isChecked();
    chart.stacking = m_stack->isChecked();
    if (!chart.Series().empty())
        chart.Series().front().showMarker = m_markers->isChecked();
    if (const auto page = PrinterPage(); page && m_pageSize->isChecked()) {
        // The chart takes 95 percent of the page: a height of 10000 becomes 9500. The boxes are
        // filled as well, since chart.size is read from them below.
        m_height->setText(QString::number(static_cast<int>(page->height() * 0.95)));
        m_width->setText(QString::number(static_cast<int>(page->width() * 0.95)));
    } else {
        // Clamped again, for loading puts the chart's size into the boxes as it is.
        ClampSize(m_height, true);
        ClampSize(m_width, false);
    }
    chart.size = QSize(m_width->text().toInt(), m_height->text().toInt());

    // Edits to the entries on show are still in the controls alone, so they are stored before
    // m_texts is copied.
    StoreText();
    StoreFont();
    chart.title = m_texts[0];
    chart.footnote = m_texts[1];
    chart.axes[0].title = m_texts[2];
    chart.axes[1].title = m_texts[3];
    // The colours were copied when the window opened; the double bound holds even if the number of
    // series has changed since.
    for (size_t place = 0; place < chart.Series().size() && place < m_seriesColours.size(); ++place)
        chart.Series()[place].fill = m_seriesColours[place];
    for (int axis = 0; axis < 2; ++axis) {
        const AxisScale& kept = KeptScales()[axis];
        // An axis that was not picked keeps its own divisions.
        if (kept[0] == 0)
            continue;
        ChartAxis& target = chart.axes[axis];
        target.valueScale.majorDivision = kept[0];
        target.valueScale.minorDivision = kept[1];
        target.categoryScale.divisionsPerLabel = kept[2];
        target.categoryScale.divisionsPerTick = kept[3];
    }
    m_view.Refresh();
}

}
