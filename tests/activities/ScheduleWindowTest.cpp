/*
 * Drives the window of a scheduled activity through its controls and checks the outcome in the
 * status, the tables and the next dates kept with the account and its contacts. The fixture stores
 * one row, for the contact ann two days ahead at 14:00, and rolls up the next dates before a test
 * starts. The tests log in first, then open the window and act on it. An expected message is
 * queued on User before the action that raises it, so the order of those lines matters.
 */
#include "activities/ActivityFixture.h"
#include "foundation/data/NextDates.h"
#include "platform/widgets/Grid.h"

#include <QTabWidget>

namespace vm::test {

using testing::ElementsAre;

class ScheduleWindow : public ActivityTest {
protected:
    ScheduleWindow()
    {
        Schedule(account, planned, "Demonstrate the copier",
                 {{ScheduledActivities::ContactName, ann}, {ScheduledActivities::Notes, "Bring the brochure"}});
        // Gives the account and ann a next date to start from, so that a later check for an empty
        // date shows a change.
        UpdateNextDates(DataDb(), account, ann);
    }

    // The key is the account with the planned moment, so this finds the row only until a test
    // moves, completes or deletes it.
    Window& Open() { return *OpenStoredRecord(ScheduledActivities::Table, {account, planned}); }

    // Set before the constructor's body runs, which already stores a row under it.
    const Moment planned{today.addDays(2), QTime(14, 0)};
    // The day that the rescheduling test moves to, as the ISO text that Date() is compared with.
    const QString later = today.addDays(5).toString(Qt::ISODate);
};

TEST_F(ScheduleWindow, ReschedulingKeepsOneRowAndMovesTheNextDates)
{
    LogIn();
    Window& schedule = Open();
    EXPECT_EQ(TextOf(schedule, "ScheduledTime"), "14:00:00");
    Type(schedule, "ScheduledDate", ShortDate(today.addDays(5)));
    // With the time cleared, the key's moment is a bare date. If today is 10 March, the row moves
    // from 12 March 14:00 to 15 March without a time.
    Type(schedule, "ScheduledTime", "");
    Choose(schedule, "ContactName", bob);
    Screenshot(schedule, "Schedule");
    Click(schedule, save);
    EXPECT_EQ(Status(), MessageText(Msg::ScheduledActivitySaved));
    // The moment is part of the key, so a save that added a row instead of moving the old one
    // would leave two.
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
    EXPECT_TRUE(DataDb().Find(ScheduledActivities::Table, {account, Moment(today.addDays(5))}));
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), later);
    EXPECT_EQ(Date(Contacts::Table, {account, bob}, Contacts::NextContact), later);
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), "") << "the former contact has none left";

    schedule.Close();
    Window& again = *OpenStoredRecord(ScheduledActivities::Table, {account, Moment(today.addDays(5))});
    EXPECT_EQ(TextOf(again, "ScheduledTime"), "") << "a day without a time";
    // A time that is none keeps its box and the focus, from another tab too; nothing is stored while it stands.
    User.Expect(Msg::EntryNotAMoment);
    Type(again, "ScheduledTime", "10:");
    // Changes the tab while the box still holds "10:", so the focus has to come back across tabs.
    again.findChild<QTabWidget*>()->setCurrentIndex(1);
    User.Expect(Msg::EntryNotAMoment);
    Click(again, save);
    // The message names the box by its label and quotes the refused text as it was typed.
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("Time: \u201c10:\u201d"));
    Settle();
    EXPECT_TRUE(Find(again, "ScheduledTime").hasFocus());
    EXPECT_EQ(TextOf(again, "ScheduledTime"), "10:");
    // The row still stands under the bare date, so neither the tab change nor the save stored
    // anything of the entry.
    EXPECT_TRUE(DataDb().Find(ScheduledActivities::Table, {account, Moment(today.addDays(5))}));
}

TEST_F(ScheduleWindow, CompletingLogsTheActivityAndClosesTheWindow)
{
    LogIn();
    Window& schedule = Open();
    Click(schedule, "Completedf");
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));
    EXPECT_FALSE(IsOpen("Schedule"));
    // The activity is logged under the moment of completion, not under the planned one two days
    // ahead.
    const Record logged = Stored(Activities::Table, {account, now});
    EXPECT_EQ(logged[Activities::Description].Text(), "Demonstrate the copier");
    EXPECT_EQ(logged[Activities::Notes].Text(), "Bring the brochure");
    EXPECT_EQ(logged[Activities::SalesRepId].Text(), "admin");
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    // The completed row was the account's only scheduled one, so no next date is left.
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), "");
}

TEST_F(ScheduleWindow, AFailedCompletionChangesNothingAndStaysOpen)
{
    LogIn();
    Window& schedule = Open();
    // Takes the row away behind the open window, which makes the completion fail. The window must
    // then keep its input and log nothing.
    DataDb().Delete(ScheduledActivities::Table, {account, planned});
    User.Expect(Msg::CannotComplete);
    Click(schedule, "Completedf");
    EXPECT_TRUE(IsOpen("Schedule"));
    EXPECT_EQ(TextOf(schedule, "ScheduledTime"), "14:00:00");
    EXPECT_EQ(CountOf(Activities::Table), 0);
    Screenshot(schedule, "ScheduleComplete");

    // The row is still gone here, yet the message expected is the one about the date: the entry is
    // judged before the missing row matters.
    Type(schedule, "Completed", "not yet");
    User.Expect(Msg::InvalidDate);
    Click(schedule, "Completedf");
}

