/*
 * Checks a day view that lays tasks out over half-hour slots, and a month calendar whose days
 * carry named styles. Layout is tested through the rectangles that the view reports, and behaviour
 * through real clicks and keys on its scrolling canvas. Those rectangles are in the coordinates of
 * the whole day, so a test must allow for scrolling before it clicks or compares with the
 * viewport. Drawing is tested by grabbing a picture and measuring the contrast of its pixels.
 */
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"
#include "support/Palettes.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::Contrast;
using test::DarkPalette;

/// The colour in the picture's rectangle that stands out most from `ground`.
QColor MostApartFrom(const QImage& picture, const QRect& place, const QColor& ground)
{
    // A place that shows nothing but the ground returns the ground itself, so the caller then
    // compares that colour with itself.
    QColor most = ground;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (Contrast(colour, ground) > Contrast(most, ground))
                most = colour;
        }
    }
    return most;
}

}

class DayViewTest : public testing::Test {
protected:
    DayViewTest()
    {
        m_view.resize(500, 600);
        m_view.show();
    }

    // The canvas is found by its object name and used without a check, so renaming it in the view
    // breaks these tests.
    QAbstractScrollArea& Canvas() { return *m_view.findChild<QAbstractScrollArea*>("DayCanvas"); }

    void ClickAt(QPoint contentsPoint)
    {
        // With the day at its top, heights in the contents and in the viewport agree. The sideways
        // scroll is left alone, so a caller must take it off the point itself.
        Canvas().verticalScrollBar()->setValue(0);
        QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, contentsPoint);
    }

    DayView m_view;
};

TEST_F(DayViewTest, DrawsTasksToTheirLengthAndOverlappingOnesSideBySide)
{
    m_view.SetVisibleHours({8, 0}, {12, 0});
    // Four hours of half-hour slots.
    EXPECT_EQ(m_view.SlotCount(), 8);
    const int meeting = m_view.AddTask({.start = {8, 30}, .end = {9, 30}, .text = "Meeting"});
    const int call = m_view.AddTask({.start = {9, 0}, .end = {9, 15}, .text = "Call"});
    const int later = m_view.AddTask({.start = {10, 0}, .end = {11, 0}, .text = "Later"});
    const int slot = m_view.SlotRect(0).height();

    // The day starts at 8:00, so a task at 8:30 begins one slot down, and its hour covers two
    // slots give or take two pixels.
    EXPECT_EQ(m_view.TaskRect(meeting).top(), slot);
    EXPECT_NEAR(m_view.TaskRect(meeting).height(), 2 * slot, 2);
    EXPECT_FALSE(m_view.TaskRect(meeting).intersects(m_view.TaskRect(call)));
    // The two tasks share the time from 9:00 to 9:15, so each gets at most about half the width.
    EXPECT_LT(m_view.TaskRect(meeting).width(), m_view.TaskRect(later).width() / 2 + 2);
    EXPECT_EQ(m_view.TaskRect(later).left(), m_view.TaskRect(meeting).left()) << "a task alone has the whole width";

    // Past midnight, a task ends with the day.
    m_view.SetVisibleHours({8, 0}, {23, 59});
    // An end earlier than the start means the next day. Only the hour from 23:00 to midnight is
    // drawn, which is two slots.
    const int late = m_view.AddTask({.start = {23, 0}, .end = {1, 0}, .text = "Late"});
    EXPECT_NEAR(m_view.TaskRect(late).height(), 2 * slot, 2);
}

TEST_F(DayViewTest, SelectsByClickAndDeletesOnlyWhenTheOwnerAgrees)
{
    m_view.AddTask({.start = {7, 0}, .end = {8, 0}, .text = "First"});
    m_view.AddTask({.start = {9, 0}, .end = {10, 0}, .text = "Second"});
    QSignalSpy doubleClicks(&m_view, &DayView::DoubleClicked);

    ClickAt(m_view.TaskRect(1).center());
    EXPECT_EQ(m_view.SelectedTask(), 1);
    // Slot 5 starts at 8:30, in the gap between the first task's end at 8:00 and the second's
    // start at 9:00, so the click meets no task.
    ClickAt(m_view.SlotRect(5).center());
    EXPECT_EQ(m_view.SelectedTask(), -1);
    EXPECT_EQ(m_view.SelectedSlot(), 5);
    EXPECT_EQ(m_view.SlotTime(5), QTime(8, 30));
    QTest::mouseDClick(Canvas().viewport(), Qt::LeftButton, {}, m_view.SlotRect(5).center());
    EXPECT_EQ(doubleClicks.count(), 1);

    std::vector<int> asked;
    bool agree = false;
    // The view asks with the task's number and removes the task only if the answer is true.
    m_view.OnDeleteTask([&](int number) {
        asked.push_back(number);
        return agree;
    });
    ClickAt(m_view.TaskRect(0).center());
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    EXPECT_EQ(m_view.TaskCount(), 2);
    agree = true;
    // No click comes before this second key press: the refused task has to be still selected.
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    ASSERT_EQ(m_view.TaskCount(), 1);
    // Numbers are positions, so the second task moves up to 0 when the first goes. A number kept
    // from before a deletion may then mean another task.
    EXPECT_EQ(m_view.Task(0).text, "Second");
    EXPECT_EQ(asked, (std::vector{0, 0}));
}

