/*
 * Walks through the account window as a user would, once for projects with their hours and
 * schedules and once for an attachment and the printed sheet. The fixture fixes the clock, stores
 * two accounts and logs in before a test starts. Its helpers open an account from the list, add a
 * project and schedule an activity on it, and they build on each other: a project needs the open
 * account, and a schedule needs the project's window. Child windows are closed again before the
 * account's own lists are read.
 */
#include "accounts/Customer.h"
#include "accounts/MessageNumbers.h"
#include "activities/MessageNumbers.h"
#include "foundation/data/Global.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QTabWidget>

namespace vm::test {

using testing::ElementsAre;
using testing::IsEmpty;

class AccountRoad : public OfficeTest {
protected:
    AccountRoad()
    {
        // The fixed moment comes first, so that what is stored and logged afterwards is dated from
        // it.
        SetNow(now);
        for (const QString& name : {harbour, quayside})
            Add(Customers::Table, {{Customers::CustomerName, name}});
        LogIn();
    }

    // Looks the window up anew at each call. The cast to a reference throws if the window found is
    // of another type.
    accounts::Customer& Account() const { return dynamic_cast<accounts::Customer&>(Child("Customer")); }
    RecordWindow& Record(const QString& name) const { return dynamic_cast<RecordWindow&>(Child(name)); }

    // Gives a null date when the account has no next date, so that a test can compare with
    // QDate().
    static QDate NextDate(const QString& account)
    {
        const auto when = Stored(Customers::Table, {account})[Customers::NextDate].When();
        return when ? when->Date() : QDate();
    }

    /// Opens the account from the accounts list, as the user does.
    accounts::Customer& OpenAccount(const QString& name)
    {
        Menu("mnuCustomers");
        SelectRow(List(Customers::Table), Customers::CustomerName, name);
        Screenshot(List(Customers::Table), "Customers");
        // The Return key in the grid opens the selected row. The list is closed afterwards, and
        // the account window is what remains to work on.
        QTest::keyClick(&Find<Grid>(List(Customers::Table), "TDBGrid1"), Qt::Key_Return);
        List(Customers::Table).Close();
        return Account();
    }

    /// Adds the project on the account's Projects tab and leaves its window open.
    RecordWindow& AddProject(accounts::Customer& account)
    {
        account.SetCurrentTab(Projects::Table);
        Click(account, add);
        RecordWindow& project = Record("Project");
        EXPECT_EQ(TextOf(project, "CustomerName"), account.Text(Customers::CustomerName));
        // The name is the same for whichever account is open, which lets a test give two accounts
        // a project called "Refit".
        Type(project, "ProjectName", "Refit");
        Click(project, "ListCommand_0");
        EXPECT_EQ(Status(), MessageText(Msg::ProjectSaved));
        return project;
    }

    /// Schedules an activity from the project window's first tab.
    void ScheduleOnProject(RecordWindow& project, Moment when, const QString& description)
    {
        // The list moves to the chosen tab's page, and shows there once the events have run.
        Find<QTabWidget>(project, "TabStrip1").setCurrentIndex(0);
        Settle();
        Click(project, add);
        RecordWindow& schedule = Record("Schedule");
        // Marks the entry as belonging to a project. It is set by opening the entry from the
        // project's window, as nothing has been typed yet.
        EXPECT_EQ(schedule.Text(ScheduledActivities::SourceDocType), "project");
        Type(schedule, "ScheduledDate", ShortDate(when.Date()));
        // The time is typed as hours and minutes, so seconds in the given moment would be lost.
        Type(schedule, "ScheduledTime", when.Time().toString("hh:mm"));
        Type(schedule, "Description", description);
        Click(schedule, "ListCommand_1");
        EXPECT_EQ(Status(), MessageText(Msg::ScheduledActivitySaved));
        schedule.Close();
        // Lets pending events run, so that the caller goes on with the window closed.
        Settle();
    }

