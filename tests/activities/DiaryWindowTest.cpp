/*
 * Drives the diary window through its widgets and compares the day view, the month view and the
 * two lists with rows written beforehand. Tests write their rows or rights, log in and then open
 * the diary, so its first reading finds them. Scheduled entries of the selected day become tasks
 * in the day view when they have a time, those at midnight go to ListView1, and open work of
 * earlier days goes to ListView2. Helpers turn places in the day view into mouse and key events,
 * and expected messages are queued with their answers before the action that raises them.
 */
#include "activities/ActivityFixture.h"
#include "activities/Diary.h"
#include "foundation/data/NextDates.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;

class DiaryWindow : public ActivityTest {
protected:
    // The cast is not checked at run time and relies on the window named Diary being an
    // activities::Diary. A test that closes the diary or logs in again takes a new reference here.
    activities::Diary& OpenDiary()
    {
        Menu("mnuDiary");
        return static_cast<activities::Diary&>(Child("Diary"));
    }

    // Keeps the view's own order, so a comparison with ElementsAre checks the order of the tasks
    // as well as their texts.
    static std::vector<QString> TaskTexts(const DayView& day)
    {
        std::vector<QString> texts;
        for (int task = 0; task < day.TaskCount(); ++task)
            texts.push_back(day.Task(task).text);
        return texts;
    }

    // Reads the first column of the top-level rows in the order shown. An empty list gives an
    // empty QStringList, which the tests compare against to show that nothing is listed.
    static QStringList Items(const QWidget& diary, const QString& list)
    {
        QStringList texts;
        const auto& tree = Find<QTreeWidget>(diary, list);
        for (int row = 0; row < tree.topLevelItemCount(); ++row)
            texts += tree.topLevelItem(row)->text(0);
        return texts;
    }

    // Takes a place in the coordinates of the whole day, as TaskRect and SlotRect give it, and
    // scrolls it into view before clicking its centre.
    static void DoubleClick(DayView& day, const QRect& place)
    {
        auto& canvas = Find<QAbstractScrollArea>(day, "DayCanvas");
        // The scroll bar limits the value to its own range, so the click below subtracts the value
        // read back and not the one asked for. If 290 is asked for and the bar ends at 250, the
        // place moves up by 250 only.
        canvas.verticalScrollBar()->setValue(std::max(place.top() - 10, 0));
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {},
                           place.center() - QPoint(0, canvas.verticalScrollBar()->value()));
    }

    // The key goes to the scroll area itself, while the mouse click above goes to its viewport,
    // whose coordinates it uses.
    static void PressDelete(DayView& day)
    {
        QTest::keyClick(&Find<QAbstractScrollArea>(day, "DayCanvas"), Qt::Key_Delete);
    }

    // The days count from today and may be negative, so At(9, 0, -2) is nine o'clock the day
    // before yesterday.
    Moment At(int hour, int minute, int days = 0) const { return {today.addDays(days), QTime(hour, minute)}; }
};

