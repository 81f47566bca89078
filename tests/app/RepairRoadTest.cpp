#include "activities/Completion.h"
#include "foundation/data/Databases.h"
#include "messaging/Merge.h"
#include "messaging/Posting.h"
#include "platform/printing/PrintJob.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Grid.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace vm::test {
namespace {

/// Each road meets a damaged page in the middle of a table, answers Yes to the repair, and goes on with what it was
/// doing on the repaired file, without a word of the failure.
class RepairRoad : public OfficeTest {
protected:
    /// 400 accounts over many pages; the page of the one named is smashed before the login.
    void DamageTheAccounts(const QByteArray& marker = "Marker 0300")
    {
        DataDb().Transact([] {
            for (int number = 1; number <= 400; ++number) {
                const QString marker = QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8);
                Add(Customers::Table,
                    {{Customers::CustomerName, QStringLiteral("Firm %1").arg(number, 4, 10, QChar('0'))},
                     {Customers::Comments, marker}});
            }
        });
        const QString path = DataDb().Path();
        CloseDatabases();
        SmashPageHolding(path, marker);
        ASSERT_TRUE(OpenDefinitionsDatabase());
    }

    /// Smashes the page while the file is open, as though another workstation had damaged it with its last write.
    static void DamageMeanwhile(const QByteArray& marker)
    {
        const QString path = DataDb().Path();
        SmashPageHolding(path, marker);
        // The header's count of changes tells the open connection to read its pages again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(24));
        QByteArray changes = file.read(4);
        ++changes[3];
        ASSERT_TRUE(file.seek(24) && file.write(changes) == 4);
    }

    /// An account of 400 activities over many pages, open on their tab.
    RecordWindow& OpenAnAccountOfManyActivities()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Firm 0001"}});
        DataDb().Transact([] {
            for (int number = 1; number <= 400; ++number) {
                Add(Activities::Table,
                    {{Activities::CustomerName, "Firm 0001"},
                     {Activities::DateTime, Moment({2026, 1, 1}, QTime(8, 0).addSecs(60 * number))},
                     {Activities::Notes, QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8)}});
            }
        });
        LogIn();
        if (!OpenRecordForm(Customers::Table, *LoadRecordToArray(Customers::Table, {"Firm 0001"}), EditMode::Existing))
            throw std::runtime_error("The account does not open");
        auto& account = dynamic_cast<RecordWindow&>(Child("Customer"));
        account.SetCurrentTab(Activities::Table);
        Settle();
        return account;
    }

    void ExpectRepair()
    {
        User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
        User.Expect("rows of these tables were lost");
    }
};

TEST_F(RepairRoad, FindInAListGoesOnToTheMatch)
{
    DamageTheAccounts();
    LogIn();
    Menu("mnuCustomers");
    Window& list = List(Customers::Table);
    User.ExpectDialog("FindForm", [](QWidget& dialog) {
        Click(dialog, "searchin_1");
        Type(dialog, "findstring", "Firm 0399");
        Click(dialog, "ListCommand_0");
    });
    ExpectRepair();
    User.ExpectDialog("FindPrompt", [&](QWidget& prompt) {
        const auto row = Find<Grid>(list, "TDBGrid1").CurrentRecord();
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[Customers::CustomerName].Text(), "Firm 0399");
        Screenshot(list, "FindAfterRepair");
        Click(prompt, "cancelf");
    });
    Click(list, "ListCommand_4");
    Settle();
    User.Verify();
    EXPECT_EQ(Database::CheckIntegrity(DataDb().Path()), QStringList());
}

TEST_F(RepairRoad, AListShowsItsRowsAgain)
{
    DamageTheAccounts("Marker 0003");
    LogIn();
    ExpectRepair();
    Menu("mnuCustomers");
    Settle();
    User.Verify();
    // What the smashed page held is lost; the rest shows.
    EXPECT_GT(ColumnOf(List(Customers::Table), Customers::CustomerName).size(), 350);
}

TEST_F(RepairRoad, TheRefreshAfterASaveAsksForTheRepairFirstAndShowsTheRowsAgain)
{
    RecordWindow& account = OpenAnAccountOfManyActivities();
    DamageMeanwhile("Marker 0002");

    // The question is a box of its own: while it stands, the window's rows are painted and what failed to show them
    // is told, and that must wait for the answer.
    User.Expect(Msg::RepairDamagedDatabase, Answer::Yes, [] { QApplication::processEvents(); });
    User.Expect("rows of these tables were lost:\n\nActivities\n\n");
    Type(account, "TelephoneNo", "555 0100");
    Click(account, "ListCommand_0");
    Settle();
    User.Verify();
    EXPECT_EQ(Stored(Customers::Table, {"Firm 0001"})[Customers::TelephoneNo].Text(), "555 0100");
    EXPECT_GT(ColumnOf(account, Activities::Notes).size(), 350);
}

// Declined, the repair leaves the rows unread: that is told once, though both the refresh and the painting of the rows
// met the damage.
TEST_F(RepairRoad, TheRefreshAfterASaveWhoseRepairIsDeclinedTellsItsFailureOnce)
{
    RecordWindow& account = OpenAnAccountOfManyActivities();
    DamageMeanwhile("Marker 0002");

    User.Expect(Msg::RepairDamagedDatabase, Answer::No, [] { QApplication::processEvents(); });
    User.Expect(Msg::CannotOpenRecords);
    Type(account, "TelephoneNo", "555 0100");
    Click(account, "ListCommand_0");
    Settle();
    QTest::qWait(50);
    Settle();
    User.Verify();
    EXPECT_EQ(Stored(Customers::Table, {"Firm 0001"})[Customers::TelephoneNo].Text(), "555 0100");
}

