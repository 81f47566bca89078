/*
 * Checks the rules beneath the windows by calling the functions directly on the test database,
 * with no login and no widgets. They cover how contact dates move, how a follow-up finds its
 * moment, how a planned entry turns into a logged one, and how the diary and the month sort
 * entries into tasks, to-do, overdue and marked days. Expected values follow from the rows each
 * test writes, so a new row in a test can shift its counts and lists.
 */
#include "activities/ActivityFixture.h"
#include "activities/Completion.h"
#include "activities/ContactDates.h"
#include "activities/DiaryDay.h"
#include "foundation/data/NextDates.h"

namespace vm::test {

using namespace activities;
using testing::ElementsAre;
using testing::IsEmpty;

class Rules : public ActivityTest {
protected:
    static std::vector<QString> Texts(const std::vector<DiaryEntry>& entries)
    {
        std::vector<QString> texts;
        for (const DiaryEntry& entry : entries)
            texts.push_back(entry.text);
        return texts;
    }

    // Gives start and end to the minute, as in 09:00-09:01; seconds are dropped.
    static std::vector<QString> Times(const std::vector<DiaryEntry>& entries)
    {
        std::vector<QString> times;
        for (const DiaryEntry& entry : entries)
            times.push_back(entry.start.toString("hh:mm") + "-" + entry.end.toString("hh:mm"));
        return times;
    }

    static void Request(int number, const QString& name)
    {
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, number}, {CurrentRequests::CustomerName, name}});
    }

    // Without a done moment both the time and the completion are stored as null, which makes the
    // work open. With one, the completion holds its date only. The duration of 0.5 stands for half
    // an hour, unlike the minutes used for activities.
    static void RequestWork(int number, int step, const QString& description, QDate planned,
                            std::optional<Moment> done = {})
    {
        using enum RequestActivities::Position;
        Add(RequestActivities::Table, {{RequestNo, number},
                                       {ActivityNo, step},
                                       {Personnel, "admin"},
                                       {Description, description},
                                       {Duration, 0.5},
                                       {Scheduled, planned},
                                       {DateTime, done ? Value(*done) : Value()},
                                       {Completed, done ? Value(done->Date()) : Value()}});
    }

    Moment At(int hour, int minute, int days = 0) const { return {today.addDays(days), QTime(hour, minute)}; }
};

TEST_F(Rules, TheContactDatesMoveOutwardAndTheNextDateOnlyForward)
{
    using enum Customers::Position;
    // The stored dates surround the new ones on purpose: 20 February lies before the first date
    // and moves it, but also before the last date of 20 March, which therefore stays.
    DataDb().Update(Customers::Table, {account},
                    {{FirstDate, QDate(2026, 3, 1)}, {LastDate, QDate(2026, 3, 20)}, {NextDate, QDate(2026, 3, 12)}});
    UpdateContactDates(DataDb(), account, ann, {2026, 2, 20}, QDate(2026, 3, 15));
    EXPECT_EQ(Date(Customers::Table, {account}, FirstDate), "2026-02-20");
    EXPECT_EQ(Date(Customers::Table, {account}, LastDate), "2026-03-20");
    EXPECT_EQ(Date(Customers::Table, {account}, NextDate), "2026-03-12") << "an earlier next date stays";
    // The contact had no dates of its own, whatever the account's.
    for (int position : {Contacts::FirstContact, Contacts::LastContact})
        EXPECT_EQ(Date(Contacts::Table, {account, ann}, position), "2026-02-20");
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), "2026-03-15");

    // Of two next dates the earlier one is kept: 15 March did not replace 12 March above, but 11
    // March does.
    UpdateContactDates(DataDb(), account, ann, {2026, 3, 5}, QDate(2026, 3, 11));
    EXPECT_EQ(Date(Customers::Table, {account}, NextDate), "2026-03-11") << "a later next date is replaced";

    // An account or contact without a row is passed over, and nothing is added.
    UpdateContactDates(DataDb(), "Nobody Ltd", "Nobody", {2026, 3, 5}, {});
    UpdateContactDates(DataDb(), account, "Nobody", {2026, 3, 5}, {});
    EXPECT_EQ(CountOf(Customers::Table), 1);
    EXPECT_EQ(CountOf(Contacts::Table), 2);
}