// The diary opens with scheduled entries only: the activity logged at 8:00 is missing from the
// first three tasks and becomes the fourth once DisplayOption_2 adds completed work.
TEST_F(DiaryWindow, ShowsTheDayWidenedToItsTasksAndTheOverdueBeforeIt)
{
    Schedule(account, At(5, 30), "Early start", {{ScheduledActivities::Duration, 30}});
    Schedule(account, At(10, 0), "Long meeting", {{ScheduledActivities::Duration, 120}});
    Schedule(account, At(10, 30), "Overlapping call", {{ScheduledActivities::Duration, 15}});
    Schedule(account, At(0, 0), "Some time today");
    Schedule(account, At(9, 0, -2), "Two days late");
    Log(account, At(8, 0), "Logged this morning");
    LogIn();
    auto& diary = OpenDiary();
    DayView& day = diary.Day();
    EXPECT_THAT(TaskTexts(day), ElementsAre("Early start (Harbour Lane Studios)", "Long meeting (Harbour Lane Studios)",
                                            "Overlapping call (Harbour Lane Studios)"));
    EXPECT_EQ(day.FirstVisibleTime(), QTime(5, 30));
    EXPECT_EQ(Items(diary, "ListView1"), QStringList{"Some time today"});
    EXPECT_EQ(Items(diary, "ListView2"), QStringList{"Two days late"});

    // Overlapping tasks stand side by side, each drawn to its length.
    const QRect meeting = day.TaskRect(1), call = day.TaskRect(2);
    EXPECT_FALSE(meeting.intersects(call));
    // Rows are half an hour each and start at 5:30 here, so slot 9 is 5:30 plus 9 times 30
    // minutes, which is 10:00. The 120 minutes of the meeting then cover four rows, give or take
    // two pixels.
    EXPECT_EQ(meeting.top(), day.SlotRect(9).top());
    EXPECT_NEAR(meeting.height(), 4 * day.SlotRect(0).height(), 2);
    Screenshot(Main(), "DiaryOverlaps");

    Click(diary, "DisplayOption_2");
    EXPECT_EQ(day.TaskCount(), 4);
    // Seen from three days ago, the entry of two days ago lies ahead and is no longer overdue, yet
    // its day stays marked in the month.
    diary.Month().setSelectedDate(today.addDays(-3));
    EXPECT_EQ(day.FirstVisibleTime(), QTime(5, 30)) << "the hours never narrow";
    EXPECT_EQ(Items(diary, "ListView2"), QStringList{}) << "overdue is before the selected day";
    EXPECT_EQ(diary.Month().DayStyle(today.addDays(-2)), "Event");
}

TEST_F(DiaryWindow, ShowsEveryEntryOfACrowdedDayWithEveryHourLabelled)
{
    Schedule(account, At(23, 30), "Late delivery", {{ScheduledActivities::Duration, 60}});
    Schedule(account, At(5, 10), "Early start", {{ScheduledActivities::Duration, 20}});
    // Account and moment together are the key of a scheduled entry, so the seconds from 14:00:01
    // to 14:00:06 keep the six rows apart. With an hour each they all overlap and have to share
    // the width of the day.
    for (int meeting = 1; meeting <= 6; ++meeting)
        Schedule(account, At(14, 0).AddSeconds(meeting),
                 QString("Planning meeting %1 for the spring catalogue").arg(meeting),
                 {{ScheduledActivities::Duration, 60}});
    Schedule(account, {QDate(2026, 4, 2), QTime(10, 0)}, "Next month");
    LogIn();
    auto& diary = OpenDiary();
    DayView& day = diary.Day();
    ASSERT_EQ(day.TaskCount(), 8);

    // The hours run from the half hour before the first entry to the end of the day, and each begins a row.
    EXPECT_EQ(day.FirstVisibleTime(), QTime(5, 0));
    // From 5:00 to 23:30 there are 38 half-hour rows. The last entry would run until 0:30, but the
    // rows stop at midnight and its box has to stop with them.
    EXPECT_EQ(day.SlotTime(day.SlotCount() - 1), QTime(23, 30));
    const int bottom = day.SlotRect(day.SlotCount() - 1).bottom();
    // The least width is measured in characters of the view's font and not in pixels, so it holds
    // whatever font the test runs with.
    const int least = day.fontMetrics().averageCharWidth() * 16;
    for (int task = 0; task < day.TaskCount(); ++task) {
        SCOPED_TRACE(qPrintable(day.Task(task).text));
        const QRect box = day.TaskRect(task);
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), bottom);
        EXPECT_GE(box.width(), least);
        // Comparing with the earlier tasks only still covers each pair once, 28 pairs for eight
        // tasks.
        for (int other = 0; other < task; ++other)
            EXPECT_FALSE(box.intersects(day.TaskRect(other)));
    }
    EXPECT_EQ(diary.Month().DayStyle({2026, 4, 2}), "Event");

    // In the order of their moments: 5:10, the six at 14:00, 23:30.
    day.SelectTask(6);
    Screenshot(Main(), "DiaryCrowdedDay");
    day.SelectTask(7);
    Screenshot(Main(), "DiaryAcrossMidnight");
    day.SelectTask(0);
    Screenshot(Main(), "DiaryTenPastFive");
}

