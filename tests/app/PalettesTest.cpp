/*
 * Measures whether windows stay readable in a light and in a dark palette: text must reach a
 * contrast of 4.5 with its ground, outlines 3.0 with what surrounds them. Text colours are read
 * from item models and palettes, while outlines are sought among the pixels of grabbed widgets,
 * since the style draws them and no model tells their colour. The parameterised fixture sets the
 * application's palette and icon theme before a test body runs and puts the palette back
 * afterwards, as both are shared by the whole process. The palette tests store their rows, log in,
 * open windows and hand them to the shared checks. The last test compares icon shapes between two
 * icon sets instead.
 */
#include "support/Palettes.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Look.h"
#include "support/OfficeTest.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace vm::test {
namespace {

/// The strongest contrast that a pixel of the area, in the picture's own units, has with the ground: an outline's,
/// where the area holds one.
double StrongestContrast(const QImage& picture, const QRect& area, const QColor& ground)
{
    // The area comes in device-independent units but the picture holds device pixels, so it is
    // scaled and rounded outwards to take in pixels that are only partly covered. At a ratio of
    // 1.5, an area from x = 3 to 4 becomes the pixels 4 to 7: floor(4.5) = 4 and ceil(7.5) - 1 =
    // 7.
    const qreal ratio = picture.devicePixelRatio();
    const QRect pixels = QRect(QPoint(qFloor(area.left() * ratio), qFloor(area.top() * ratio)),
                               QPoint(qCeil((area.right() + 1) * ratio) - 1, qCeil((area.bottom() + 1) * ratio) - 1))
                             .intersected(picture.rect());
    // An area wholly outside the picture leaves the loops without a pixel and returns 1, which
    // fails the callers' limit of 3.0 instead of passing unseen.
    double strongest = 1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            strongest = std::max(strongest, Contrast(picture.pixelColor(x, y), ground));
    }
    return strongest;
}

/// Every text of the calendar's page, the days of the neighbouring months and the weekends among them, on its ground.
void ExpectReadableDays(const QCalendarWidget& calendar)
{
    // The view is found by the object name that Qt itself gives it inside QCalendarWidget. Unlike
    // the grid checks, the loop has no palette to fall back on: the calendar's model is expected
    // to answer both colour roles for each cell.
    const auto& days = Find<QTableView>(calendar, "qt_calendar_calendarview");
    const QAbstractItemModel& cells = *days.model();
    for (int row = 0; row < cells.rowCount(); ++row) {
        for (int column = 0; column < cells.columnCount(); ++column) {
            const QModelIndex cell = cells.index(row, column);
            const auto text = cells.data(cell, Qt::ForegroundRole).value<QColor>();
            const auto ground = cells.data(cell, Qt::BackgroundRole).value<QColor>();
            EXPECT_GE(Contrast(text, ground), 4.5)
                << cells.data(cell).toString().toStdString() << " in row " << row << ": " << text.name().toStdString()
                << " on " << ground.name().toStdString();
        }
    }
}