TEST_F(Rules, AFollowUpNeedsADescriptionAndADateAndTakesTheNextFreeSecond)
{
    const FollowUpFor activity{account, ann, "Spring"};
    // A blank description or a text that is no date gives an empty result instead of an error.
    EXPECT_FALSE(CreateFollowUp(DataDb(), activity, {.dateTime = ShortDate(today), .description = " "}));
    EXPECT_FALSE(CreateFollowUp(DataDb(), activity, {.dateTime = "soon", .description = "Call"}));

    Schedule(account, At(10, 0), "Already planned");
    // The account is already planned at 10:00, and account and moment are the key, so the new
    // entry moves to 10:00:01 and the first is left untouched. Contact and campaign come from the
    // activity, the user from the follow-up.
    const FollowUp followUp{
        .dateTime = ShortDate(today) + " 10:00", .type = "Call", .description = "Call back", .user = "pat"};
    EXPECT_EQ(CreateFollowUp(DataDb(), activity, followUp), At(10, 0).AddSeconds(1));
    EXPECT_EQ(Stored(ScheduledActivities::Table, {account, At(10, 0)})[ScheduledActivities::Description].Text(),
              "Already planned");
    const Record added = Stored(ScheduledActivities::Table, {account, At(10, 0).AddSeconds(1)});
    EXPECT_EQ(added[ScheduledActivities::UserId].Text(), "pat");
    EXPECT_EQ(added[ScheduledActivities::ContactName].Text(), ann);
    EXPECT_EQ(added[ScheduledActivities::Campaign].Text(), "Spring");
}

TEST_F(Rules, CompletingCopiesTheSharedFieldsAndCustomFieldsOfTheSameName)
{
    DataDb().AppendField(ScheduledActivities::Table, {.name = "Room", .type = FieldType::Text, .size = 20});
    DataDb().AppendField(ScheduledActivities::Table, {.name = "Only Planned", .type = FieldType::Text, .size = 20});
    DataDb().AppendField(Activities::Table, {.name = "Room", .type = FieldType::Text, .size = 20});
    // Positions count from one, so with two custom fields the last value stands at
    // StandardFieldCount + 2.
    RecordValues planned(ScheduledActivities::StandardFieldCount + 2);
    planned[ScheduledActivities::CustomerName] = account;
    planned[ScheduledActivities::UserId] = "admin";
    planned[ScheduledActivities::Notes] = "Bring the samples";
    planned[ScheduledActivities::StandardFieldCount + 1] = "Blue room";
    planned[ScheduledActivities::StandardFieldCount + 2] = "7";

    // Works on the values passed in; no planned row has been stored.
    const RecordValues logged =
        LoggedActivity(DataDb(), {.scheduled = planned, .completed = At(11, 0), .completedBy = ""});
    EXPECT_EQ(logged[Activities::SalesRepId], "admin") << "no one named keeps the planned user";
    EXPECT_EQ(logged[Activities::Notes], "Bring the samples");
    EXPECT_EQ(logged[Activities::InvoiceNo], "");
    // Room exists in both tables and is carried over. Only Planned has no field of that name among
    // the activities, so its value has nowhere to go.
    EXPECT_EQ(logged[Activities::StandardFieldCount + 1], "Blue room");
}

