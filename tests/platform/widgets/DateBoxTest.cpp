/*
 * Drives a date box by keyboard and through its popup calendar, in a real window with a fixed
 * clock. The tests compare the text that the box reports with what was set, typed or picked, and
 * count the edits that it signals. Text set by code is not an edit.
 */
#include "platform/widgets/DateBox.h"
#include "platform/system/Clock.h"

#include <QCalendarWidget>
#include <QSignalSpy>

namespace vm {

class DateBoxTest : public testing::Test {
protected:
    DateBoxTest()
    {
        // Today is 20 May 2026 in these tests. The replacement is global, so the destructor has to
        // clear it for the tests that follow.
        ReplaceClock([] { return Moment(QDate(2026, 5, 20), QTime(8, 0)); });
        auto* row = new QHBoxLayout(&m_window);
        row->addWidget(m_box);
        // Gives the Tab key another field to move to, so that the box loses the focus.
        row->addWidget(new QLineEdit);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    ~DateBoxTest() override { ReplaceClock({}); }

    void Leave() { QTest::keyClick(m_box, Qt::Key_Tab); }

    // Returns null when no popup opens, which the read-only test relies on.
    QWidget* OpenCalendar()
    {
        QTest::keyClick(m_box, Qt::Key_F4);
        return QApplication::activePopupWidget();
    }

    QWidget m_window;
    // The layout hands the box to the window, which then owns it. The spy below connects to it, so
    // it must be declared after it.
    DateBox* m_box = new DateBox;
    QSignalSpy m_edits{m_box, &DateBox::Edited};
};

TEST_F(DateBoxTest, AnUntouchedTextReadsBackUnchanged)
{
    for (const QString text : {"", "4/3/26 9:30", "never"}) {
        m_box->SetText(text);
        m_box->setFocus();
        QTest::keyClick(m_box, Qt::Key_Down);
        Leave();
        EXPECT_EQ(m_box->Text(), text);
    }
    EXPECT_EQ(m_edits.count(), 0);
}

TEST_F(DateBoxTest, ATypedDateTakesItsFullFormAndNonsenseStays)
{
    // The day comes first and the missing year comes from the clock. 31 February does not exist,
    // so that text stays as typed.
    for (const auto& [typed, text] : {std::pair<QString, QString>("4/3", "04/03/2026"), {"31/2/26", "31/2/26"}}) {
        m_box->SetText({});
        m_box->setFocus();
        QTest::keyClicks(m_box, typed);
        // Text already gives the full form while the typing goes on; the visible text follows once
        // the focus leaves.
        EXPECT_EQ(m_box->Text(), text);
        Leave();
        EXPECT_EQ(m_box->currentText(), text);
    }
    EXPECT_FALSE(m_box->When());
    EXPECT_GT(m_edits.count(), 0);
}

TEST_F(DateBoxTest, PickingADayKeepsTheTimeOfDay)
{
    m_box->SetText("04/03/2026 09:30:15");
    auto* days = OpenCalendar()->findChild<QTableView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(m_box->Text(), "05/03/2026 09:30:15");

    OpenCalendar()->findChild<QPushButton*>("Today")->click();
    EXPECT_EQ(m_box->Text(), "20/05/2026 09:30:15");
    QTest::keyClick(OpenCalendar()->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    OpenCalendar()->findChild<QPushButton*>("Clear")->click();
    EXPECT_EQ(m_box->Text(), "");
    // The picked day, Today and Clear count as edits; Escape does not.
    EXPECT_EQ(m_edits.count(), 3);
}

TEST_F(DateBoxTest, ABoxForADayMakesRoomForATimeOnceOneIsTyped)
{
    auto* day = new DateBox(DateBox::Holds::Day);
    m_window.layout()->addWidget(day);
    QApplication::processEvents();
    EXPECT_LT(day->width(), m_box->width()) << "a date and its time take more than a date";
    day->setFocus();
    QTest::keyClicks(day, "4/3/26 9:30");
    QApplication::processEvents();
    EXPECT_EQ(day->sizeHint().width(), m_box->sizeHint().width());
    EXPECT_GE(day->width(), day->sizeHint().width());
}

TEST_F(DateBoxTest, TheCalendarHeedsTheRangeAndReadOnly)
{
    m_box->SetRange(QDate(2027, 1, 1), QDate(2027, 12, 31));
    QWidget* calendar = OpenCalendar();
    // Today lies before the range, so the calendar opens on the first day allowed.
    EXPECT_EQ(calendar->findChild<QCalendarWidget*>()->selectedDate(), QDate(2027, 1, 1));
    EXPECT_FALSE(calendar->findChild<QPushButton*>("Today")->isEnabled());
    calendar->close();

    m_box->SetReadOnly(true);
    EXPECT_FALSE(OpenCalendar());
}

}