TEST_F(DiaryWindow, EntriesAtTheEndOfTheShownHoursAreWholeAndOpen)
{
    // The day ends at midnight, or at 23:30 where no entry runs later.
    struct Case {
        const char* name;
        // Hour, minute, duration in minutes and description. The entries are not listed in order
        // of time, so the checks below take the start from the task itself.
        std::vector<std::tuple<int, int, int, QString>> entries;
    };
    // Both cases put overlapping entries at the bottom edge: 23:45 with 30 minutes runs past
    // midnight and over the one at 23:59, and 23:00 to 23:30 covers the minute from 23:29.
    const Case cases[] = {
        {"to midnight", {{23, 59, 1, "Last minute"}, {23, 45, 30, "Over midnight"}, {22, 0, 0, "At ten"}}},
        {"to half past eleven", {{23, 0, 30, "Half an hour"}, {23, 29, 1, "One minute"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the second case would find five tasks instead of its own two.
        DataDb().Execute("DELETE FROM [Scheduled Activities]");
        for (const auto& [hour, minute, minutes, description] : test.entries)
            Schedule(account, At(hour, minute), description, {{ScheduledActivities::Duration, minutes}});
        LogIn();
        auto& diary = OpenDiary();
        DayView& day = diary.Day();
        ASSERT_EQ(day.TaskCount(), std::ssize(test.entries));
        const int bottom = day.SlotRect(day.SlotCount() - 1).bottom();
        for (int task = 0; task < day.TaskCount(); ++task) {
            SCOPED_TRACE(qPrintable(day.Task(task).text));
            const QRect box = day.TaskRect(task);
            // A single minute is a thirtieth of a row, too low to read, so a box must be at least
            // one line of text high and still end within the last row.
            EXPECT_GE(box.height(), day.fontMetrics().height());
            EXPECT_GE(box.top(), 0);
            EXPECT_LE(box.bottom(), bottom);
            for (int other = 0; other < task; ++other)
                EXPECT_FALSE(box.intersects(day.TaskRect(other)));
            // value(0) gives an empty string when there are no lines, so a box without text fails
            // the check instead of reading past the list.
            EXPECT_TRUE(day.TaskLines(task).value(0).startsWith(day.Task(task).start.toString("H:mm")));
            DoubleClick(day, box);
            // Shows that the box opened its own entry and not a neighbour. The whole texts can be
            // compared because they stay below the hundred characters at which the diary cuts.
            EXPECT_EQ(TextOf(Child("Schedule"), "Description") + " (" + account + ")", day.Task(task).text);
            Child("Schedule").Close();
            Child("Diary");
        }
        Screenshot(Main(), QString("DiaryEnd %1").arg(test.name));
        diary.Close();
    }
}

TEST_F(DiaryWindow, AnEntryWhoseTextIsCutShortEndsInAnEllipsis)
{
    // An office of long names: the entry's text is cut to a hundred characters inside the account's name.
    const QString longAccount = "Worthington-Fairbanks International Engineering and Manufacturing Holdings plc";
    // The description has 40 characters and the account 78, which with the space and the brackets
    // makes 121, well over the limit of 100.
    Add(Customers::Table, {{Customers::CustomerName, longAccount}});
    Schedule(longAccount, At(17, 45), "Quarterly review of the service contract",
             {{ScheduledActivities::Duration, 40}});
    Schedule(account, At(9, 0), "Call back", {{ScheduledActivities::Duration, 40}});
    LogIn();
    auto& diary = OpenDiary();
    DayView& day = diary.Day();
    ASSERT_EQ(day.TaskCount(), 2);
    day.ScrollTo(QTime(17, 45));
    Screenshot(Main(), "DiaryEntryCutShort");

    // Task 1 although it was written first: scheduled entries stand in order of time, and the
    // other one is at 9:00.
    const DayTask& cut = day.Task(1);
    // The ellipsis is a single character and counts towards the hundred, leaving 99 for the text
    // before it.
    EXPECT_EQ(cut.text.size(), 100);
    EXPECT_TRUE(cut.text.startsWith("Quarterly review of the service contract (Worthington-Fairbanks"));
    EXPECT_TRUE(cut.text.endsWith(u'\u2026')) << qPrintable(cut.text);
    // TaskLines holds the text as broken into lines for the box, so the cut has to show there too
    // and not only in the task's text.
    EXPECT_TRUE(day.TaskLines(1).join(' ').endsWith(u'\u2026')) << qPrintable(day.TaskLines(1).join('|'));
    EXPECT_EQ(day.Task(0).text, "Call back (" + account + ")");
    EXPECT_EQ(day.TaskLines(0).join(' '), "9:00  Call back (" + account + ")");
}

TEST_F(DiaryWindow, ADoubleClickOpensTheEntryOrStartsOneAtTheSlot)
{
    AddUser("pat");
    // The semicolon and the ampersand have to come through unchanged when an entry is opened from
    // the diary, as the account's name is part of its key.
    const QString odd = "Smith; Jones & Co";
    Add(Customers::Table, {{Customers::CustomerName, odd}});
    Schedule(odd, At(9, 0), "Visit", {{ScheduledActivities::UserId, "pat"}});
    Log(odd, At(11, 0), "Visited", {{Activities::SalesRepId, "pat"}});
    LogIn();
    auto& diary = OpenDiary();
    Type(diary, "UserList", "pat");
    // Emitting activated stands for the user's choice but does not change the combo box, so the
    // name has to be typed in first.
    Find<QComboBox>(diary, "UserList").activated(0);
    Click(diary, "DisplayOption_2");
    DayView& day = diary.Day();
    ASSERT_EQ(day.TaskCount(), 2);

    DoubleClick(day, day.TaskRect(0));
    EXPECT_EQ(TextOf(Child("Schedule"), "CustomerName"), odd);
    Child("Schedule").Close();
    Child("Diary");
    // Task 0 is a scheduled entry and opens the Schedule window; task 1 was logged and opens the
    // Activity window instead.
    DoubleClick(day, day.TaskRect(1));
    EXPECT_EQ(TextOf(Child("Activity"), "Description"), "Visited");
    Child("Activity").Close();

    // A new entry at 10:30 is the logged-in user's, whoever's diary is shown.
    Child("Diary");
    // Without an early entry the rows start at 6:00, so slot 9 is 6:00 plus four and a half hours.
    DoubleClick(day, day.SlotRect(9));
    Window& schedule = Child("Schedule");
    EXPECT_EQ(TextOf(schedule, "ScheduledTime"), "10:30:00");
    EXPECT_EQ(TextOf(schedule, "SalesRep"), "admin");
    EXPECT_EQ(TextOf(schedule, "CustomerName"), "");
}

// Tasks of three kinds fall on tomorrow. Scheduled entries come first, then logged activities,
// then request work, so task 0 is the visit at 9:00 although the activity was logged at 8:00.
TEST_F(DiaryWindow, DeletesATaskOnlyWhenAskedAndAllowed)
{
    const QString odd = "Smith; Jones & Co";
    Add(Customers::Table, {{Customers::CustomerName, odd}});
    Schedule(odd, At(9, 0, 1), "Visit");
    // Gives the account a next date from the planned visit, so that the empty date after the
    // delete is a real change.
    UpdateNextDates(DataDb(), odd, {});
    Log(account, At(8, 0, 1), "Logged");
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 7}, {CurrentRequests::CustomerName, account}});
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 7},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::Personnel, "admin"},
                                   {RequestActivities::DateTime, At(15, 0, 1)},
                                   {RequestActivities::Completed, today.addDays(1)}});
    AddUser("clerk");
    Grant("clerk", ScheduledActivities::Table, 1 + 2 + 4);
    LogIn("clerk");
    auto& diary = OpenDiary();
    DayView& day = diary.Day();
    Type(diary, "UserList", "admin");
    Find<QComboBox>(diary, "UserList").activated(0);
    Click(diary, "DisplayOption_2");
    diary.Month().setSelectedDate(today.addDays(1));
    ASSERT_EQ(day.TaskCount(), 3);

    // Nothing is selected when the day has just been shown, so the first Delete finds no task to
    // act on.
    User.Expect(Msg::NoTaskSelected);
    PressDelete(day);
    day.SelectTask(2);
    PressDelete(day);
    EXPECT_EQ(day.TaskCount(), 3) << "a request's work is not deleted here";
    // The clerk may open this diary, but deleting the scheduled visit is answered with NoRight and
    // no question is asked.
    day.SelectTask(0);
    User.Expect(Msg::NoRight);
    PressDelete(day);
    EXPECT_EQ(day.TaskCount(), 3);

    LogIn();
    auto& own = OpenDiary();
    Click(own, "DisplayOption_2");
    own.Month().setSelectedDate(today.addDays(1));
    own.Day().SelectTask(0);
    // Answering No has to leave the row and the task in place, which the second attempt with Yes
    // depends on.
    User.Expect(Msg::ConfirmDeleteScheduled, Answer::No);
    PressDelete(own.Day());
    EXPECT_EQ(own.Day().TaskCount(), 3);
    User.Expect(Msg::ConfirmDeleteScheduled, Answer::Yes);
    PressDelete(own.Day());
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    // The visit was the account's one planned entry, so its next date is emptied along with the
    // delete.
    EXPECT_EQ(Date(Customers::Table, {odd}, Customers::NextDate), "");
    // The list has closed up after the delete, so index 0 is now the logged activity. Once that is
    // gone too, the request work is the one task left.
    own.Day().SelectTask(0);
    User.Expect(Msg::ConfirmDeleteActivity, Answer::Yes);
    PressDelete(own.Day());
    EXPECT_EQ(CountOf(Activities::Table), 0);
    EXPECT_EQ(own.Day().TaskCount(), 1);
}

