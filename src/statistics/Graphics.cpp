/*
 * Shows a chart in a scrolling window with menus to copy, print and adjust it. The constructor
 * writes the titles, fonts and data straight into the chart's model, refreshes the view once, and
 * then builds the layout and the menus around it. The menu handlers all work on that same
 * `ChartView`, so changed options also show in later copies and prints.
 */
#include "statistics/Graphics.h"

#include "platform/printing/PrintJob.h"
#include "platform/printing/Printer.h"
#include "platform/system/Clock.h"
#include "statistics/ChartOptions.h"

#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>

namespace vm::statistics {

Graphics::Graphics(const FormArgs& args)
    : Window(
          {.name = "Graphics", .caption = "Velmora Graphics", .icon = "office-chart-bar", .size = Twips{12300, 9300}}),
      m_viewport(Named(new QScrollArea, "vsViewPort1")), m_chart(Named(new ChartView, "MSChart1"))
{
    Chart& chart = m_chart->Model();
    chart.title.text = args.title;
    chart.title.font = {.name = "Arial", .size = 11, .style = 1};
    chart.footnote.text = args.footnote;
    chart.footnote.font = {.name = "Arial", .size = 9};
    chart.legendFont = {.name = "Arial", .size = 8};
    chart.axes[0].title.text = args.categoryTitle;
    chart.axes[1].title.text = args.valueTitle;
    chart.axes[1].title.orientation = 2;
    for (ChartAxis& axis : chart.axes)
        axis.title.font = {.name = "Arial", .size = 9, .style = 1};
    chart.SetData(args.data);
    // Comes after the last change to the model, so that the view is brought up to date with
    // titles, fonts and data together.
    m_chart->Refresh();

    auto* picture = Named(new QWidget, "Picture1");
    auto* inner = new QVBoxLayout(picture);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_chart);
    // The layout is already in place, because a `QScrollArea` does not show a widget whose layout
    // is added after this call. The area takes ownership of `picture` and, by default, leaves it
    // at its own size and scrolls.
    m_viewport->setWidget(picture);
    m_viewport->setAlignment(Qt::AlignCenter);
    m_viewport->setMinimumSize(640, 420);
    m_viewport->setAccessibleName("Chart");
    auto* status = Named(new QStatusBar, "StatusLine");
    status->setSizeGripEnabled(false);
    Lay(Column{Grow(m_viewport), status});

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu("&File");
    file->setObjectName("filemenu");
    // Returns the action so that a caller can add a shortcut to it.
    const auto action = [this](QMenu* menu, const QString& name, const QString& caption, const QString& icon,
                               Handler handler) {
        QAction* item = menu->addAction(QIcon::fromTheme(icon), caption);
        item->setObjectName(name);
        On(item, &QAction::triggered, std::move(handler));
        return item;
    };
    action(file, "selectcopy", "&Copy to Clipboard...", "edit-copy", [this] {
        m_chart->CopyToClipboard();
    })->setShortcut(QKeySequence::Copy);
    file->addSeparator();
    action(file, "selectprint", "&Print", "document-print", [this] { PrintChart(); })->setShortcut(QKeySequence::Print);
    action(file, "selectprintsetup", "Printer Se&tup", "document-print-preview", [this] { ChoosePrinter(this); });
    file->addSeparator();
    action(file, "selectexit", "E&xit", "application-exit", [this] { Close(); });
    // An action directly on the menu bar: a click opens the modal options at once, without a menu
    // dropping down.
    QAction* options = menus->addAction("&Options");
    options->setObjectName("optionsmenu");
    On(options, &QAction::triggered, [this] { ChartOptions(*m_chart).ShowModal(); });
    // `layout()` is null until a widget has a layout, so this follows `Lay`.
    layout()->setMenuBar(menus);
}

void Graphics::PrintChart()
{
    // Cancelling here leaves both the paper and the clipboard as they were.
    if (!ChoosePrinter(this))
        return;
    // Set after the dialog, so the chart prints on A4 whatever paper was current before.
    CurrentPrinter().paper = QPageSize(QPageSize::A4);
    // Printing therefore also replaces what the clipboard held.
    m_chart->CopyToClipboard();
    const QString printed = "Printed " + QLocale().toString(Today(), QLocale::LongFormat);
    TryPrinting([&] { m_chart->Print(windowTitle(), printed); });
}

}