/// An unticked check box or radio button shows its box against the window's ground.
void ExpectOutlinedBoxes(const QWidget& window)
{
    // Ticked buttons are left out because their mark or filling could supply the contrast in place
    // of the outline. Hidden ones have nothing to show a user.
    const auto check = [](QAbstractButton& button, QStyle::SubElement indicator) {
        if (!button.isVisible() || button.isChecked())
            return;
        // The option carries the button's own rectangle, state and palette, so the style places
        // the indicator just as it does when painting. The result is in the button's coordinates,
        // which are also those of a picture grabbed from the button alone.
        QStyleOptionButton option;
        option.initFrom(&button);
        const QRect box = button.style()->subElementRect(indicator, &option, &button);
        const QImage picture = button.grab().toImage();
        const QColor ground = button.palette().color(QPalette::Window);
        EXPECT_GE(StrongestContrast(picture, box, ground), 3.0) << button.objectName().toStdString();
    };
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        check(*box, QStyle::SE_CheckBoxIndicator);
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        check(*button, QStyle::SE_RadioButtonIndicator);

    // A box to type in shows its edges, empty or not, and whatever its own ground.
    QList<QWidget*> boxes;
    // The editor inside a combo box or spin box draws no frame of its own, so it would fail for an
    // outline that belongs to its parent. Combo boxes are added whole below.
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            boxes += box;
    }
    for (QComboBox* box : window.findChildren<QComboBox*>())
        boxes += box;
    for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        boxes += box;
    for (QWidget* box : boxes) {
        // The focus may colour the edge, and that highlight would then be measured in place of the
        // plain outline.
        if (!box->isVisible() || box->hasFocus())
            continue;
        const QImage picture = box->grab().toImage();
        // The edge must stand out from what surrounds the box, so the ground is the parent's and
        // not the box's own.
        const QColor ground = box->parentWidget()->palette().color(QPalette::Window);
        // StrongestContrast multiplies by the pixel ratio, so the size is first brought back to
        // device-independent units: 300 by 60 pixels at a ratio of 1.5 give 200 by 40.
        const QRect whole(QPoint(0, 0), picture.deviceIndependentSize().toSize());
        const int middle = whole.height() / 2;
        // Four probes, two units deep and four long, sit at the middle of the sides, away from
        // rounded corners. For a box of 200 by 40 they start at (0, 18), (198, 18), (100, 0) and
        // (100, 38). Each side has to pass by itself, so a line along the bottom alone is not
        // enough when the box's filling is close to the window's ground.
        for (const QRect& edge :
             {QRect(0, middle - 2, 2, 4), QRect(whole.right() - 1, middle - 2, 2, 4), QRect(whole.width() / 2, 0, 4, 2),
              QRect(whole.width() / 2, whole.bottom() - 1, 4, 2)})
            EXPECT_GE(StrongestContrast(picture, edge, ground), 3.0) << box->objectName().toStdString();
    }
}

/// The shape of an icon as the theme draws it: where it is opaque.
QImage ShapeOf(const QString& theme, const QString& name)
{
    // The theme name holds for the whole process and is not put back here; the caller has to do
    // that. Keeping only the alpha channel drops the colours, which are meant to differ between a
    // light and a dark set.
    QIcon::setThemeName(theme);
    return QIcon::fromTheme(name).pixmap(22, 22).toImage().convertToFormat(QImage::Format_Alpha8);
}

/// How much of two shapes differs, from 0 (the same) to 1.
double ShapeDifference(const QImage& one, const QImage& other)
{
    // Pictures of unequal size cannot be compared pixel by pixel and count as wholly different.
    if (one.size() != other.size())
        return 1;
    // The difference is weighed against the opaque part of the pictures, so an empty margin does
    // not dilute it. With alphas of 200 and 100 in one pixel and 255 and 255 in another, 100
    // differs out of 200 + 255 = 455, about 0.22.
    double differs = 0;
    double covered = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const int first = one.pixelColor(x, y).alpha();
            const int second = other.pixelColor(x, y).alpha();
            differs += std::abs(first - second);
            covered += std::max(first, second);
        }
    }
    // Two fully transparent pictures count as the same, which also avoids a division by zero.
    return covered == 0 ? 0 : differs / covered;
}

/// Light or dark, as the parameter says.
class Palettes : public OfficeTest, public testing::WithParamInterface<bool> {
protected:
    // The present palette is saved in the initialiser, before the body replaces it.
    Palettes() : m_light(QApplication::palette())
    {
        // The light case is light also where the whole run is dark.
        QApplication::setPalette(GetParam() ? DarkPalette() : QApplication::style()->standardPalette());
        // A desktop theme that has some of the program's icons, and not others.
        QIcon::setThemeName("Adwaita");
        // Runs after the palette and the theme name are set, because the first test expects the
        // icon set to have been chosen to suit the palette, in place of the theme named above.
        ApplyLook();
    }
    // The palette goes back first, so that the look is then applied to the restored palette and
    // not to the test's. Without this, a dark case would leave its colours to the tests that
    // follow in the same process.
    ~Palettes() override
    {
        QApplication::setPalette(m_light);
        ApplyLook();
    }

private:
    // The palette found before the test, which is a dark one if the whole run is dark.
    QPalette m_light;
};

