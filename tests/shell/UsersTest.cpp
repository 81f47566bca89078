/*
 * Checks the windows that keep users, their rights for each table and the open logins. Each test
 * starts logged in as admin, works through the windows and then reads the tables directly, using
 * StoredPassword and AccessRows. Rights are one number per table, the sum of 8, 4, 2 and 1 for the
 * four boxes from index 0 to 3, and a table without a row counts as 15, everything granted.
 */
#include "foundation/data/Session.h"
#include "platform/system/Passwords.h"
#include "platform/system/Settings.h"
#include "shell/MessageNumbers.h"
#include "shell/UserAccess.h"
#include "support/OfficeTest.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;

class UsersAndRights : public OfficeTest {
protected:
    UsersAndRights() { LogIn(); }

    Window& NewUser()
    {
        Menu("mnuUsers");
        Click(List(SystemUsers::Table), "ListCommand_1");
        return Child("Users");
    }

    // The fallback text stands for a password that could not be read, so a failed comparison shows
    // it plainly.
    static QString StoredPassword(const QString& userId)
    {
        return DataDb().ReadSecret(SystemUsers::Table, {userId}, SystemUsers::Password).value_or("(none)");
    }

    static std::vector<Record> AccessRows(const QString& userId)
    {
        return DataDb().SelectAll("SELECT * FROM [System User Access] WHERE USERID = ? ORDER BY TableName", {userId});
    }
};

TEST_F(UsersAndRights, SavesANewUserWithAHashedPasswordAndKeepsItUntilRetyped)
{
    Window& user = NewUser();
    Type(user, "UserID", "clerk");
    Type(user, "UserName", "Chris Clerk");
    Type(user, "ChargeRate", "12.5");
    EXPECT_EQ(TextOf(user, "ChargeRate"), "12.50");
    // Text that is no number turns into 0.00 and is not refused.
    Type(user, "ChargeRate", "about 3");
    EXPECT_EQ(TextOf(user, "ChargeRate"), "0.00");
    Click(user, "SaveDetails");
    EXPECT_EQ(Status(), MessageText(Msg::UserSaved));
    EXPECT_TRUE(PasswordMatches(StoredPassword("clerk"), "")) << "a new user's empty password is stored hashed";
    EXPECT_TRUE(StoredPassword("clerk").startsWith("pbkdf2-sha256$"));
    Screenshot(user, "Users");

    Type(user, "Password", "open");
    Click(user, "SaveDetails");
    EXPECT_EQ(CountOf(SystemUsers::Table), 2) << "the second save updates the row that the first added";
    EXPECT_TRUE(PasswordMatches(StoredPassword("clerk"), "open"));
    // The box is emptied after saving and does not show what is stored. The next save, which
    // changes the title alone, must therefore take an empty box as no change and not as an empty
    // password.
    EXPECT_EQ(TextOf(user, "Password"), "");

    Type(user, "Title", "Clerk");
    Click(user, "SaveDetails");
    EXPECT_TRUE(PasswordMatches(StoredPassword("clerk"), "open")) << "an untouched box keeps the password";
    EXPECT_EQ(Stored(SystemUsers::Table, {"clerk"})[SystemUsers::Title].Text(), "Clerk");
}

TEST_F(UsersAndRights, RenamingAUserTakesTheRightsAlong)
{
    AddUser("temp");
    Grant("temp", Quotations::Table, 1);
    // There are rights rows for pat although no such user was added. The rename must remove both
    // and bring over temp's single row, Quotations with level 1.
    Grant("pat", Quotations::Table, 15);
    Grant("pat", Suppliers::Table, 15);
    Menu("mnuUsers");
    SelectRow(List(SystemUsers::Table), SystemUsers::UserId, "temp");
    Click(List(SystemUsers::Table), "ListCommand_2");
    Window& user = Child("Users");
    EXPECT_EQ(TextOf(user, "Password"), "");
    Type(user, "UserID", "pat");
    Click(user, "SaveDetails");

    // The password box was not typed in, so the stored text moves to the new id unchanged.
    EXPECT_EQ(StoredPassword("pat"), "secret");
    const auto rows = AccessRows("pat");
    ASSERT_EQ(rows.size(), 1u) << "the rows of the new id are replaced, not added to";
    EXPECT_EQ(rows[0][SystemUserAccess::TableName].Text(), Quotations::Table);
    EXPECT_EQ(rows[0][SystemUserAccess::AccessLevel].Integer(), 1);
    EXPECT_TRUE(AccessRows("temp").empty());

    // Old and new id now differ in case alone. Clearing the new id's rows first, as the rename
    // above requires, would also delete the rows to be kept wherever ids compare without regard to
    // case.
    Type(user, "UserID", "Pat");
    Click(user, "SaveDetails");
    EXPECT_EQ(AccessRows("Pat").at(0)[SystemUserAccess::UserId].Text(), "Pat") << "a new spelling keeps the rows";
}