TEST_F(ScheduleWindow, NothingIsCompletedWhileARefusedFollowUpDateStands)
{
    LogIn();
    Window& schedule = Open();
    Type(schedule, "FollowupDescription", "Ask for feedback");
    // Two refusals are expected in this test, one queued before the date is typed and one before
    // the completion is tried.
    User.Expect(Msg::EntryNotAMoment);
    Type(schedule, "FollowUpDate", "next week");
    // Completing would log the activity and drop the follow-up that the refused date stands for.
    User.Expect(Msg::EntryNotAMoment);
    Click(schedule, "Completedf");
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("Follow-up date: \u201cnext week\u201d"));
    Settle();
    ASSERT_TRUE(IsOpen("Schedule"));
    EXPECT_TRUE(Find(schedule, "FollowUpDate").hasFocus());
    EXPECT_EQ(TextOf(schedule, "FollowUpDate"), "next week");
    Screenshot(schedule, "Schedule-heldCompletion");
    EXPECT_EQ(CountOf(Activities::Table), 0);
    EXPECT_TRUE(DataDb().Find(ScheduledActivities::Table, {account, planned}));

    // A valid date lifts the block, and the same button now logs the activity, removes the planned
    // row and stores the follow-up.
    Type(schedule, "FollowUpDate", ShortDate(today.addDays(7)));
    Click(schedule, "Completedf");
    EXPECT_FALSE(IsOpen("Schedule"));
    EXPECT_EQ(CountOf(Activities::Table), 1);
    EXPECT_FALSE(DataDb().Find(ScheduledActivities::Table, {account, planned}));
    // No follow-up time was typed, and the row is found at 09:15 on the chosen day.
    EXPECT_EQ(Stored(ScheduledActivities::Table,
                     {account, Moment(today.addDays(7), QTime(9, 15))})[ScheduledActivities::Description]
                  .Text(),
              "Ask for feedback");
}

TEST_F(ScheduleWindow, CompletingNeedsTheRightsOfBothTables)
{
    AddUser("clerk");
    Grant("clerk", Activities::Table, 1 + 4);
    LogIn("clerk");
    Window& schedule = Open();
    User.Expect(Msg::NoRight);
    Click(schedule, "Completedf");
    // Neither half of a completion may happen alone: a refused one logs no activity and leaves the
    // scheduled row where it was.
    EXPECT_EQ(CountOf(Activities::Table), 0);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
}

TEST_F(ScheduleWindow, AnEntryNeverSavedIsOnlyLogged)
{
    LogIn();
    RecordValues values;
    values[ScheduledActivities::CustomerName] = account;
    values[ScheduledActivities::Description] = "Walk-in visit";
    Window& schedule = *OpenNewRecord(ScheduledActivities::Table, values);
    Click(schedule, "Completedf");
    EXPECT_EQ(Stored(Activities::Table, {account, now})[Activities::Description].Text(), "Walk-in visit");
    // The one row left is the fixture's. The new entry was never stored, so completing it had
    // nothing to remove.
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
}

TEST_F(ScheduleWindow, AFollowUpFromTheTabGoesToTheCurrentUserNow)
{
    LogIn();
    Window& schedule = Open();
    Type(schedule, "FollowupDescription", "Ask for feedback");
    EXPECT_EQ(TextOf(schedule, "FollowupRep"), "admin");
    Click(schedule, save);
    // The second save must not schedule the follow-up again. The count of 2 below is the fixture's
    // row and one follow-up.
    Click(schedule, save);
    // Neither a date nor a time was typed for the follow-up, which lands on today at 09:15.
    EXPECT_EQ(
        Stored(ScheduledActivities::Table, {account, Moment(today, QTime(9, 15))})[ScheduledActivities::UserId].Text(),
        "admin");
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 2);
}

TEST_F(ScheduleWindow, TheHistoryListsTheAccountsActivities)
{
    Log(account, Moment(today.addDays(-3), QTime(9, 0)), "With Ann", {{Activities::ContactName, ann}});
    Log(account, Moment(today.addDays(-2), QTime(9, 0)), "With Bob", {{Activities::ContactName, bob}});
    // A row of another account, which neither choice of the list may show.
    Log("Other Account", Moment(today.addDays(-1), QTime(9, 0)), "Elsewhere");
    LogIn();
    Window& schedule = Open();
    Click(schedule, "ListOption_0");
    EXPECT_THAT(ColumnOf(schedule, Activities::Description), ElementsAre("With Ann", "With Bob"));
    // The second choice narrows the list to the contact of the open entry, ann, and so drops Bob's
    // row.
    Click(schedule, "ListOption_1");
    EXPECT_THAT(ColumnOf(schedule, Activities::Description), ElementsAre("With Ann"));
    // Field positions count from one and grid columns from zero, hence the minus one.
    EXPECT_TRUE(Find<Grid>(schedule, "TDBGrid1").isColumnHidden(Activities::CustomerName - 1));
    Screenshot(schedule, "ScheduleHistory");
}

}
