/*
 * Drives the main window, lists and record windows as a user would, from login to closing, and
 * checks both what they show and what is stored. Messages, files and dialogs are announced to User
 * before the action that raises them. Except where login or its failure is itself the subject, a
 * test adds its rows and settings, logs in and goes through the menus. The session token ties the
 * running program to its row in Logins, which the login tests and the takeover test rely on.
 */
#include "accounts/MessageNumbers.h"
#include "foundation/data/Session.h"
#include "platform/system/Settings.h"
#include "records/ListForm.h"
#include "records/MessageNumbers.h"
#include "shell/Login.h"
#include "shell/MessageNumbers.h"
#include "support/OfficeTest.h"

namespace vm::test {

using testing::ElementsAre;

class MainRoad : public OfficeTest {
protected:
    // A button name has meaning only within its window: add and save are both ListCommand_1, and
    // the window given to Click decides which one is pressed.
    const QString add = "ListCommand_1", remove = "ListCommand_3", copy = "ListCommand_9", save = "ListCommand_1";
};

TEST_F(MainRoad, LogsInAfterWrongTries)
{
    // The two refusals are expected in the order of the tries below. "nobody" is unknown, "SECRET"
    // fails because the case of a password counts, and "ADMIN" gets in because that of a user name
    // does not.
    User.Expect(Msg::UnknownUser);
    User.Expect(Msg::WrongPassword);
    User.ExpectDialog("Login", [](QWidget& login) {
        for (const auto& [user, password] : {std::pair{"nobody", "secret"}, {"admin", "SECRET"}, {"ADMIN", "secret"}}) {
            Type(login, "DataField_0", user);
            Type(login, "DataField_1", password);
            Screenshot(login, "Login");
            Click(login, "loginf");
        }
    });
    ASSERT_TRUE(shell::Login().ShowModal());
    // The setting keeps the name as it was typed, while the login row is found under "admin".
    EXPECT_EQ(GetSetting("Options", "User Id"), "ADMIN");
    EXPECT_EQ(Stored(tables::Logins::Table, {"admin"})[tables::Logins::SessionToken].Text(), Global.SessionToken);
    EXPECT_EQ(Global.SessionToken.size(), 12);
}

TEST_F(MainRoad, AddsRenamesCopiesExportsAndDeletesASupplier)
{
    LogIn();
    Menu("mnuSuppliers");
    // The list is still empty, so deleting can only give this message.
    User.Expect(Msg::NoRowToDelete);
    Click(List("Suppliers"), remove);

    Click(List("Suppliers"), add);
    Window& supplier = Child("Supplier");
    Type(supplier, "SupplierName", "Acme");
    Type(supplier, "CityName", "Leeds, \"North\"");
    Click(supplier, save);
    EXPECT_EQ(Status(), MessageText(Msg::SupplierSaved));
    Type(supplier, "SupplierName", "O'Neill & Sons");
    Click(supplier, save);
    // The repeated save must find the record under its new name. The single row checked next
    // proves that the rename replaced "Acme" and that saving again added nothing.
    Click(supplier, save);
    EXPECT_THAT(ColumnOf(List("Suppliers"), Suppliers::SupplierName), ElementsAre("O'Neill & Sons"));

    SelectRow(List("Suppliers"), Suppliers::SupplierName, "O'Neill & Sons");
    Click(List("Suppliers"), copy);
    // The copy opens in the same window with the name cleared. The other values stay, which is why
    // the exported row for Brightwell has the city typed for the first supplier.
    EXPECT_EQ(TextOf(supplier, "SupplierName"), "");
    Type(supplier, "SupplierName", "Brightwell");
    Click(supplier, save);
    Screenshot(Main(), "Supplier");

    User.ExpectFile(TemporaryFile("list.csv"));
    User.Expect(Msg::ListExported);
    Click(List("Suppliers"), "ListCommand_10");
    QFile exported(TemporaryFile("list.csv"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readLine().startsWith("\"Supplier Name\",\"Street Address\","));
    // Quotes inside a value are doubled and the value is quoted as a whole, so Leeds, "North"
    // becomes "Leeds, ""North""". Empty fields are left bare between their commas.
    EXPECT_EQ(exported.readLine().toStdString(), "\"Brightwell\",,\"Leeds, \"\"North\"\"\",,,,,,,,,\r\n");

    // The folder does not exist, so the file cannot be created and the export has to report it.
    User.ExpectFile(TemporaryFile("no/such/folder.csv"));
    User.Expect(Msg::CannotWriteExport);
    Click(List("Suppliers"), "ListCommand_10");

    SelectRow(List("Suppliers"), Suppliers::SupplierName, "Brightwell");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(List("Suppliers"), remove);
    EXPECT_FALSE(IsOpen("Supplier"));
    EXPECT_EQ(Status(), MessageText(Msg::RecordDeleted));
    EXPECT_THAT(ColumnOf(List("Suppliers"), Suppliers::SupplierName), ElementsAre("O'Neill & Sons"));
}

TEST_F(MainRoad, AListKeepsItsLayoutAndPlace)
{
    SaveSetting("Options", "Start Forms at Top", "2");
    Add(Suppliers::Table, {{Suppliers::SupplierName, "Acme"}});
    LogIn();
    Menu("mnuSuppliers");
    // Looks the grid up at each call, because the list is closed and reopened during the test and
    // a kept reference would outlive its grid.
    const auto grid = [this]() -> Grid& { return Find<Grid>(List("Suppliers"), "TDBGrid1"); };
    grid().horizontalHeader()->moveSection(2, 0);
    grid().setColumnWidth(1, 200);
    List("Suppliers").Frame().setGeometry(40, 30, 900, 400);
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_FALSE(IsOpen("ListForm"));
    // The setting holds the place of each column, not the columns in the order shown. Moving
    // column 2 to the front shows 2,0,1,3, so column 0 is at place 1, column 1 at 2 and column 2
    // at 0.
    EXPECT_TRUE(GetSetting("Suppliers", "Order").startsWith("1,2,0,3,"));

    Menu("mnuSuppliers");
    // Choosing the menu again must reuse the open list, hence the single window counted next.
    Menu("mnuSuppliers");
    EXPECT_EQ(OpenWindows().size(), 1);
    EXPECT_EQ(List("Suppliers").Frame().geometry(), QRect(40, 30, 900, 400));
    EXPECT_EQ(grid().ShownColumns().first(), 2);
    EXPECT_EQ(grid().columnWidth(1), 200);

    User.Expect(Msg::ResetListLayout, Answer::Yes);
    QTest::keyClick(&grid(), Qt::Key_F2);
    EXPECT_EQ(grid().ShownColumns().first(), 0);
    EXPECT_EQ(GetSetting("Suppliers", "Widths"), "");

    // The standard row height is kept as such, though no row is drawn lower than its text.
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_EQ(GetSetting("Suppliers", "RowHeight"), "225");
    Menu("mnuSuppliers");
    EXPECT_GE(grid().verticalHeader()->defaultSectionSize(), grid().fontMetrics().height());
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_EQ(GetSetting("Suppliers", "RowHeight"), "225");
}

TEST_F(MainRoad, ALongListIsCountedAtTheFirstScroll)
{
    DataDb().Transact([] {
        // The numbers 1000 to 1749 make 750 rows. All have four digits, so sorting by text gives
        // the same order as by number and "Firm 1749" comes last.
        for (int number = 1000; number < 1750; ++number)
            Add(Suppliers::Table, {{Suppliers::SupplierName, QString("Firm %1").arg(number)}});
    });
    LogIn();
    Menu("mnuSuppliers");
    Window& list = List("Suppliers");
    // No count is shown yet; it appears once the jump to the end has reached the last row.
    EXPECT_EQ(list.windowTitle(), "Suppliers");

    Grid& grid = Find<Grid>(list, "TDBGrid1");
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list.windowTitle(), "Suppliers (750)");
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(TextOf(Child("Supplier"), "SupplierName"), "Firm 1749");
    Child("Supplier").Close();
    // With 750 rows, a top row above 700 means the list stayed near its end while the record was
    // open and closed.
    EXPECT_GT(Find<Grid>(List("Suppliers"), "TDBGrid1").TopRow(), 700);
}

TEST_F(MainRoad, ASecondLoginEndsTheFirstProgramAtItsNextList)
{
    LogIn();
    const QString firstToken = Global.SessionToken;
    User.Expect(Msg::TakeOverLogin, Answer::Yes);
    ASSERT_TRUE(LoginUser());
    // The second login replaced the token in this same process. Putting the first one back makes
    // the process act as the superseded program, whose token no longer matches the stored login.
    Global.SessionToken = firstToken;

    User.Expect(Msg::LoginTakenOver);
    Menu("mnuSuppliers");
    EXPECT_TRUE(ProgramEnded());
    EXPECT_FALSE(IsOpen("ListForm"));

    Main().close();
    // The remaining row belongs to the second login.
    EXPECT_EQ(CountOf(tables::Logins::Table), 1) << "closing the superseded program must not end the new login";
}

TEST_F(MainRoad, AWorkflowUserSeesOwnRowsAndPermittedCommands)
{
    AddUser("clerk", {{SystemUsers::Workflow, true}});
    Grant("clerk", SalesOrders::Table, 0);
    Grant("clerk", ScheduledActivities::Table, 0);
    // The two levels are told apart below: with 0 the orders menu is disabled, while with 1 the
    // customers list opens but its add button is disabled.
    Grant("clerk", Customers::Table, 1);
    Add(Customers::Table, {{Customers::CustomerName, "Mine"}, {Customers::SalesRepresentative, "clerk"}});
    Add(Customers::Table, {{Customers::CustomerName, "Theirs"}, {Customers::SalesRepresentative, "admin"}});

    LogIn("clerk");
    EXPECT_TRUE(Main().windowTitle().endsWith("(clerk)"));
    for (const char* hidden : {"mnuAdmin", "mnuBilling", "Toolbar1_3", "Toolbar1_4"})
        EXPECT_FALSE(Find<QAction>(Main(), hidden).isVisible()) << hidden;
    EXPECT_FALSE(Find<QAction>(Main(), "mnuOrders").isEnabled());
    // Called directly, past the hidden and disabled menu entries, to show that the opening
    // functions check the rights themselves.
    Main().ShowSpecialForm("Diary");
    Main().ShowSpecialForm("Form Fields");
    EXPECT_EQ(records::ShowListForm(SystemUsers::Table), nullptr);
    EXPECT_TRUE(OpenWindows().isEmpty());

    Menu("Toolbar1_1");
    EXPECT_THAT(ColumnOf(List("Customers"), Customers::CustomerName), ElementsAre("Mine"));
    EXPECT_FALSE(Find(List("Customers"), add).isEnabled());

    Main().close();
    // An ordinary close removes the user's own login row, unlike the close of a superseded
    // program.
    EXPECT_EQ(CountOf(tables::Logins::Table), 0);
}

TEST_F(MainRoad, TheUsersListShowsNoPassword)
{
    LogIn();
    Menu("mnuUsers");
    // One element stands for the one user's row: it is listed, but its password cell reads empty.
    EXPECT_THAT(ColumnOf(List("System Users"), SystemUsers::Password), ElementsAre(""));
}

TEST_F(MainRoad, UnreadableRightsStartNoSession)
{
    // Sets a user id without logging in, so that Start is what meets the unreadable rights. It
    // must return false and leave the main window hidden.
    Global.CurrentUserId = "gone";
    User.Expect(Msg::CannotReadRights);
    shell::MainForm main;
    EXPECT_FALSE(main.Start());
    EXPECT_FALSE(main.isVisible());
}

}