TEST_F(Rules, CompletingIsOneWriteOnTheStoredKey)
{
    Schedule(account, At(14, 0, 1), "Demonstrate the copier", {{ScheduledActivities::ContactName, ann}});
    UpdateNextDates(DataDb(), account, ann);
    // The values and the key are taken while the row still exists and are used for both attempts,
    // as a window would hold them while the row changes beneath it.
    RecordValues planned = Stored(ScheduledActivities::Table, {account, At(14, 0, 1)}).Texts();
    const Key plannedKey{account, At(14, 0, 1)};

    // Somebody else took it off the schedule meanwhile: nothing is logged.
    DataDb().Delete(ScheduledActivities::Table, plannedKey);
    // The missing row has to stop the whole step. If the activity were logged before the failure
    // and stayed, the count below would be 1.
    EXPECT_THROW(
        CompleteScheduledActivity(DataDb(), {.scheduled = planned, .plannedKey = plannedKey, .completed = At(12, 0)}),
        DatabaseError);
    EXPECT_EQ(CountOf(Activities::Table), 0);

    // An equal row under the same key makes the values read earlier valid again for the second
    // attempt.
    Schedule(account, At(14, 0, 1), "Demonstrate the copier", {{ScheduledActivities::ContactName, ann}});
    const FollowUp followUp{.dateTime = ShortDate(today.addDays(7)), .description = "Ask how it went", .user = "admin"};
    EXPECT_EQ(CompleteScheduledActivity(DataDb(), {.scheduled = planned,
                                                   .plannedKey = plannedKey,
                                                   .completed = At(12, 0),
                                                   .completedBy = "pat",
                                                   .followUp = followUp}),
              At(12, 0));
    // A named user takes the place of the planned one, whereas an empty name keeps it.
    EXPECT_EQ(Stored(Activities::Table, {account, At(12, 0)})[Activities::SalesRepId].Text(), "pat");
    EXPECT_FALSE(DataDb().Find(ScheduledActivities::Table, plannedKey));
    // The next date is the follow-up's day, not the completed one's.
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), today.addDays(7).toString(Qt::ISODate));
    // The completed entry was planned for tomorrow, so a next date worked out before its removal
    // would show tomorrow instead of the day a week ahead.
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), today.addDays(7).toString(Qt::ISODate));
}

// The line is drawn at one o'clock: 0:45 is still a to-do entry, while 1:00 is a task.
TEST_F(Rules, TheDiaryTellsTasksFromToDoEntriesByTheTimeOfDay)
{
    Schedule(account, At(0, 0), "At midnight");
    Schedule(account, At(0, 45), "Before one");
    Schedule(account, At(1, 0), "At one", {{ScheduledActivities::Duration, 30}});
    // 1440 minutes are a whole day. Such an entry is shown as a single minute, 09:00-09:01, just
    // like the one at 16:00 that names no duration.
    Schedule(account, At(9, 0), "", {{ScheduledActivities::Duration, 1440}});
    Schedule(account, At(16, 0), QString(120, 'x'));
    Schedule(account, At(9, 0, 1), "Tomorrow");
    Schedule(account, At(9, 0, -1), "Yesterday");
    Schedule("Other Account", At(10, 0), "Somebody else's", {{ScheduledActivities::UserId, "pat"}});
    Log(account, At(0, 30), "Logged at half past midnight");
    Log(account, At(11, 0), "Logged at eleven", {{Activities::Duration, 30}});
    Log(account, At(12, 0), "Logged at noon");

    const DiaryDay scheduled = ReadDiaryDay(DataDb(), today, "admin", DisplayOption::Scheduled);
    EXPECT_THAT(Texts(scheduled.toDo), ElementsAre("At midnight", "Before one"));
    EXPECT_THAT(Times(scheduled.tasks), ElementsAre("01:00-01:30", "09:00-09:01", "16:00-16:01"));
    // An empty description leaves the space before the bracket in place.
    EXPECT_EQ(scheduled.tasks[1].text, " (Harbour Lane Studios)");
    EXPECT_EQ(scheduled.tasks[2].text.size(), 100);

    const DiaryDay completed = ReadDiaryDay(DataDb(), today, "admin", DisplayOption::Completed);
    EXPECT_THAT(Texts(completed.toDo), ElementsAre("At midnight", "Before one")) << "the lists stay";
    // A logged activity ends at its moment and reaches back by its duration: 11:00 less 30 minutes
    // starts at 10:30, and without a duration it is one minute long. The one logged at 0:30 is no
    // task.
    EXPECT_THAT(Times(completed.tasks), ElementsAre("10:30-11:00", "11:59-12:00"));

    // Three scheduled tasks and two completed ones make five. Without a user pat's entry at 10:00
    // joins the three scheduled, which makes four.
    EXPECT_EQ(ReadDiaryDay(DataDb(), today, "admin", DisplayOption::Both).tasks.size(), 5);
    EXPECT_EQ(ReadDiaryDay(DataDb(), today, std::nullopt, DisplayOption::Scheduled).tasks.size(), 4);
}