TEST_P(Palettes, ColouredCellsReadOnlyBoxesAndIconsStayReadable)
{
    const QString theme = GetParam() ? "Dark" : "Light";
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    // One request of each priority, and below one activity of each type, so that a colour that
    // depends on either comes up in the lists.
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
    // With a fallback theme in place, hasThemeIcon also finds icons that only the fallback holds,
    // and a gap in the chosen set would go unnoticed. The loop uses only EXPECT, so the line that
    // restores the fallback is reached even after a failure.
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setFallbackThemeName({});
    for (const QToolButton* button : Main().findChildren<QToolBar*>().value(0)->findChildren<QToolButton*>()) {
        const QString name = button->icon().name();
        // Hidden buttons and those whose icon has no theme name, such as a toolbar's own extension
        // button while everything fits, have nothing to look up.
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
            // A cell without a colour of its own gives an invalid QColor, and the grid's palette
            // then counts. Ground and ink fall back separately, so a cell that sets only its
            // ground is judged with the palette's text colour: a pale tint that suits dark text
            // fails under the light text of a dark palette.
            const QColor background = ground.isValid() ? ground : grid.palette().color(QPalette::Base);
            const auto ink = rows.data(cell, Qt::ForegroundRole).value<QColor>();
            const QColor text = ink.isValid() ? ink : grid.palette().color(QPalette::Text);
            EXPECT_GE(Contrast(text, background), 4.5) << row << ',' << column;
        }
    }

    // A read-only box is tinted for its ground, and its text reads on it.
    OpenStoredRecord(CurrentRequests::Table, {1});
    // Request 1 is the one stored above with the priority Critical.
    Window& request = Child("Request");
    Screenshot(request, theme + "Request");
    for (const QLineEdit* box : request.findChildren<QLineEdit*>()) {
        if (box->isReadOnly() && box->isVisible()) {
            EXPECT_GE(Contrast(box->palette().color(QPalette::Text), box->palette().color(QPalette::Base)), 4.5)
                << box->objectName().toStdString();
        }
    }
}

TEST_P(Palettes, DaysBoxesAndOutlinesStayReadable)
{
    const QString theme = GetParam() ? "Dark" : "Light";
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    // Both entries fall on the current day and carry the user admin, since the diary is expected
    // to show the two of them below.
    Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                            {Activities::DateTime, Moment(Today(), QTime(10, 0))},
                            {Activities::Description, "Called"},
                            {Activities::SalesRepId, "admin"}});
    Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, "Acme"},
                                     {ScheduledActivities::SchedDateTime, Moment(Today(), QTime(11, 0))},
                                     {ScheduledActivities::Description, "Call back"},
                                     {ScheduledActivities::UserId, "admin"}});
    LogIn();
    Menu("mnuDiary");
    Window& diary = Child("Diary");
    Click(diary, "DisplayOption_2");
    Screenshot(diary, theme + "Diary");
    ExpectReadableDays(Find<QCalendarWidget>(diary, "SSMonth1"));
    ExpectOutlinedBoxes(diary);

    // Each entry of the day stands apart from the day's ground, whatever its own colour.
    DayView& day = Find<DayView>(diary, "SSDay1");
    // Stops the test when an entry is missing, as the loop would otherwise measure fewer entries,
    // or none, and still pass.
    ASSERT_EQ(day.TaskCount(), 2);
    auto& canvas = Find<QAbstractScrollArea>(day, "DayCanvas");
    for (int task = 0; task < day.TaskCount(); ++task) {
        const QRect box = day.TaskRect(task);
        // Each entry is scrolled to the top so that it lies within the grabbed viewport. The
        // scroll bar stops at its maximum, so the height of the probe is worked out from the value
        // it really took: for a top of 500, a centre of 520 and a maximum of 450, the probe lies
        // at 70, not at 20.
        canvas.verticalScrollBar()->setValue(box.top());
        const QImage picture = canvas.viewport()->grab().toImage();
        const QPoint middle(box.left(), box.center().y() - canvas.verticalScrollBar()->value());
        // The probe is two units square at the left edge of the entry, halfway down.
        EXPECT_GE(StrongestContrast(picture, QRect(middle, QSize(2, 2)), day.palette().color(QPalette::Base)), 3.0)
            << day.Task(task).text.toStdString();
    }

    // The calendar that a date box drops down.
    Window& schedule = *OpenRecordForm(ScheduledActivities::Table, {}, EditMode::New);
    ExpectOutlinedBoxes(schedule);
    auto& date = Find<QComboBox>(schedule, "ScheduledDate");
    date.showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    // Without an open popup the pointer is null, and the lines below dereference it.
    ASSERT_TRUE(popup);
    Screenshot(*popup, theme + "DatePopup");
    ExpectReadableDays(*popup->findChild<QCalendarWidget*>());
    popup->close();
}

