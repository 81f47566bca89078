/*
 * Follows one account's work through the windows that show it: an activity with a follow-up is
 * logged from the account window, seen in the diary, joined by a second entry that is completed
 * from the to-do list, and the follow-up is deleted at last. It is a single long test whose steps
 * use the rows that earlier steps left, so they can't be reordered or run alone. After the changes
 * it checks the stored dates as well as the windows still open, which must keep up without being
 * reopened.
 */
#include "accounts/Customer.h"
#include "accounts/MessageNumbers.h"
#include "activities/Diary.h"
#include "activities/MessageNumbers.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"
#include "support/OfficeTest.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

namespace vm::test {

using testing::Contains;
using testing::Not;

class ActivityRoad : public OfficeTest {
protected:
    ActivityRoad()
    {
        // The clock stands at 09:15 on 10 March 2026, so that today and tomorrow mean the same in
        // the test and in the windows.
        SetNow(now);
        Add(Customers::Table, {{Customers::CustomerName, account}});
        Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, ann}});
    }

    accounts::Customer& Account() const { return dynamic_cast<accounts::Customer&>(Child("Customer")); }

    // Gives the date as ISO text, or an empty string where none is stored, so that a missing date
    // compares equal to "".
    static QString Date(const QString& table, const Key& key, int position)
    {
        const auto when = Stored(table, key)[position].When();
        return when ? when->Date().toString(Qt::ISODate) : QString();
    }

    // The slot's place is measured on the whole day, while a click needs a point in the visible
    // part. With the slot's top at 400 and its centre at 410, the bar is set to 390 and the click
    // falls at 20. The bar's value is read back because it may stop short at its end.
    static void DoubleClickSlot(DayView& day, int slot)
    {
        auto& canvas = Find<QAbstractScrollArea>(day, "DayCanvas");
        const QRect place = day.SlotRect(slot);
        canvas.verticalScrollBar()->setValue(std::max(place.top() - 10, 0));
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {},
                           place.center() - QPoint(0, canvas.verticalScrollBar()->value()));
    }

    // Declared before tomorrow and now, which are built from it: members are set in the order of
    // their declaration.
    const QDate today{2026, 3, 10}, tomorrow = today.addDays(1);
    const Moment now{today, QTime(9, 15)};
    const QString account = "Harbour Lane Studios", ann = "Ann Lee";
};