    const Moment now{QDate(2026, 3, 10), QTime(9, 0)};
    const QString harbour = "Harbour Lane Studios", quayside = "Quayside Dental";
    const QString add = "SubButton_0", remove = "SubButton_2";
};

TEST_F(AccountRoad, LogsHoursOnAProjectAndDeletesItWithOnlyItsOwnSchedule)
{
    accounts::Customer& account = OpenAccount(harbour);
    RecordWindow& project = AddProject(account);
    Screenshot(project, "Project");
    project.Close();
    Settle();

    // Ninety minutes logged from the account's own Activities tab, on the project picked in the activity window.
    account.SetCurrentTab(Activities::Table);
    Click(account, add);
    RecordWindow& activity = Record("Activity");
    EXPECT_EQ(TextOf(activity, "CustomerName"), harbour);
    // The pick is prepared here but takes place at the click on SelectProject below, which opens
    // the dialog.
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "Refit");
        Screenshot(dialog, "ProjectPick");
        Click(dialog, "selectf");
    });
    Click(activity, "SelectProject");
    EXPECT_EQ(activity.Text(Activities::SourceDocType), "project");
    Type(activity, "Description", "Measured the studio");
    Type(activity, "Duration", "90");
    Screenshot(activity, "Activity");
    Click(activity, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::ActivitySaved));
    activity.Close();
    Settle();
    // The account's list shows the new row without being reopened.
    EXPECT_THAT(ColumnOf(Account(), Activities::Description), ElementsAre("Measured the studio"));

    account.SetCurrentTab(Projects::Table);
    // The project's window was closed, so it is opened again from its row on the account's tab.
    SelectRow(account, Projects::Name, "Refit");
    Click(account, "SubButton_1");
    RecordWindow& refit = Record("Project");
    Find<QTabWidget>(refit, "TabStrip1").setCurrentIndex(1);
    EXPECT_THAT(ColumnOf(refit, Activities::Description), ElementsAre("Measured the studio"));
    Find<QTabWidget>(refit, "TabStrip1").setCurrentIndex(2);
    // The duration was entered in minutes and is totalled here in hours: 90 / 60 = 1.50.
    EXPECT_EQ(TextOf(refit, "ActHours"), "1.50");
    ScheduleOnProject(refit, Moment(QDate(2026, 3, 20), QTime(10, 0)), "Fit the shelves");
    refit.Close();
    Settle();

    // The other account's project of the same name.
    accounts::Customer& other = OpenAccount(quayside);
    // One window serves both accounts. From here on account shows Quayside too, until Harbour Lane
    // is opened again below.
    EXPECT_EQ(&other, &account);
    RecordWindow& theirs = AddProject(other);
    ScheduleOnProject(theirs, Moment(QDate(2026, 3, 21), QTime(10, 0)), "Fit the chairs");
    theirs.Close();
    Settle();
    // Both schedules must be there before the deletion, or the counts after it would prove
    // nothing.
    ASSERT_EQ(CountOf(ScheduledActivities::Table), 2);

    OpenAccount(harbour);
    account.SetCurrentTab(ScheduledActivities::Table);
    // Only the account's own entry is listed, although both accounts have a project of the same
    // name.
    EXPECT_THAT(ColumnOf(account, ScheduledActivities::Description), ElementsAre("Fit the shelves"));
    EXPECT_EQ(NextDate(harbour), QDate(2026, 3, 20));

    account.SetCurrentTab(Projects::Table);
    SelectRow(account, Projects::Name, "Refit");
    // Two questions are answered in this order: whether to delete the project, and whether its
    // activities go with it.
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    User.Expect(Msg::DeleteProjectActivities, Answer::Yes);
    Click(account, remove);
    EXPECT_THAT(ColumnOf(account, Projects::Name), IsEmpty());
    EXPECT_EQ(CountOf(Projects::Table), 1);
    // Quayside's entry survives. A deletion that went by the project name "Refit" alone would have
    // taken it as well.
    EXPECT_EQ(Stored(ScheduledActivities::Table,
                     {quayside, Moment(QDate(2026, 3, 21), QTime(10, 0))})[ScheduledActivities::Description]
                  .Text(),
              "Fit the chairs");
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
    EXPECT_EQ(CountOf(Activities::Table), 1) << "the logged activity stays";
    // The next date was 20 March, from the entry deleted with the project. Nothing else is
    // scheduled for this account, so it becomes null.
    EXPECT_EQ(NextDate(harbour), QDate());
    account.SetCurrentTab("Notes");
    EXPECT_EQ(TextOf(account, "NextDate"), "") << "the Notes tab shows the dates as they are now";
    account.SetCurrentTab(ScheduledActivities::Table);
    EXPECT_THAT(ColumnOf(account, ScheduledActivities::Description), IsEmpty());
    Screenshot(account, "CustomerScheduled");
}