/// Every cell of the window's grids reads on its ground, coloured or not.
void ExpectReadableCells(const QWidget& window)
{
    for (const QTableView* grid : window.findChildren<QTableView*>()) {
        // Grids on pages that are not in front are skipped, so a caller has to bring a page
        // forward before its cells count.
        if (!grid->isVisible())
            continue;
        const QAbstractItemModel& rows = *grid->model();
        // At most the first 20 rows are read, 0 to 19, which bounds the work in long lists.
        for (int row = 0; row < std::min(rows.rowCount(), 20); ++row) {
            for (int column = 0; column < rows.columnCount(); ++column) {
                const QModelIndex cell = rows.index(row, column);
                const auto ground = rows.data(cell, Qt::BackgroundRole).value<QColor>();
                const auto ink = rows.data(cell, Qt::ForegroundRole).value<QColor>();
                const QColor background = ground.isValid() ? ground : grid->palette().color(QPalette::Base);
                const QColor text = ink.isValid() ? ink : grid->palette().color(QPalette::Text);
                EXPECT_GE(Contrast(text, background), 4.5)
                    << grid->objectName().toStdString() << ' ' << row << ',' << column;
            }
        }
    }
}

TEST_P(Palettes, GridWindowsKeepTheirCellsAndOutlinesReadable)
{
    const QString theme = GetParam() ? "Dark" : "Light";
    // The clock is fixed before any window opens, so that colours that depend on the date come out
    // alike in each run. The call stored below for 11:00 is then two hours ahead.
    SetNow({QDate(2026, 3, 10), QTime(9, 0)});
    const QString account = "Harbour Lane Studios";
    Add(Customers::Table, {{Customers::CustomerName, account}});
    Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, "Ann Lee"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    Add(CustomerCarePlansSteps::Table, {{CustomerCarePlansSteps::PlanName, "Welcome"},
                                        {CustomerCarePlansSteps::StepNo, 1},
                                        {CustomerCarePlansSteps::ActivityType, "Call"},
                                        {CustomerCarePlansSteps::Description, "Ask how the pump runs"}});
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, "Survey"},
                               {ScriptsDetail::ScriptBranchId, 1},
                               {ScriptsDetail::Prompt, "Does the pump run?"},
                               {ScriptsDetail::ResponseType, 2},
                               {ScriptsDetail::Responses, "Yes;No"},
                               {ScriptsDetail::Branches, "2;3"}});
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, account}});
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, 1},
                                   {CustomerInventory::ProductCode, "PUMP"},
                                   {CustomerInventory::Description, "Inlet pump"},
                                   {CustomerInventory::CustomerName, account},
                                   {CustomerInventory::ContractNo, "C-1"}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, account}});
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, account}});
    Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 7}, {PurchaseOrders::CustomerName, account}});
    // The three detail tables are filled by column number because one row serves them all. The 7
    // in column 1 ties the line to the quotation and the two orders stored above under that
    // number.
    for (const QString& table : {QuotationsDetail::Table, SalesOrdersDetail::Table, PurchaseOrdersDetail::Table})
        Add(table, {{1, 7}, {2, 1}, {3, "PUMP"}, {4, "Inlet pump"}});
    Add(RMAs::Table, {{RMAs::RMANo, 5}, {RMAs::CustomerName, account}, {RMAs::Summary, "Returned pump"}});
    Add(RMAItems::Table, {{RMAItems::RMANo, 5}, {RMAItems::ItemNo, 1}, {RMAItems::ProductCode, "PUMP"}});
    Add(Projects::Table, {{Projects::Name, "Refit"}, {Projects::CustomerName, account}});
    Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                     {ScheduledActivities::SchedDateTime, Moment(QDate(2026, 3, 10), QTime(11, 0))},
                                     {ScheduledActivities::ActivityType, "Call"},
                                     {ScheduledActivities::Description, "Call back"},
                                     {ScheduledActivities::UserId, "admin"}});
    LogIn();

    // Each entry holds the table, the key of the row stored above and a name for the trace and the
    // screenshot. A project's key has two parts, its name and its account.
    const std::tuple<QString, Key, QString> records[] = {
        {CustomerCarePlans::Table, {"Welcome"}, "Plan"},
        {Scripts::Table, {"Survey"}, "Script"},
        {ServiceContracts::Table, {"C-1"}, "Contract"},
        {Quotations::Table, {7}, "Quotation"},
        {SalesOrders::Table, {7}, "Order"},
        {PurchaseOrders::Table, {7}, "PurchaseOrder"},
        {RMAs::Table, {5}, "RMA"},
        {Projects::Table, {"Refit", account}, "Project"},
    };
    for (const auto& [table, key, shot] : records) {
        SCOPED_TRACE(shot.toStdString());
        RecordWindow* window = OpenStoredRecord(table, key);
        // Ends the whole test, not just this round, because the window is dereferenced from here
        // on.
        ASSERT_TRUE(window);
        // Lets pending events run, so that the window is filled and laid out before it is pictured
        // and measured.
        Settle();
        Screenshot(*window, theme + "Grid" + shot);
        ExpectOutlinedBoxes(*window);
        ExpectReadableCells(*window);
        window->Close();
    }

    OpenWindow("ToDoList");
    Settle();
    Screenshot(Child("ToDoList"), theme + "GridToDoList");
    ExpectOutlinedBoxes(Child("ToDoList"));
    ExpectReadableCells(Child("ToDoList"));

    // Each page of the account.
    RecordWindow& customer = *OpenStoredRecord(Customers::Table, {account});
    const auto& pages = Find<QListWidget>(customer, "TabList");
    // Both checks pass over hidden widgets, so a single look at the window would cover only the
    // page in front. Each page is therefore selected and settled first, and the trace names it if
    // a check fails.
    for (int page = 0; page < pages.count(); ++page) {
        SCOPED_TRACE(pages.item(page)->text().toStdString());
        // Looked up again because `pages` is a const reference and the selection has to change.
        Find<QListWidget>(customer, "TabList").setCurrentRow(page);
        Settle();
        Screenshot(customer, QString("%1GridAccount%2").arg(theme).arg(page));
        ExpectOutlinedBoxes(customer);
        ExpectReadableCells(customer);
    }
}