TEST_F(ActivityRoad, FromTheAccountWindowThroughTheDiaryAndTheToDoList)
{
    LogIn();
    OpenStoredRecord(Customers::Table, {account});
    accounts::Customer& customer = Account();
    customer.SetCurrentTab(Activities::Table);
    Click(customer, "SubButton_0");
    Window& activity = Child("Activity");
    EXPECT_EQ(TextOf(activity, "CustomerName"), account);
    EXPECT_EQ(TextOf(activity, "SalesRep"), "admin");
    Choose(activity, "ContactName", ann);
    Type(activity, "Description", "Talked over the new studio");
    // The first click starts the timer and the second stops it. The wait of 1.1 seconds is real
    // time, about 0.018 minutes, and shows as 0.02; a run much slower than that would show more.
    Click(activity, "aTimer");
    QTest::qWait(1100);
    Click(activity, "aTimer");
    EXPECT_EQ(TextOf(activity, "Duration"), "0.02");
    // These four boxes make up the follow-up, which the save below stores as a scheduled activity
    // beside the logged one.
    Type(activity, "SSDateCombo1", ShortDate(tomorrow));
    Type(activity, "FollowupTime", "10:00");
    Type(activity, "FollowupRep", "admin");
    Type(activity, "FollowupDescription", "Send the quotation");
    Click(activity, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));
    Click(activity, "ListCommand_1");
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1) << "saving again schedules no second follow-up";
    activity.Close();
    Settle();

    const QString day = today.toString(Qt::ISODate), next = tomorrow.toString(Qt::ISODate);
    // Both tables keep the three dates in neighbouring fields, so the position of the first is
    // enough to reach the others.
    for (const auto& [table, key, first] : {std::tuple{Customers::Table, Key{account}, int(Customers::FirstDate)},
                                            {Contacts::Table, Key{account, ann}, int(Contacts::FirstContact)}}) {
        EXPECT_EQ(Date(table, key, first), day) << table.toStdString();
        // The second date equals the first, as just one activity has been logged.
        EXPECT_EQ(Date(table, key, first + 1), day) << table.toStdString();
        EXPECT_EQ(Date(table, key, first + 2), next) << table.toStdString();
    }

    // The account window lists both rows, and its Notes tab shows the dates that were rolled up.
    EXPECT_THAT(ColumnOf(Account(), Activities::Description), Contains("Talked over the new studio"));
    customer.SetCurrentTab(ScheduledActivities::Table);
    EXPECT_THAT(ColumnOf(customer, ScheduledActivities::Description), Contains("Send the quotation"));
    customer.SetCurrentTab("Notes");
    EXPECT_EQ(TextOf(customer, "NextDate"), ShortDate(tomorrow));
    EXPECT_EQ(TextOf(customer, "FirstDate"), ShortDate(today));
    Screenshot(customer, "CustomerNotes");
    // Saving writes the account's record back, which must not undo the dates rolled up while the
    // window was open.
    Click(customer, "ListCommand_0");
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), next) << "saving the account keeps its dates";

    Menu("Toolbar1_3");
    auto& diary = static_cast<activities::Diary&>(Child("Diary"));
    EXPECT_EQ(diary.Month().DayStyle(tomorrow), "Event");
    diary.Month().setSelectedDate(tomorrow);
    // Stops if the count is wrong, because the next line reads task 0.
    ASSERT_EQ(diary.Day().TaskCount(), 1);
    // The diary's text is the description followed by the account in brackets.
    EXPECT_EQ(diary.Day().Task(0).text, "Send the quotation (Harbour Lane Studios)");
    Screenshot(diary, "Diary");

    diary.Month().setSelectedDate(today);
    // Slot 16 of the day opens a new entry at 14:00, as the check of ScheduledTime shows.
    DoubleClickSlot(diary.Day(), 16);
    Window& schedule = Child("Schedule");
    EXPECT_EQ(TextOf(schedule, "ScheduledTime"), "14:00:00");
    // The entry comes from the diary and not from an account, so its account is picked in the
    // lookup dialog.
    User.ExpectDialog("TableLookup", [this](QWidget& dialog) {
        Type(dialog, "fieldvalue", account);
        Click(dialog, "selectf");
    });
    Click(schedule, "Searchf");
    Type(schedule, "Description", "Call about the invoice");
    Screenshot(schedule, "Schedule");
    Click(schedule, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::ScheduledActivitySaved));
    schedule.Close();
    Settle();

    Menu("mnuToDo");
    Window& toDo = Child("ToDoList");
    // At 14:00 the entry is still ahead of the clock's 09:15, but it is due today and so listed.
    // The follow-up for tomorrow is not.
    EXPECT_THAT(ColumnOf(toDo, ScheduledActivities::Description), Contains("Call about the invoice"));
    EXPECT_THAT(ColumnOf(toDo, ScheduledActivities::Description), Not(Contains("Send the quotation")));
    Screenshot(toDo, "ToDoList");
    SelectRow(toDo, ScheduledActivities::Description, "Call about the invoice");
    Click(toDo, "ListCommand_0");
    Click(Child("Schedule"), "Completedf");
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));
    EXPECT_FALSE(IsOpen("Schedule"));
    // The completed entry leaves the list that is already open, without the user reopening it.
    EXPECT_THAT(ColumnOf(Child("ToDoList"), ScheduledActivities::Description), Not(Contains("Call about the invoice")));

    Child("Diary");
    // With this choice the day shows logged activities too, so the entry completed a moment ago is
    // found again. The diary still stands on today.
    Click(diary, "DisplayOption_2");
    std::vector<QString> texts;
    for (int task = 0; task < diary.Day().TaskCount(); ++task)
        texts.push_back(diary.Day().Task(task).text);
    EXPECT_THAT(texts, Contains("Call about the invoice (Harbour Lane Studios)"));
    Screenshot(diary, "DiaryBoth");

    diary.Month().setSelectedDate(tomorrow);
    // Tomorrow holds one task, the follow-up, so index 0 is the row to delete.
    diary.Day().SelectTask(0);
    User.Expect(Msg::ConfirmDeleteScheduled, Answer::Yes);
    // The key goes to the canvas inside the day view, and the question it raises was answered in
    // advance.
    QTest::keyClick(&Find<QAbstractScrollArea>(diary.Day(), "DayCanvas"), Qt::Key_Delete);
    EXPECT_EQ(diary.Day().TaskCount(), 0);
    // The follow-up was the last scheduled row, so the account and the contact both lose their
    // next date and the month no longer marks the day.
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), "");
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), "");
    EXPECT_EQ(diary.Month().DayStyle(tomorrow), "Normal");

    // Back in the account window, the schedule is empty and so is the next date.
    Child("Customer");
    Settle();
    // The account window was open all along and must show the date that was cleared from the
    // diary.
    EXPECT_EQ(TextOf(customer, "NextDate"), "");
    customer.SetCurrentTab(ScheduledActivities::Table);
    EXPECT_THAT(ColumnOf(customer, ScheduledActivities::Description), Not(Contains("Send the quotation")));
}

}
