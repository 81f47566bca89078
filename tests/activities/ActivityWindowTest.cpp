/*
 * Drives the window of a single activity: tidying durations and costs, the stopwatch, follow-ups,
 * refused dates and times, contact and project links, and rows written by another program. The
 * fixture logs in on top of the shared account and contacts, and most tests begin with a new
 * activity for that account. An activity is stored under its account and moment, so with the clock
 * standing still a second new activity would meet the key of the first. The tests use this to
 * force a failed save.
 */
#include "activities/ActivityFixture.h"
#include "support/Palettes.h"

#include <QTest>

namespace vm::test {

class ActivityWindow : public ActivityTest {
protected:
    ActivityWindow() { LogIn(); }

    // Opens a new activity with the account and the first contact filled in. No moment is given,
    // yet the tests find the saved row under now, so the window takes it from the clock.
    Window& NewActivity()
    {
        RecordValues values;
        values[Activities::CustomerName] = account;
        values[Activities::ContactName] = ann;
        return *OpenNewRecord(Activities::Table, values);
    }
};

TEST_F(ActivityWindow, TidiesTheDurationAndTheCostAndTimesWithTheStopwatch)
{
    Window& activity = NewActivity();
    // A typed duration becomes whole minutes: 1.50 rounds to 2, the number at the start of "12
    // minutes" is kept, and text without a number gives 0.
    for (const auto& [typed, shown] : {std::pair{"1.50", "2"}, {"12 minutes", "12"}, {"abc", "0"}}) {
        Type(activity, "Duration", typed);
        EXPECT_EQ(TextOf(activity, "Duration"), shown) << typed;
    }
    Type(activity, "Cost", "12.5");
    EXPECT_EQ(TextOf(activity, "Cost"), "12.50");
    Screenshot(activity, "ActivityDetails");

    // Starting again counts from zero, whatever the box held.
    Type(activity, "Duration", "7");
    Click(activity, "aTimer");
    const QPalette running = Find(activity, "Duration").palette();
    EXPECT_GE(Contrast(running.color(QPalette::Text), running.color(QPalette::Base)), 4.5) << "the running time reads";
    QTest::qWait(1100);
    // The stopwatch shows minutes with two decimals: one second is 1/60, or 0.02. Counting on from
    // the typed 7 would have given 7.02.
    EXPECT_EQ(TextOf(activity, "Duration"), "0.02");
    Type(activity, "Description", "Timed call");
    Click(activity, save);
    // A timed duration is stored with its decimals and not rounded to whole minutes as a typed one
    // is.
    EXPECT_EQ(Stored(Activities::Table, {account, now})[Activities::Duration].Text(), "0.02");
    QTest::qWait(1100);
    EXPECT_EQ(TextOf(activity, "Duration"), "0.02") << "saving stops the stopwatch";
}

TEST_F(ActivityWindow, SchedulesTheFollowUpOnceAndOnlyAfterASave)
{
    // Takes the key that the new activity will get, so its first save must fail.
    Log(account, now, "Logged before");
    Window& activity = NewActivity();
    Type(activity, "Description", "Same second as another");
    Type(activity, "SSDateCombo1", ShortDate(today.addDays(2)));
    Type(activity, "FollowupDescription", "Call back");
    User.Expect(Msg::CannotAdd);
    Click(activity, save);
    // The follow-up depends on the activity being stored, so the failed save must leave no
    // scheduled activity behind.
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::LastDate), "") << "a failed save moves no date";
    EXPECT_EQ(Stored(Activities::Table, {account, now})[Activities::Description].Text(), "Logged before");

    // One minute later, at 09:16, the key is free and the same window can be saved.
    Type(activity, "DateTime", GeneralDate(now.AddSeconds(60)));
    Click(activity, save);
    // The second save must not schedule the call again. The first one empties the follow-up
    // description, as the last check shows.
    Click(activity, save);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
    EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), today.addDays(2).toString(Qt::ISODate));
    EXPECT_EQ(TextOf(activity, "FollowupDescription"), "");
}

TEST_F(ActivityWindow, AFollowUpDateAloneMovesTheNextDate)
{
    Window& activity = NewActivity();
    Type(activity, "SSDateCombo1", ShortDate(today.addDays(3)));
    // Without a follow-up description nothing is scheduled, but the date still becomes the
    // contact's next date.
    Click(activity, save);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    EXPECT_EQ(Date(Contacts::Table, {account, ann}, Contacts::NextContact), today.addDays(3).toString(Qt::ISODate));
}

