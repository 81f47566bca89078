/*
 * Follows one piece of work through the windows in a single long test: an activity is logged with
 * a follow-up, the follow-up appears in the diary, another entry is planned from a free slot,
 * completed from the to-do list, and the follow-up is deleted at last. The steps build on each
 * other's rows, so their order matters. The diary opened near the start stays open, and its
 * reference is used to the end.
 */
#include "activities/ActivityFixture.h"
#include "activities/Diary.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

namespace vm::test {

using testing::Contains;
using testing::Not;

/// Double-clicks the slot, or the task when one is given, as the user does.
void DoubleClickDay(DayView& day, const QRect& place)
{
    auto& canvas = Find<QAbstractScrollArea>(day, "DayCanvas");
    // The bar may stop short of the value asked for, near the end of the day for instance, so the
    // point is worked out from where it really stands.
    canvas.verticalScrollBar()->setValue(std::max(place.top() - 10, 0));
    const QPoint point = place.center() - QPoint(0, canvas.verticalScrollBar()->value());
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, point);
}

void PressDelete(DayView& day)
{
    QTest::keyClick(&Find<QAbstractScrollArea>(day, "DayCanvas"), Qt::Key_Delete);
}

TEST_F(ActivityTest, RoadFromALoggedActivityThroughTheDiaryAndTheToDoList)
{
    const QDate tomorrow = today.addDays(1);
    LogIn();
    Menu("mnuActivities");
    Click(List(Activities::Table), "ListCommand_1");
    Window& activity = Child("Activity");
    PickAccount(activity, account);
    Choose(activity, "ContactName", ann);
    Type(activity, "Description", "Talked over the new studio");
    Click(activity, "aTimer");
    QTest::qWait(1100);
    Click(activity, "aTimer");
    // The duration is in minutes with two decimals: 1.1 seconds divided by 60 is 0.018, shown as
    // 0.02.
    EXPECT_EQ(TextOf(activity, "Duration"), "0.02");
    Type(activity, "SSDateCombo1", ShortDate(tomorrow));
    Type(activity, "FollowupTime", "10:00");
    Type(activity, "FollowupRep", "admin");
    Type(activity, "FollowupDescription", "Send the quotation");
    Screenshot(activity, "Activity");
    Click(activity, save);
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));

    const QString day = today.toString(Qt::ISODate), next = tomorrow.toString(Qt::ISODate);
    // The loop relies on the first, last and next dates standing one after another in both tables,
    // so first + 1 and first + 2 reach the other two. The cast to int gives both rows one tuple
    // type, although the positions come from different enums.
    for (const auto& [table, key, first] : {std::tuple{Customers::Table, Key{account}, int(Customers::FirstDate)},
                                            {Contacts::Table, Key{account, ann}, int(Contacts::FirstContact)}}) {
        EXPECT_EQ(Date(table, key, first), day) << table.toStdString();
        EXPECT_EQ(Date(table, key, first + 1), day) << table.toStdString();
        EXPECT_EQ(Date(table, key, first + 2), next) << table.toStdString();
    }
    EXPECT_EQ(Stored(ScheduledActivities::Table, {account, Moment(tomorrow, QTime(10, 0))})[ScheduledActivities::UserId]
                  .Text(),
              "admin");
    activity.Close();

    Menu("Toolbar1_3");
    auto& diary = static_cast<activities::Diary&>(Child("Diary"));
    EXPECT_EQ(diary.Month().DayStyle(tomorrow), "Event");
    diary.Month().setSelectedDate(tomorrow);
    ASSERT_EQ(diary.Day().TaskCount(), 1);
    EXPECT_EQ(diary.Day().Task(0).text, "Send the quotation (Harbour Lane Studios)");
    Screenshot(Main(), "Diary");

    diary.Month().setSelectedDate(today);
    // The day starts at 6:00, so slot 16 is 6:00 plus eight hours, the 14:00 expected below.
    DoubleClickDay(diary.Day(), diary.Day().SlotRect(16));
    Window& schedule = Child("Schedule");
    EXPECT_EQ(TextOf(schedule, "ScheduledTime"), "14:00:00");
    EXPECT_EQ(TextOf(schedule, "SalesRep"), "admin");
    PickAccount(schedule, account);
    Type(schedule, "Description", "Call about the invoice");
    Click(schedule, save);
    EXPECT_EQ(Status(), MessageText(Msg::ScheduledActivitySaved));
    schedule.Close();

    Menu("mnuToDo");
    Window& toDo = Child("ToDoList");
    // The list takes in today's entry but not the follow-up, which is planned for tomorrow.
    EXPECT_THAT(ColumnOf(toDo, ScheduledActivities::Description), Contains("Call about the invoice"));
    EXPECT_THAT(ColumnOf(toDo, ScheduledActivities::Description), Not(Contains("Send the quotation")));
    Screenshot(toDo, "ToDoList");
    SelectRow(toDo, ScheduledActivities::Description, "Call about the invoice");
    Click(toDo, "ListCommand_0");
    // Completing needs no separate save: the button logs the activity and closes the window.
    Click(Child("Schedule"), "Completedf");
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));
    EXPECT_FALSE(IsOpen("Schedule"));
    // The first activity was logged at this very second, so the completed one takes the next.
    EXPECT_EQ(Stored(Activities::Table, {account, now.AddSeconds(1)})[Activities::Description].Text(),
              "Call about the invoice");

    Child("Diary");
    // The selected day is still today. The planned entry has become a logged one, so the display
    // has to include completed work for it to be seen.
    Click(diary, "DisplayOption_2");
    std::vector<QString> texts;
    for (int task = 0; task < diary.Day().TaskCount(); ++task)
        texts.push_back(diary.Day().Task(task).text);
    EXPECT_THAT(texts, Contains("Call about the invoice (Harbour Lane Studios)"));
    Screenshot(Main(), "DiaryBoth");

    diary.Month().setSelectedDate(tomorrow);
    diary.Day().SelectTask(0);
    User.Expect(Msg::ConfirmDeleteScheduled, Answer::Yes);
    PressDelete(diary.Day());
    EXPECT_EQ(diary.Day().TaskCount(), 0);
    // The call was completed earlier, so the follow-up was the last planned entry. Deleting it
    // empties the next dates of the account and the contact and takes the mark off the day.
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), "");
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), "");
    EXPECT_EQ(diary.Month().DayStyle(tomorrow), "Normal");
}

}
