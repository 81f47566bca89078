/*
 * Drives the project window and its tabs of scheduled and completed activities: saving a new
 * project before its first activity, listing and summing, sizing, opening and deleting activities,
 * and deleting the project itself. A project is identified by its name and account together, and
 * its activities refer to it by both. The fixture therefore gives two accounts a project of the
 * same name, so a test notices when one account's activities are mixed with the other's. Logging
 * in is left to the tests, which first store the activities, settings and rights they need.
 */
#include "accounts/MessageNumbers.h"
#include "accounts/ProjectActivities.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "support/OfficeTest.h"

#include <QHeaderView>
#include <QTabWidget>

namespace vm::test {
class ProjectWindow : public OfficeTest {
protected:
    ProjectWindow()
    {
        // The fixed clock makes the start time that a new activity comes with predictable.
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        for (const char* account : {"Harbour Lane Studios", "Quayside Dental"}) {
            Add(Customers::Table, {{Customers::CustomerName, account}});
            Add(Projects::Table, {{Projects::Name, "Refit"}, {Projects::CustomerName, account}});
        }
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"}, {Contacts::ContactName, "Ben Okafor"}});
    }

    // Stores one activity of a project in either table. The fields are named by their positions in
    // Activities even when the row goes to ScheduledActivities, so both tables must keep these
    // fields at the same positions. The description is built from the arguments, so day 3 with 45
    // minutes reads "45 minutes on 3" and a test can recognise the row in a list.
    static void Log(const QString& table, const QString& account, int day, int minutes,
                    const QString& project = "Refit")
    {
        Add(table, {{Activities::CustomerName, account},
                    {Activities::DateTime, Moment(QDate(2026, 3, day), QTime(10, 0))},
                    {Activities::Duration, minutes},
                    {Activities::Description, QString("%1 minutes on %2").arg(minutes).arg(day)},
                    {Activities::SourceDocType, "project"},
                    {Activities::SourceDocId, project}});
    }

    static void ChooseTab(Window& window, int index) { Find<QTabWidget>(window, "TabStrip1").setCurrentIndex(index); }

    // The account belongs to the key, because both accounts have a project called Refit.
    RecordWindow& OpenRefit(const QString& account = "Harbour Lane Studios")
    {
        return *OpenStoredRecord(Projects::Table, {"Refit", account});
    }