TEST_F(DayViewTest, WidensToWholeHalfHoursThatTakeInEveryTaskAndLabelsEveryHour)
{
    // From 23:30 for an hour: the view runs to the end of the day.
    const int late = m_view.AddTask({.start = {23, 30}, .end = {0, 30}, .text = "Late call"});
    // QTime has no 24:00, so the end of the day is its last second.
    EXPECT_EQ(m_view.LastVisibleTime(), QTime(23, 59, 59));
    EXPECT_EQ(m_view.SlotTime(m_view.SlotCount() - 1), QTime(23, 30));
    EXPECT_LE(m_view.TaskRect(late).bottom(), m_view.SlotRect(m_view.SlotCount() - 1).bottom());

    // From 5:10: the slots still begin on the hour and the half hour, so every hour has its label.
    m_view.AddTask({.start = {5, 10}, .end = {5, 40}, .text = "Early"});
    // The start is rounded down to the half hour, from 5:10 to 5:00, and not to the task's own
    // minute.
    EXPECT_EQ(m_view.FirstVisibleTime(), QTime(5, 0));
    for (int slot = 0; slot < m_view.SlotCount(); ++slot)
        EXPECT_EQ(m_view.SlotTime(slot), QTime(5, 0).addSecs(slot * 1800)) << slot;
    // Ten minutes into a slot of thirty, the box begins between the tops of the first two slots.
    EXPECT_GT(m_view.TaskRect(1).top(), m_view.SlotRect(0).top());
    EXPECT_LT(m_view.TaskRect(1).top(), m_view.SlotRect(1).top());

    m_view.SetVisibleHours({7, 45}, {18, 10});
    // Hours that are set are widened outwards to half hours, 7:45 to 7:30 and 18:10 to 18:30. They
    // also replace the earlier widening, although tasks at 5:10 and 23:30 are still there.
    EXPECT_EQ(m_view.FirstVisibleTime(), QTime(7, 30));
    EXPECT_EQ(m_view.LastVisibleTime(), QTime(18, 30));
}

TEST_F(DayViewTest, KeepsEveryTaskOfACrowdedDayLegibleAndWithinReach)
{
    // Eight at once, and two short ones a quarter of an hour apart, whose boxes are a line of text high.
    std::vector<int> crowd;
    for (int task = 0; task < 8; ++task)
        crowd.push_back(m_view.AddTask({.start = {10, 0},
                                        .end = {11, 0},
                                        .text = QString("Meeting number %1 about the spring catalogue (Harbour Lane "
                                                        "Studios)")
                                                    .arg(task + 1)}));
    // A task of one minute would be too flat to read, so its box grows to a line of text. It must
    // still end before the box that starts a quarter of an hour later.
    const int first = m_view.AddTask({.start = {14, 0}, .end = {14, 1}, .text = "Call"});
    const int second = m_view.AddTask({.start = {14, 15}, .end = {14, 16}, .text = "Call back"});
    EXPECT_FALSE(m_view.TaskRect(first).intersects(m_view.TaskRect(second)));

    const QFontMetrics metrics = m_view.fontMetrics();
    for (int task = 0; task < m_view.TaskCount(); ++task) {
        SCOPED_TRACE(task);
        const QRect box = m_view.TaskRect(task);
        for (int other = 0; other < task; ++other)
            EXPECT_FALSE(box.intersects(m_view.TaskRect(other))) << other;
        // Columns keep a least width of sixteen average characters, so a crowded day grows wider
        // than the view instead of squeezing its tasks.
        EXPECT_GE(box.width(), metrics.averageCharWidth() * 16);
        // Whole lines only, each within the box, the last one cut with an ellipsis where the text goes on.
        const QStringList lines = m_view.TaskLines(task);
        ASSERT_FALSE(lines.isEmpty());
        // Five pixels of the height and eight of the width are margin. One line is allowed even
        // where the box is too low for it.
        EXPECT_LE(lines.size() * metrics.lineSpacing(), std::max(box.height() - 5, metrics.lineSpacing()));
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), box.width() - 8) << qPrintable(line);
    }
    EXPECT_TRUE(m_view.TaskLines(crowd.back()).back().endsWith(QChar(0x2026)));
    // The start time leads the text.
    EXPECT_EQ(m_view.TaskLines(first), QStringList{"14:00  Call"});

    // The day scrolls sideways to the last of them when it is chosen.
    m_view.SelectTask(crowd.back());
    // TaskRect does not change with scrolling, so the scroll is taken off to find where the box
    // stands in the viewport.
    const QRect shown = m_view.TaskRect(crowd.back()).translated(-Canvas().horizontalScrollBar()->value(), 0);
    EXPECT_GT(Canvas().horizontalScrollBar()->value(), 0);
    EXPECT_LE(shown.right(), Canvas().viewport()->width());
    ClickAt(m_view.TaskRect(crowd.back()).center() - QPoint(Canvas().horizontalScrollBar()->value(), 0));
    EXPECT_EQ(m_view.SelectedTask(), crowd.back());
}