TEST_F(DiaryWindow, AnEntryThatIsGoneIsReported)
{
    Schedule(account, At(0, 0), "Some time today");
    Schedule(account, At(10, 0), "Gone meanwhile");
    // Request 99 has no row of its own. The work is still listed for today, but opening it must
    // fail because there is no request to open.
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 99},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::Personnel, "admin"},
                                   {RequestActivities::Description, "Of no request"},
                                   {RequestActivities::Scheduled, today}});
    LogIn();
    auto& diary = OpenDiary();
    auto& list = Find<QTreeWidget>(diary, "ListView1");
    ASSERT_EQ(list.topLevelItemCount(), 2);
    // Removed behind the diary's back: the list still shows the row, and the loss is noticed when
    // the entry is opened.
    DataDb().Delete(ScheduledActivities::Table, {account, At(0, 0)});
    for (int row = 0; row < 2; ++row) {
        list.setCurrentItem(list.topLevelItem(row));
        User.Expect(Msg::DiaryEntryNotFound);
        list.itemActivated(list.topLevelItem(row), 0);
    }

    DataDb().Delete(ScheduledActivities::Table, {account, At(10, 0)});
    diary.Day().SelectTask(0);
    // Two messages are queued in the order they appear: the question comes first, and the missing
    // row is found after the Yes.
    User.Expect(Msg::ConfirmDeleteScheduled, Answer::Yes);
    User.Expect(Msg::RecordToDeleteNotFound);
    PressDelete(diary.Day());
    EXPECT_EQ(diary.Day().TaskCount(), 1) << "a failed delete keeps the task";
}