    const QString save = "ListCommand_0", add = "SubButton_0", edit = "SubButton_1", remove = "SubButton_2";
};

TEST_F(ProjectWindow, ANewProjectIsSavedBeforeItsFirstActivityWhichComesPrefilled)
{
    // With this option set, the prefilled activity is expected to be billable, which the last
    // check reads.
    SaveSetting("Options", "Bill Activities", "-1");
    LogIn();
    Menu("mnuProjects");
    Click(List("Projects"), "ListCommand_1");
    RecordWindow& project = static_cast<RecordWindow&>(Child("Project"));
    Type(project, "ProjectName", "Network");
    PickAccount(project, "Harbour Lane Studios");
    Choose(project, "ContactName", "Ben Okafor");
    Choose(project, "ProjectType", "Installation");

    // Answering No must store nothing, so the count stays at the two projects of the fixture.
    User.Expect(Msg::SaveProjectFirst, Answer::No);
    Click(project, add);
    EXPECT_EQ(CountOf(Projects::Table), 2);

    User.Expect(Msg::SaveProjectFirst, Answer::Yes);
    Click(project, add);
    // Answering Yes saves the project first, so the same window now holds a stored record and the
    // activity has a project to refer to.
    EXPECT_FALSE(project.IsNew());
    EXPECT_EQ(Stored(Projects::Table, {"Network", "Harbour Lane Studios"})[Projects::ProjectType].Text(),
              "Installation");

    // The activity window has just been opened, so it is taken from the end of the list of open
    // windows.
    auto& activity = static_cast<RecordWindow&>(Child(OpenWindows<RecordWindow>().back()->objectName()));
    EXPECT_EQ(activity.LocalTableName(), ScheduledActivities::Table);
    EXPECT_TRUE(activity.IsNew());
    using enum ScheduledActivities::Position;
    EXPECT_EQ(activity.Text(CustomerName), "Harbour Lane Studios");
    EXPECT_EQ(activity.Text(UserId), "admin");
    EXPECT_EQ(activity.Text(ContactName), "Ben Okafor");
    EXPECT_EQ(activity.Text(SourceDocType), "project");
    EXPECT_EQ(activity.Text(SourceDocId), "Network");
    // The start time is the fixture's clock, 10 March 2026 at 09:00.
    EXPECT_EQ(activity.Text(SchedDateTime), GeneralDate(Moment(QDate(2026, 3, 10), QTime(9, 0))));
    EXPECT_TRUE(IsTrue(activity.Text(Billable)));
}

TEST_F(ProjectWindow, AFailedSaveStopsTheActivityCommand)
{
    LogIn();
    RecordWindow& project = *OpenNewRecord(Projects::Table);
    // Together with the account picked next, this name is already taken by the fixture's project,
    // so the save that follows the Yes has to fail.
    Type(project, "ProjectName", "Refit");
    PickAccount(project, "Harbour Lane Studios");
    // Counted before the click, so that an activity window opened in spite of the failed save
    // would show up as a difference.
    const auto windows = OpenWindows().size();
    User.Expect(Msg::SaveProjectFirst, Answer::Yes);
    User.Expect(Msg::CannotAdd);
    Click(project, add);
    EXPECT_TRUE(project.IsNew());
    EXPECT_EQ(OpenWindows().size(), windows);
}

TEST_F(ProjectWindow, ListsAndSumsOnlyItsOwnAccountsActivities)
{
    Log(Activities::Table, "Harbour Lane Studios", 2, 90);
    Log(Activities::Table, "Harbour Lane Studios", 3, 45);
    // Same account but another project. If it were counted, the hours would read 12.25 instead of
    // 2.25.
    Log(Activities::Table, "Harbour Lane Studios", 4, 600, "Other project");
    // Same project name but another account, which guards against matching by name alone.
    Log(Activities::Table, "Quayside Dental", 5, 30);
    Log(ScheduledActivities::Table, "Harbour Lane Studios", 20, 60);
    SaveSetting(Activities::Table, "Descending Sort", "1");
    LogIn();

    RecordWindow& project = OpenRefit();
    // The first tab lists scheduled activities and the second the completed ones, so the 60
    // scheduled minutes appear here and stay out of the hours.
    EXPECT_THAT(ColumnOf(project, ScheduledActivities::Description), testing::ElementsAre("60 minutes on 20"));
    ChooseTab(project, 1);
    // The descending sort set above puts day 3 before day 2.
    EXPECT_THAT(ColumnOf(project, Activities::Description), testing::ElementsAre("45 minutes on 3", "90 minutes on 2"));
    // The hours are the completed minutes divided by 60: 90 + 45 = 135, which gives 2.25.
    EXPECT_EQ(TextOf(project, "ActHours"), "2.25");
    Screenshot(project, "ProjectActivities");
    ChooseTab(project, 2);
    Screenshot(project, "Project");
    Click(project, save);
    EXPECT_EQ(Status(), MessageText(Msg::ProjectSaved));
    EXPECT_EQ(Stored(Projects::Table, {"Refit", "Harbour Lane Studios"})[Projects::ActHours].Number(), 2.25);

    RecordWindow& other = OpenRefit("Quayside Dental");
    ChooseTab(other, 1);
    EXPECT_THAT(ColumnOf(other, Activities::Description), testing::ElementsAre("30 minutes on 5"));
    EXPECT_EQ(TextOf(other, "ActHours"), "0.50");
    // A project without any activities sums to 0, even though its account has 30 minutes logged on
    // another project.
    EXPECT_DOUBLE_EQ(accounts::ProjectHours(DataDb(), {"Nothing logged", "Quayside Dental"}), 0);
}

TEST_F(ProjectWindow, OpensAsWideAsItsWidestPageAndKeepsThatSizeOnEveryPage)
{
    // Both lists get rows before the window opens, so the sizes are measured with real contents.
    for (int day = 2; day <= 6; ++day)
        Log(Activities::Table, "Harbour Lane Studios", day, 90);
    Log(ScheduledActivities::Table, "Harbour Lane Studios", 20, 60);
    LogIn();

    RecordWindow& project = OpenRefit();
    Settle();
    QWidget& frame = project.Frame();
    // Taken on the page the window opens with, and the measure that the other pages are compared
    // against.
    const QSize opened = frame.size();
    // The area the window can take up. A frame that already fills this width may have to cut
    // columns off, so the column check below is skipped for it.
    const QRect room = frame.parentWidget()->rect();
    auto& grid = Find<Grid>(project, "TDBGrid1");
    for (int page = 0; page < Find<QTabWidget>(project, "TabStrip1").count(); ++page) {
        SCOPED_TRACE(page);
        ChooseTab(project, page);
        Settle();
        EXPECT_EQ(frame.width(), opened.width());
        EXPECT_EQ(frame.height(), opened.height());
        // Short of the workspace's width, a list of activities shows every column.
        if (grid.isVisible() && frame.width() < room.width()) {
            // The columns together must fit into the visible part of the grid, or the list would
            // have to scroll sideways.
            EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width());
        }
    }
    ChooseTab(project, 1);
    Settle();
    Screenshot(project, "ProjectCompletedActivities");
}