TEST_F(DayViewTest, DrawsItsLinesAndTextsReadablyInLightAndDarkPalettes)
{
    for (const QPalette& palette : {QPalette(), DarkPalette()}) {
        m_view.setPalette(palette);
        m_view.SetVisibleHours({8, 0}, {12, 0});
        // Without this, the second pass would find the first pass's task at the same hour and the
        // two would share the width.
        m_view.RemoveAll();
        const int task =
            m_view.AddTask({.start = {9, 0}, .end = {10, 0}, .text = "Visit", .back = QColor(0, 255, 255)});
        Canvas().verticalScrollBar()->setValue(0);
        const QImage picture = Canvas().viewport()->grab().toImage();

        const QColor ground = palette.color(QPalette::Base);
        // Slot 6 starts at 11:00, an hour after the task ends. The strip, three pixels high, takes
        // in the line and the bare ground on both sides of it.
        const QRect acrossTheHourLine(m_view.TaskRect(task).center().x(), m_view.SlotRect(6).top() - 1, 10, 3);
        EXPECT_GE(Contrast(MostApartFrom(picture, acrossTheHourLine, ground), ground), 1.8) << "the hour line";
        // The inset keeps the box's border out, so the contrast found is that of the text. It is
        // measured against the task's own colour, which is the same in both palettes.
        const QRect text = m_view.TaskRect(task).adjusted(4, 3, -4, -2);
        EXPECT_GE(Contrast(MostApartFrom(picture, text, QColor(0, 255, 255)), QColor(0, 255, 255)), 7);

        // The chosen task stands out from the day by its outline.
        m_view.SelectTask(task);
        const QImage chosen = Canvas().viewport()->grab().toImage();
        const QRect box = m_view.TaskRect(task);
        // Two pixels across the left edge at half height, where no text is.
        const QRect edge(box.left() - 1, box.center().y(), 2, 1);
        EXPECT_GE(Contrast(MostApartFrom(chosen, edge, ground), ground), 3) << "the chosen task's outline";
    }
}

TEST(MonthViewTest, KeepsTheStyleOfEachDay)
{
    MonthView month;
    month.DefineStyle("Event", Qt::yellow);
    month.setCurrentPage(2026, 3);
    month.SetDayStyle({2026, 3, 11}, "Event");
    EXPECT_EQ(month.DayStyle({2026, 3, 11}), "Event");
    EXPECT_EQ(month.dateTextFormat({2026, 3, 11}).background().color(), QColor(Qt::yellow));
    month.SetDayStyle({2026, 3, 11}, "Normal");
    // The style "Normal" takes the background away altogether, and does not paint it in a plain
    // colour.
    EXPECT_EQ(month.dateTextFormat({2026, 3, 11}).background().style(), Qt::NoBrush);
    const auto [first, last] = month.ShownDays();
    EXPECT_LE(first, QDate(2026, 3, 1));
    // The page shows six whole weeks, 42 days, so the last is 41 days after the first.
    EXPECT_EQ(first.daysTo(last), 41);
}

TEST(MonthViewTest, MarksADayOfTheNextMonthReadably)
{
    MonthView month;
    month.resize(320, 240);
    month.DefineStyle("Event", QColor(255, 255, 0));
    month.setCurrentPage(2026, 3);
    const QDate nextMonth(2026, 4, 2);
    month.SetDayStyle(nextMonth, "Event");
    month.show();

    // The cell of 2 April, on the last rows of the March page.
    const auto& days = *month.findChild<QTableView*>("qt_calendar_calendarview");
    QModelIndex cell;
    // The number 2 also stands on the page for 2 March, near the top, so only the last two rows
    // are searched.
    for (int row = days.model()->rowCount() - 2; row < days.model()->rowCount(); ++row) {
        for (int column = 0; column < days.model()->columnCount(); ++column) {
            if (days.model()->index(row, column).data().toInt() == nextMonth.day())
                cell = days.model()->index(row, column);
        }
    }
    ASSERT_TRUE(cell.isValid());
    const QImage picture = days.viewport()->grab().toImage();
    // The inset leaves out the cell's borders, which could stand out more than the number itself.
    const QRect place = days.visualRect(cell).adjusted(2, 2, -2, -2);
    EXPECT_GE(Contrast(MostApartFrom(picture, place, QColor(255, 255, 0)), QColor(255, 255, 0)), 4.5);
}

}