TEST_F(DiaryWindow, RequestWorkThatAnotherProgramLeftWithAnEmptyCompletionIsOpenInEveryRead)
{
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 7}, {CurrentRequests::CustomerName, account}});
    // Work done at 10:00 on its day, each row once with no completion as we store it and once as another program
    // leaves it; the day before yesterday holds only the empty text.
    const auto leaveOpen = [&](int number, const QString& description, int days, const QString& completed) {
        const QString day = today.addDays(days).toString(Qt::ISODate);
        // Description and completion are pasted into the statement as they stand, so the
        // description may hold no apostrophe and the completion has to be an SQL expression, here
        // NULL or a quoted empty text.
        WriteAsAnotherProgram("INSERT INTO [Request Activities] (RequestNo, ActivityNo, Personnel, Description, "
                              "[Date/Time], Scheduled, Completed) VALUES (7, " +
                              QString::number(number) + ", 'admin', '" + description + "', '" + day + " 10:00:00', '" +
                              day + " 00:00:00', " + completed + ")");
    };
    leaveOpen(1, "Open here", 0, "NULL");
    leaveOpen(2, "Left open elsewhere", 0, "''");
    leaveOpen(3, "Late elsewhere", -2, "''");
    leaveOpen(4, "Late here", -1, "NULL");
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 7},
                                   {RequestActivities::ActivityNo, 5},
                                   {RequestActivities::Personnel, "admin"},
                                   {RequestActivities::Description, "Done"},
                                   {RequestActivities::DateTime, At(11, 0)},
                                   {RequestActivities::Scheduled, today},
                                   {RequestActivities::Completed, today}});
    LogIn();
    auto& diary = OpenDiary();
    Click(diary, "DisplayOption_2");
    // The four open rows carry a time of 10:00 as well, so it is the completion and not the time
    // that makes request work a task.
    EXPECT_THAT(TaskTexts(diary.Day()), ElementsAre("Done (7)")) << "open work is no completed task";
    EXPECT_EQ(Items(diary, "ListView1"), (QStringList{"Open here", "Left open elsewhere"}));
    EXPECT_EQ(Items(diary, "ListView2"), (QStringList{"Late elsewhere", "Late here"}));
    // The row with the empty text is the only one on that day, so the mark shows that the month
    // reads it as open too.
    EXPECT_EQ(diary.Month().DayStyle(today.addDays(-2)), "Event");
    Screenshot(Main(), "DiaryOpenWorkLeftEmpty");

    // The to-do list lists the same open work.
    Menu("mnuToDo");
    Window& toDo = Child("ToDoList");
    Find<QTabBar>(toDo, "TabStrip1").setCurrentIndex(2);
    // Number 5 is completed and missing; the late rows 3 and 4 are listed with today's.
    EXPECT_THAT(ColumnOf(toDo, RequestActivities::ActivityNo), ElementsAre("1", "2", "3", "4"));
    Screenshot(Main(), "ToDoOpenWorkLeftEmpty");
}

