#include "support/Palettes.h"
#include "platform/widgets/Look.h"
#include "support/OfficeTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace vm::test {
namespace {

/// Light or dark, as the parameter says.
class Palettes : public OfficeTest, public testing::WithParamInterface<bool> {
protected:
    Palettes() : m_light(QApplication::palette())
    {
        if (GetParam())
            QApplication::setPalette(DarkPalette());
        // A desktop theme that has some of the program's icons, and not others.
        QIcon::setThemeName("Adwaita");
        ApplyLook();
    }
    ~Palettes() override
    {
        QApplication::setPalette(m_light);
        ApplyLook();
    }

private:
    QPalette m_light;
};

TEST_P(Palettes, ColouredCellsReadOnlyBoxesAndIconsStayReadable)
{
    const QString theme = GetParam() ? "Dark" : "Light";
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    for (const auto& [number, priority] : {std::pair{1, "Critical"}, {2, "Normal"}, {3, "Low"}})
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, number},
                                     {CurrentRequests::CustomerName, "Acme"},
                                     {CurrentRequests::Priority, priority},
                                     {CurrentRequests::Summary, "Pump leaks"}});
    for (const auto& [hour, type] : {std::pair{9, "Call"}, {10, "Meeting"}, {11, "Service"}})
        Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                                {Activities::DateTime, Moment(QDate(2026, 3, 2), QTime(hour, 0))},
                                {Activities::ActivityType, type},
                                {Activities::Description, "Spoke about the pump"}});
    LogIn();
    Screenshot(Main(), theme + "Main");
    Menu("mnuActivities");
    Find<QTableView>(List(Activities::Table), "TDBGrid1").selectRow(1);
    Screenshot(List(Activities::Table), theme + "Activities");

    // One set of icons, which holds every icon of the toolbar, and that set's dark variant in a dark palette.
    EXPECT_EQ(QIcon::themeName(), GetParam() ? "breeze-dark" : "breeze");
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setFallbackThemeName({});
    for (const QToolButton* button : Main().findChildren<QToolBar*>().value(0)->findChildren<QToolButton*>()) {
        const QString name = button->icon().name();
        if (!button->isHidden() && !name.isEmpty()) {
            EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
        }
    }
    QIcon::setFallbackThemeName(fallback);

    Menu("mnuRequestsOpen");
    Window& list = List(CurrentRequests::Table);
    Screenshot(list, theme + "Requests");
    const auto& grid = Find<QTableView>(list, "TDBGrid1");
    const QAbstractItemModel& rows = *grid.model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int column = 0; column < rows.columnCount(); ++column) {
            const QModelIndex cell = rows.index(row, column);
            const auto ground = rows.data(cell, Qt::BackgroundRole).value<QColor>();
            const QColor background = ground.isValid() ? ground : grid.palette().color(QPalette::Base);
            const auto ink = rows.data(cell, Qt::ForegroundRole).value<QColor>();
            const QColor text = ink.isValid() ? ink : grid.palette().color(QPalette::Text);
            EXPECT_GE(Contrast(text, background), 4.5) << row << ',' << column;
        }
    }

    // A read-only box is tinted for its ground, and its text reads on it.
    OpenStoredRecord(CurrentRequests::Table, {1});
    Window& request = Child("Request");
    Screenshot(request, theme + "Request");
    for (const QLineEdit* box : request.findChildren<QLineEdit*>()) {
        if (box->isReadOnly() && box->isVisible()) {
            EXPECT_GE(Contrast(box->palette().color(QPalette::Text), box->palette().color(QPalette::Base)), 4.5)
                << box->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Palettes, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}
}