using IconSets = OfficeTest;

// The names are gathered from the toolbar, the pages of an account and the actions of the main
// window, and each is then drawn from both sets.
TEST_F(IconSets, ShowTheSamePictureOfEveryIconInLightAndDarkPalettes)
{
    LogIn();
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    OpenStoredRecord(Customers::Table, {"Acme"});
    QStringList names;
    for (const QToolButton* button : Main().findChildren<QToolBar*>().value(0)->findChildren<QToolButton*>())
        names += button->icon().name();
    const auto& pages = Find<QListWidget>(Child("Customer"), "TabList");
    for (int page = 0; page < pages.count(); ++page)
        names += pages.item(page)->icon().name();
    for (const QAction* item : Main().findChildren<QAction*>())
        names += item->icon().name();
    // Icons that do not come from a theme have an empty name. One icon may also serve both a menu
    // and the toolbar, so repeated names are dropped.
    names.removeAll({});
    names.removeDuplicates();
    // Guards against a search that finds next to nothing, with which the loop would pass without
    // comparing much.
    ASSERT_GT(names.size(), 20);

    const QString fallback = QIcon::fallbackThemeName();
    for (const QString& name : names) {
        // The fallback is set to the very set being drawn. Were it left at the other one, an icon
        // missing from this set would be drawn from there and compared with itself.
        QIcon::setFallbackThemeName("breeze");
        const QImage light = ShapeOf("breeze", name);
        QIcon::setFallbackThemeName("breeze-dark");
        const QImage dark = ShapeOf("breeze-dark", name);
        // Up to a fifth of the covered area may differ, which leaves room for small differences in
        // drawing but not for another picture.
        EXPECT_LT(ShapeDifference(light, dark), 0.2) << name.toStdString();
    }
    QIcon::setFallbackThemeName(fallback);
    // ShapeOf leaves the theme at breeze-dark, so the look is applied again for the tests that
    // follow.
    ApplyLook();
}

// Bool() yields false and true, and the lambda turns them into the endings Light and Dark in place
// of numbers, as in LightAndDark/Palettes.DaysBoxesAndOutlinesStayReadable/Dark.
INSTANTIATE_TEST_SUITE_P(LightAndDark, Palettes, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}
}