TEST_F(RepairRoad, TheLoginGoesOn)
{
    DataDb().Transact([] {
        Add(Logins::Table, {{Logins::UserId, "admin"}, {Logins::SessionToken, "ZZadminZZ"}});
        for (int number = 1; number <= 400; ++number)
            Add(Logins::Table, {{Logins::UserId, QStringLiteral("user%1").arg(number)}, {Logins::SessionToken, "T"}});
    });
    const QString path = DataDb().Path();
    CloseDatabases();
    SmashPageHolding(path, "ZZadminZZ");
    ASSERT_TRUE(OpenDefinitionsDatabase());
    ExpectRepair();
    LogIn();
    Settle();
    User.Verify();
    EXPECT_EQ(Stored(Logins::Table, {"admin"})[Logins::SessionToken].Text(), Global.SessionToken);
}

TEST_F(RepairRoad, AStatisticsRunGoesOnToItsTable)
{
    DamageTheAccounts();
    LogIn();
    Window& window = OpenAccountsCrossTable();
    ExpectRepair();
    Click(window, "Calculatef");
    Settle();
    User.Verify();
    EXPECT_GT(ColumnOf(window, 1).size(), 0);
    EXPECT_GT(Find<Grid>(window, "TDBGrid1").Columns().size(), 300u);
    Screenshot(window, "StatisticsAfterRepair");
}

TEST_F(RepairRoad, TheInboxShowsTheMessagesOfTheRepairedPostOffice)
{
    for (int number = 1; number <= 300; ++number) {
        const QString marker = QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8);
        ASSERT_TRUE(messaging::DeliverLocalMessage({.customerName = marker, .subject = marker}, "admin"));
    }
    SmashPageHolding(PathIn(DefaultDatabaseFolder(), "Messages.mdb"), "Marker 0150");
    LogIn();
    ExpectRepair();
    Menu("selectcheckinbox");
    Settle();
    User.Verify();
    EXPECT_GT(Find<QTreeWidget>(Child("Inbox"), "List1").topLevelItemCount(), 250);
    Screenshot(Main(), "InboxAfterRepair");
}

TEST_F(RepairRoad, ALetterIsMergedFromTheRepairedFile)
{
    // The account's row lay on the smashed page: the repair comes as the letter is merged, not after it has gone out
    // with its fields unfilled, and the merge goes on with what the repaired file holds.
    DamageTheAccounts();
    LogIn();
    ExpectRepair();
    const QString merged = PlainTextOf(messaging::MergeLetterFields("Dear [Customers:Customer Name], [User Name]",
                                                                    {"Firm 0300", {}, Global.CurrentUserId}));
    User.Verify();
    EXPECT_EQ(merged, "Dear [Customers:Customer Name], " + Stored(SystemUsers::Table, {"admin"})[2].Text());
}

TEST_F(RepairRoad, WorkThatHasPrintedIsNotDoneTwice)
{
    DamageTheAccounts("Marker 0300");
    LogIn();
    const PdfPrinter printer;
    int runs = 0;
    ExpectRepair();
    User.Expect(Msg::WorkEndedWithRepair);
    const bool done = Attempt(Msg::CannotOpenRecords, [&] {
        ++runs;
        PrintJob job("Page", {});
        job.Finish();
        DataDb().SelectAll("SELECT * FROM Customers ORDER BY Comments");
    });
    User.Verify();
    EXPECT_TRUE(User.LastText().contains("already:\n\u2022 printed\n\nLook at what it finished"))
        << User.LastText().toStdString();
    EXPECT_FALSE(done);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(printer.Jobs(), 1);
    // What does not leave the program goes on after the repair, as before.
    EXPECT_TRUE(Attempt(Msg::CannotOpenRecords, [&] { DataDb().SelectAll("SELECT * FROM Customers"); }));
}

TEST_F(RepairRoad, WorkThatHasStoredIsNotDoneTwice)
{
    DamageTheAccounts("Marker 0300");
    LogIn();
    const auto logged = [] { return CountOf(Activities::Table); };
    const qint64 before = logged();
    // Reads and writes that changed nothing are no reason to stop: the work goes on after the repair.
    int runs = 0;
    ExpectRepair();
    EXPECT_TRUE(Attempt(Msg::CannotOpenRecords, [&] {
        ++runs;
        DataDb().Transact([] { DataDb().Execute("UPDATE Activities SET Duration = 1 WHERE 0"); });
        DataDb().SelectAll("SELECT * FROM Customers ORDER BY Comments");
    }));
    User.Verify();
    EXPECT_EQ(runs, 2);

    // An activity that was logged before the damage is logged once: the work ends with the repair, and says so.
    const QString path = DataDb().Path();
    CloseDatabases();
    SmashPageHolding(path, "Marker 0200");
    ASSERT_TRUE(OpenDefinitionsDatabase());
    RecordValues call(ScheduledActivities::StandardFieldCount);
    call[ScheduledActivities::CustomerName] = "Firm 0001";
    call[ScheduledActivities::Description] = "Called about the order";
    runs = 0;
    ExpectRepair();
    User.Expect(Msg::WorkEndedWithRepair);
    const bool done = Attempt(Msg::CannotOpenRecords, [&] {
        ++runs;
        activities::CompleteScheduledActivity(DataDb(), {.scheduled = call, .completed = Now()});
        DataDb().SelectAll("SELECT * FROM Customers ORDER BY Comments");
    });
    User.Verify();
    EXPECT_TRUE(User.LastText().contains("\u2022 stored changes in the database")) << User.LastText().toStdString();
    EXPECT_FALSE(done);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(logged(), before + 1);
}

}
}