TEST_F(DiaryWindow, AWorkflowUserSeesOnlyTheOwnDiary)
{
    AddUser("clerk", {{SystemUsers::Workflow, true}});
    LogIn("clerk");
    auto& diary = OpenDiary();
    EXPECT_FALSE(Find(diary, "ShowAll").isVisible());
    EXPECT_FALSE(Find(diary, "UserList").isEnabled());
    EXPECT_EQ(TextOf(diary, "UserList"), "clerk");
}

TEST_F(DiaryWindow, IsRefusedToAUserWhoMayNotSeeTheSchedule)
{
    AddUser("clerk");
    Grant("clerk", ScheduledActivities::Table, 0);
    LogIn("clerk");
    // OpenDiary would ask for a window that does not exist here, so the attempt is made by name
    // and the result checked afterwards.
    OpenWindow("Diary");
    EXPECT_FALSE(IsOpen("Diary"));
}

TEST_F(DiaryWindow, ShowAllEmptiesTheUserAndChoosingOneUnticksIt)
{
    AddUser("pat");
    Schedule(account, At(9, 0), "Pat's", {{ScheduledActivities::UserId, "pat"}});
    LogIn();
    auto& diary = OpenDiary();
    // The entry is pat's and the diary opens on the logged-in admin. ShowAll brings it in, and
    // choosing admin again takes it away.
    EXPECT_EQ(diary.Day().TaskCount(), 0);
    Click(diary, "ShowAll");
    EXPECT_EQ(TextOf(diary, "UserList"), "");
    EXPECT_EQ(diary.Day().TaskCount(), 1);
    Type(diary, "UserList", "admin");
    Find<QComboBox>(diary, "UserList").activated(0);
    EXPECT_FALSE(Find<QAbstractButton>(diary, "ShowAll").isChecked());
    EXPECT_EQ(diary.Day().TaskCount(), 0);
}

}