TEST_F(UsersAndRights, SetsTheFourRightsOfEachTable)
{
    Grant("clerk", Quotations::Table, 5);
    Window& user = NewUser();
    // The id is typed but the user is not saved; the rights window works from the text in the box.
    Type(user, "UserID", "clerk");
    const auto boxes = [](QWidget& dialog) {
        QString shown;
        for (int index = 0; index < 4; ++index)
            shown += Find<QCheckBox>(dialog, QString("AccessLevel_%1").arg(index)).isChecked() ? "1" : "0";
        return shown;
    };
    User.ExpectDialog("Security", [&](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "UserId"), "clerk");
        Choose(dialog, "List1", "Suppliers");
        EXPECT_EQ(boxes(dialog), "1111") << "a table without a row grants everything";
        // Unticking box 1 takes 4 from 15 and leaves 11, shown as 1011. The change has to survive
        // the switch to Quotations and back, although nothing is saved yet.
        Click(dialog, "AccessLevel_1");
        Choose(dialog, "List1", "Quotations");
        EXPECT_EQ(boxes(dialog), "0101") << "level 5 is edit and view";
        // Level 5 loses the 1 of box 3, which leaves 4.
        Click(dialog, "AccessLevel_3");
        Choose(dialog, "List1", "Suppliers");
        EXPECT_EQ(boxes(dialog), "1011");
        Screenshot(dialog, "Security");
        Click(dialog, "SaveDetails");
    });
    Click(user, "Securityf");

    EXPECT_EQ(Status(), MessageText(Msg::AccessLevelsSaved));
    const auto rows = AccessRows("clerk");
    EXPECT_EQ(std::ssize(rows), CountOf(TableDefinitions::Table)) << "every listed table has its row";
    // The result of the search is used without a check for the end, so the table asked for must
    // have a row; the count above makes sure of that.
    const auto levelOf = [&](const QString& table) {
        return std::ranges::find(rows, table, [](const Record& row) { return row[SystemUserAccess::TableName].Text(); })
            ->
            operator[](SystemUserAccess::AccessLevel)
            .Integer();
    };
    EXPECT_EQ(levelOf(Suppliers::Table), 11);
    EXPECT_EQ(levelOf(Quotations::Table), 4);
    EXPECT_EQ(levelOf(Customers::Table), 15);
    EXPECT_EQ(levelOf(CurrentRequests::Table), 15) << "stored under its table name, not its display name";
}

TEST_F(UsersAndRights, AnAdministratorEndsAnotherLoginButNotTheOwn)
{
    // LoginUser works on the shared Global, so admin's token is set aside and put back. That
    // leaves two open logins, with admin as the current one.
    const QString ownToken = Global.SessionToken;
    Global.CurrentUserId = "clerk";
    AddUser("clerk");
    ASSERT_TRUE(LoginUser());
    Global.CurrentUserId = "admin";
    Global.SessionToken = ownToken;

    User.ExpectDialog("Logins", [this](QWidget& dialog) {
        Screenshot(dialog, "Logins");
        auto& list = Find<QTreeWidget>(dialog, "List1");
        ASSERT_EQ(list.topLevelItemCount(), 2);
        EXPECT_EQ(list.topLevelItem(1)->text(2).size(), 12);
        const auto line = [&](const QString& userId) { return list.findItems(userId, Qt::MatchExactly).value(0); };
        // As it opens, the list has the focus but no line is chosen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.hasFocus(); }));
        User.Expect(Msg::ChooseLogin);
        Click(dialog, "Deletef");
        list.setCurrentItem(line("admin"));
        User.Expect(Msg::CannotEndOwnLogin);
        Click(dialog, "Deletef");
        list.setCurrentItem(line("clerk"));
        // A No to the first question stops there. A Yes leads to a second question, and the line
        // disappears after that one is answered too.
        User.Expect(Msg::ConfirmEndLogin, Answer::No);
        Click(dialog, "Deletef");
        User.Expect(Msg::ConfirmEndLogin, Answer::Yes);
        User.Expect(Msg::ConfirmDelete, Answer::Yes);
        Click(dialog, "Deletef");
        EXPECT_EQ(list.topLevelItemCount(), 1);
        Click(dialog, "Cancelf");
    });
    Menu("mnuLogins");
    EXPECT_EQ(CountOf(tables::Logins::Table), 1);
}

}