// Open work is placed by its planned day, finished work by the day it was done. Work planned for
// today but done tomorrow therefore appears nowhere in today's diary.
TEST_F(Rules, RequestWorkIsDueOnItsPlannedDayAndDoneOnItsOwn)
{
    Request(7, account);
    // The request is closed but its work is still open, so the account's name has to be found
    // among the completed requests.
    Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, 8}, {CompletedRequests::CustomerName, "Closed Ltd"}});
    RequestWork(7, 1, "Planned today", today);
    RequestWork(7, 2, "Planned last week", today.addDays(-7));
    RequestWork(8, 1, "Of a closed request", today.addDays(-2));
    RequestWork(7, 3, "Done today", today.addDays(-1), At(15, 0));
    RequestWork(7, 4, "Done tomorrow", today, At(15, 0, 1));
    Schedule(account, At(9, 0, -3), "Three days late");

    const DiaryDay day = ReadDiaryDay(DataDb(), today, "admin", DisplayOption::Both);
    EXPECT_THAT(Texts(day.toDo), ElementsAre("Planned today"));
    EXPECT_EQ(day.toDo[0].account, account);
    ASSERT_EQ(day.tasks.size(), 1);
    EXPECT_EQ(day.tasks[0].text, "Done today (7)");
    // The moment of completion is the end, so half an hour of work done at 15:00 starts at 14:30.
    EXPECT_EQ(Times(day.tasks)[0], "14:30-15:00");

    OverdueEntries overdue(DataDb(), today, "admin");
    const auto entries = overdue.Next(10);
    // The planned entry comes first although the work of last week is older: scheduled entries are
    // read before request work, which is itself in order of date.
    EXPECT_THAT(Texts(entries), ElementsAre("Three days late", "Planned last week", "Of a closed request"));
    EXPECT_EQ(entries[2].account, "Closed Ltd");
    EXPECT_TRUE(overdue.AtEnd());

    // Overdue is before the selected day, not before today.
    EXPECT_THAT(Texts(OverdueEntries(DataDb(), today.addDays(-4), "admin").Next(10)), ElementsAre("Planned last week"));
    // Seen from tomorrow, today's open work is overdue as well, which makes four entries. Each
    // call goes on where the last one ended, so asking for ten after the first two gives the
    // remaining two.
    OverdueEntries paged(DataDb(), today.addDays(1), "admin");
    EXPECT_EQ(paged.Next(2).size(), 2);
    EXPECT_EQ(paged.Next(10).size(), 2);
}

TEST_F(Rules, TheMonthMarksDaysWithOpenWork)
{
    Schedule(account, At(9, 0, 2), "Planned");
    Log(account, At(9, 0, 3), "Done");
    Request(7, account);
    RequestWork(7, 1, "Open", today.addDays(4));
    RequestWork(7, 2, "Finished", today.addDays(5), At(9, 0, 5));
    Schedule(account, At(9, 0, 6), "Somebody else's", {{ScheduledActivities::UserId, "pat"}});

    // Logged activities and finished work leave no mark, so the third and fifth days are missing.
    // With no user given, pat's entry on the sixth day is marked too.
    EXPECT_THAT(MarkedDays(DataDb(), "admin", today, today.addDays(10)),
                ElementsAre(today.addDays(2), today.addDays(4)));
    EXPECT_EQ(MarkedDays(DataDb(), std::nullopt, today, today.addDays(10)).size(), 3);
}

}
