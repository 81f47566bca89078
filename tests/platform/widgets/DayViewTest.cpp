#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vm {

class DayViewTest : public testing::Test {
protected:
    DayViewTest()
    {
        m_view.resize(500, 600);
        m_view.show();
    }

    QAbstractScrollArea& Canvas() { return *m_view.findChild<QAbstractScrollArea*>("DayCanvas"); }

    void ClickAt(QPoint contentsPoint)
    {
        Canvas().verticalScrollBar()->setValue(0);
        QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, contentsPoint);
    }

    DayView m_view;
};

TEST_F(DayViewTest, DrawsTasksToTheirLengthAndOverlappingOnesSideBySide)
{
    m_view.SetVisibleHours({8, 0}, {12, 0});
    EXPECT_EQ(m_view.SlotCount(), 8);
    const int meeting = m_view.AddTask({.start = {8, 30}, .end = {9, 30}, .text = "Meeting"});
    const int call = m_view.AddTask({.start = {9, 0}, .end = {9, 15}, .text = "Call"});
    const int later = m_view.AddTask({.start = {10, 0}, .end = {11, 0}, .text = "Later"});
    const int slot = m_view.SlotRect(0).height();

    EXPECT_EQ(m_view.TaskRect(meeting).top(), slot);
    EXPECT_NEAR(m_view.TaskRect(meeting).height(), 2 * slot, 2);
    EXPECT_FALSE(m_view.TaskRect(meeting).intersects(m_view.TaskRect(call)));
    EXPECT_LT(m_view.TaskRect(meeting).width(), m_view.TaskRect(later).width() / 2 + 2);
    EXPECT_EQ(m_view.TaskRect(later).left(), m_view.TaskRect(meeting).left()) << "a task alone has the whole width";

    // Past midnight, a task ends with the day.
    m_view.SetVisibleHours({8, 0}, {23, 59});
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
    ClickAt(m_view.SlotRect(5).center());
    EXPECT_EQ(m_view.SelectedTask(), -1);
    EXPECT_EQ(m_view.SelectedSlot(), 5);
    EXPECT_EQ(m_view.SlotTime(5), QTime(8, 30));
    QTest::mouseDClick(Canvas().viewport(), Qt::LeftButton, {}, m_view.SlotRect(5).center());
    EXPECT_EQ(doubleClicks.count(), 1);

    std::vector<int> asked;
    bool agree = false;
    m_view.OnDeleteTask([&](int number) {
        asked.push_back(number);
        return agree;
    });
    ClickAt(m_view.TaskRect(0).center());
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    EXPECT_EQ(m_view.TaskCount(), 2);
    agree = true;
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    ASSERT_EQ(m_view.TaskCount(), 1);
    EXPECT_EQ(m_view.Task(0).text, "Second");
    EXPECT_EQ(asked, (std::vector{0, 0}));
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
    EXPECT_EQ(month.dateTextFormat({2026, 3, 11}).background().style(), Qt::NoBrush);
    const auto [first, last] = month.ShownDays();
    EXPECT_LE(first, QDate(2026, 3, 1));
    EXPECT_EQ(first.daysTo(last), 41);
}

}