TEST_F(AccountRoad, AttachesAFileOpensItAndPrintsTheSheet)
{
    // The user's name differs from the login, which lets the printed sheet show which of the two
    // it uses.
    AddUser("ann", {{SystemUsers::UserName, "Ann Archer"}});
    accounts::Customer& account = OpenAccount(harbour);
    Type(account, "TelephoneNo", "0113 496 0000");
    Type(account, "SalesRep", "ann");
    Type(account, "PStreet", "1 Quay Street");
    Type(account, "PCity", "Leeds");
    // Copies the postal address to the delivery address. Only the postal city is typed, yet the
    // sheet is expected to print "Delivery City: Leeds".
    Click(account, "CopyAddress_0");
    Click(account, "ListCommand_0");
    EXPECT_EQ(Status(), MessageText(Msg::AccountSaved));
    Screenshot(account, "Customer");

    // A real file on disk, closed after writing so that its content is there before the attachment
    // refers to it.
    QFile minutes(TemporaryFile("minutes.txt"));
    ASSERT_TRUE(minutes.open(QIODevice::WriteOnly));
    minutes.write("Minutes\n");
    minutes.close();
    // The absolute path is kept, as it is compared with what the desktop program is handed later.
    const QString chosen = QFileInfo(minutes).absoluteFilePath();

    account.SetCurrentTab(CustomerAttachments::Table);
    Click(account, add);
    RecordWindow& attachment = Record("Attachment");
    EXPECT_EQ(TextOf(attachment, "CustomerName"), harbour);
    EXPECT_EQ(TextOf(attachment, "AddedBy"), "admin");
    // Answers the file dialog that Browse opens, so it has to be queued first.
    User.ExpectFile(chosen);
    Click(attachment, "Browse");
    Type(attachment, "Description", "Meeting minutes");
    Screenshot(attachment, "Attachment");
    Click(attachment, "SaveDetails");
    EXPECT_EQ(Status(), MessageText(Msg::AttachmentSaved));
    attachment.Close();
    Settle();
    EXPECT_THAT(ColumnOf(Account(), CustomerAttachments::Description), ElementsAre("Meeting minutes"));
    Screenshot(account, "CustomerAttachments");

    SelectRow(account, CustomerAttachments::Description, "Meeting minutes");
    Click(account, "SubButton_1");
    // Stands in for xdg-open before Openf is clicked, so that the call is recorded and no real
    // program starts.
    const FakeDesktopProgram desktop("xdg-open");
    Click(Record("Attachment"), "Openf");
    // Reading with value(0) gives an empty string if nothing was called, so the check fails
    // without going out of range.
    EXPECT_EQ(desktop.Arguments().value(0), chosen);
    Record("Attachment").Close();
    Settle();

    PdfPrinter printer;
    User.Expect(Msg::PrintAccountDetails, Answer::Yes);
    Click(Account(), "ListCommand_3");
    // Stops here unless exactly one job was printed, since the file and the text read next come
    // from it.
    ASSERT_EQ(printer.Jobs(), 1);
    ScreenshotPdf(printer.File(), "AccountSheet");
    const QString text = printer.Text();
    // The sheet shows "Ann Archer" for the sales rep entered as "ann", so the login is replaced by
    // the user's name.
    for (const char* words : {"Customer Name: Harbour Lane Studios", "Telephone No: 0113 496 0000",
                              "Postal Street: 1 Quay Street", "Delivery City: Leeds", "Sales Rep: Ann Archer"})
        EXPECT_TRUE(text.contains(words)) << words << " in " << text.toStdString();
}

}