TEST_F(ProjectWindow, OpensActivitiesWithoutAskingAndDeletesThemOnlyWithTheRight)
{
    Log(ScheduledActivities::Table, "Harbour Lane Studios", 20, 60);
    AddUser("clerk");
    // These rights are enough to open a scheduled activity but not to delete one, as the NoRight
    // message further down shows.
    Grant("clerk", ScheduledActivities::Table, 1 + 2 + 4);
    LogIn("clerk");
    RecordWindow& project = OpenRefit();
    SelectRow(project, ScheduledActivities::Description, "60 minutes on 20");
    Click(project, edit);
    auto& activity = static_cast<RecordWindow&>(*OpenWindows<RecordWindow>().back());
    // Edit opens the stored activity straight away: no question is announced to User before the
    // click, unlike for adding to an unsaved project.
    EXPECT_FALSE(activity.IsNew());
    EXPECT_EQ(activity.Text(ScheduledActivities::Description), "60 minutes on 20");
    activity.Close();
    Settle();

    RecordWindow& again = OpenRefit();
    SelectRow(again, ScheduledActivities::Description, "60 minutes on 20");
    // The refusal comes in place of the question whether to delete, and the row stays.
    User.Expect(Msg::NoRight);
    Click(again, remove);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);

    LogIn();
    RecordWindow& byAdmin = OpenRefit();
    SelectRow(byAdmin, ScheduledActivities::Description, "60 minutes on 20");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(byAdmin, remove);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    // The list in the open window has to drop the deleted row by itself, without the project being
    // opened again.
    EXPECT_TRUE(ColumnOf(byAdmin, ScheduledActivities::Description).isEmpty());
    EXPECT_EQ(Status(), MessageText(Msg::RecordDeleted));
    // Nothing is left to edit or delete.
    EXPECT_FALSE(Find(byAdmin, edit).isEnabled());
    EXPECT_FALSE(Find(byAdmin, remove).isEnabled());
}

TEST_F(ProjectWindow, DeletingAProjectTakesOnlyItsOwnScheduledActivities)
{
    Log(ScheduledActivities::Table, "Harbour Lane Studios", 20, 60);
    // This project has the same name under another account, so deleting by project name alone
    // would take this activity too.
    Log(ScheduledActivities::Table, "Quayside Dental", 21, 60);
    Log(Activities::Table, "Harbour Lane Studios", 2, 90);
    LogIn();
    RecordWindow& project = OpenRefit();
    // Showing the completed activities first gives 90 / 60 = 1.50 hours and leaves the project's
    // window open while the project is deleted from the list.
    ChooseTab(project, 1);
    EXPECT_EQ(TextOf(project, "ActHours"), "1.50");

    Menu("mnuProjects");
    SelectRow(List("Projects"), Projects::CustomerName, "Harbour Lane Studios");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    // The second question is about the project's activities and follows the one about the project
    // itself.
    User.Expect(Msg::DeleteProjectActivities, Answer::Yes);
    Click(List("Projects"), "ListCommand_3");
    // Deleting the project also closes the window that still showed it.
    EXPECT_FALSE(IsOpen("Project"));
    EXPECT_EQ(CountOf(Projects::Table), 1);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
    EXPECT_EQ(Stored(ScheduledActivities::Table,
                     {"Quayside Dental", Moment(QDate(2026, 3, 21), QTime(10, 0))})[ScheduledActivities::SourceDocId]
                  .Text(),
              "Refit");
    // Completed activities are kept even after a Yes to the second question; just the scheduled
    // ones go.
    EXPECT_EQ(CountOf(Activities::Table), 1);
}

}