TEST_F(ActivityWindow, AFollowUpDateOrTimeThatIsNoneIsRefusedAndKeptAsTyped)
{
    const QString day = ShortDate(today.addDays(2));
    // Three entries that cannot be read: a day that February does not have, a time that breaks off
    // after the colon, and an hour past 23. The third value names the box expected to refuse.
    for (const auto& [date, time, refused] : {std::tuple{QString("31/02/2026"), QString(), QString("SSDateCombo1")},
                                              {day, QString("10:"), QString("FollowupTime")},
                                              {day, QString("25:00"), QString("FollowupTime")}}) {
        SCOPED_TRACE((date + ' ' + time).toStdString());
        Window& activity = NewActivity();
        Type(activity, "Description", "Called");
        Type(activity, "FollowupDescription", "Call back");
        // A good date and an empty time come first, so the entry typed next is the only one that
        // can be refused.
        Type(activity, "SSDateCombo1", day);
        Type(activity, "FollowupTime", "");
        // Left by Tab or by the mouse, the box keeps what was typed and the focus.
        User.Expect(Msg::EntryNotAMoment);
        Type(activity, refused, refused == "FollowupTime" ? time : date);
        EXPECT_THAT(User.LastText().toStdString(),
                    testing::HasSubstr((refused == "FollowupTime" ? time : date).toStdString()));
        Settle();
        // The focus is checked after Settle, so that it has to stay on the refused box once the
        // window has come to rest.
        EXPECT_TRUE(Find(activity, refused).hasFocus());
        // Save pressed while it stands stores nothing, neither the activity nor a follow-up nor a next date.
        User.Expect(Msg::EntryNotAMoment);
        // Pressing Save brings the same message a second time, which is why it is expected again.
        Click(activity, save);
        EXPECT_EQ(CountOf(Activities::Table), 0);
        EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
        EXPECT_EQ(Date(Customers::Table, {account}, Customers::NextDate), "");
        EXPECT_EQ(TextOf(activity, refused), refused == "FollowupTime" ? time : date);
        EXPECT_EQ(TextOf(activity, "FollowupDescription"), "Call back");
        activity.Close();
        Settle();
    }
}

TEST_F(ActivityWindow, RefusesADateThatIsNone)
{
    Window& activity = NewActivity();
    User.Expect(Msg::EntryNotAMoment);
    Type(activity, "DateTime", "the 40th");
    // Leaving the box and pressing Save each bring the message, so it is expected twice.
    User.Expect(Msg::EntryNotAMoment);
    Click(activity, save);
    EXPECT_EQ(CountOf(Activities::Table), 0);
    EXPECT_EQ(TextOf(activity, "DateTime"), "the 40th");
}

TEST_F(ActivityWindow, ShowsTheContactsNumbersAndLinksAProject)
{
    // Just the first contact gets a number, so changing to the other one has to empty the box
    // instead of leaving the old number there.
    DataDb().Update(Contacts::Table, {account, ann}, {{Contacts::BusinessPhone, "020 7946 0001"}});
    Add(Projects::Table, {{Projects::Name, "New Studio"}, {Projects::CustomerName, account}});
    Window& activity = NewActivity();
    Settle();
    EXPECT_EQ(TextOf(activity, "BusinessNo"), "020 7946 0001");
    Choose(activity, "ContactName", bob);
    EXPECT_EQ(TextOf(activity, "BusinessNo"), "");

    // The answer to the dialog is set up before the click that opens it. The typed name differs
    // from the stored project's, and it is the typed one that ends up in the activity.
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "Roof Repairs");
        Click(dialog, "selectf");
    });
    Click(activity, "SelectProject");
    EXPECT_EQ(TextOf(activity, "SourceDocId"), "Roof Repairs");
    EXPECT_EQ(TextOf(activity, "SourceDocType"), "project");
}

TEST_F(ActivityWindow, ARowThatAnotherProgramStoredWithAFractionOfASecondIsSavedAndDeleted)
{
    // Written in plain SQL so that the moment keeps its 400 milliseconds. The window and the list
    // must still find this row by its key when they save and delete it.
    WriteAsAnotherProgram("INSERT INTO Activities ([Customer Name], DateTime, Description) VALUES "
                          "('Harbour Lane Studios', '2031-05-01 10:00:00.400', 'Imported call')");
    Menu("mnuActivities");
    SelectRow(List(Activities::Table), Activities::Description, "Imported call");
    Click(List(Activities::Table), "ListCommand_2");
    Window& activity = Child("Activity");
    Type(activity, "Description", "Imported call, read");
    Click(activity, save);
    EXPECT_EQ(CountOf(Activities::Table), 1) << "the save found its row";
    // The moment asked for has whole seconds, 10:00:00, and still has to find the saved row.
    EXPECT_EQ(Stored(Activities::Table, {account, Moment({2031, 5, 1}, {10, 0})})[Activities::Description].Text(),
              "Imported call, read");

    activity.close();
    Settle();
    SelectRow(List(Activities::Table), Activities::Description, "Imported call, read");
    // Deleting from the list has to find the row as well; a key that missed it would leave the
    // count at one.
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(List(Activities::Table), "ListCommand_3");
    EXPECT_EQ(CountOf(Activities::Table), 0);
}

}
