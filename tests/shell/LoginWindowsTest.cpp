/*
 * Tests the login window and the two windows opened from it, for changing the database folder and
 * the password. They are modal, so the work to do in a window is handed over before the click that
 * opens it, and that work has to end with the window closed. Checks inside look at the boxes;
 * those after it look at the settings, the open database and the stored password.
 */
#include "platform/system/Passwords.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "shell/Login.h"
#include "shell/MessageNumbers.h"
#include "support/OfficeTest.h"

#include "Product.h"

namespace vm::test {

class LoginWindows : public OfficeTest {
protected:
    // ShowModal returns once the login is closed, so work has run by then and may refer to the
    // caller's local variables.
    void AtLogin(const std::function<void(QWidget&)>& work)
    {
        User.ExpectDialog("Login", work);
        shell::Login().ShowModal();
    }
};

TEST_F(LoginWindows, PointsTheLoginAtAFolderThatHoldsABusinessDatabase)
{
    const QString other = TemporaryFile("other");
    QDir().mkpath(other);
    QFile::copy(PathIn(DefaultDatabaseFolder(), "Data.mdb"), other + "/Data.mdb");
    const QString empty = TemporaryFile("empty");
    QDir().mkpath(empty);

    AtLogin([&](QWidget& login) {
        const QString shown = TextOf(login, "DbLocation");
        User.ExpectDialog("ChangeDB", [&](QWidget& change) {
            User.ExpectFile(empty);
            Click(change, "Drive1");
            EXPECT_EQ(TextOf(change, "Dir1"), empty);
            User.Expect(Msg::NoDataFile);
            Click(change, "okf");
            EXPECT_EQ(User.LastText(), MessageText(Msg::NoDataFile) + empty);
            // No file is chosen this time, so the empty folder from before stays selected and is
            // refused again.
            User.ExpectFile(std::nullopt);
            User.Expect(Msg::NoDataFile);
            Click(change, "networkf");
            Screenshot(change, "ChangeDB");
            Click(change, "Closef");
        });
        Click(login, "ChangeDatabase");
        EXPECT_EQ(TextOf(login, "DbLocation"), shown);

        User.ExpectDialog("ChangeDB", [&](QWidget& change) {
            Click(change, "Default");
            // A file is chosen here, and its folder is what counts. The window then closes without
            // a click on okf.
            User.ExpectFile(other + "/Data.mdb");
            Click(change, "networkf");
        });
        Click(login, "ChangeDatabase");
        EXPECT_EQ(TextOf(login, "DbLocation"), other);
        Click(login, "Cancelf");
    });
    // The login itself was cancelled, yet the new folder is kept: the change does not wait for a
    // login.
    EXPECT_EQ(GetSetting("Options", "Data Location"), other);
    EXPECT_EQ(DataDb().Path(), other + "/Data.mdb") << "the chosen folder's database is the one in use";
}

TEST_F(LoginWindows, ChangesThePasswordOfTheUserWhoseLoginIsAccepted)
{
    // The version text that an earlier set-up wrote gives way to the product's own at the login.
    SaveSetting("Options", "Application Name", "Velmora 1.01b");
    AtLogin([this](QWidget& login) {
        Type(login, "DataField_0", "admin");
        Type(login, "DataField_1", "secret");
        User.ExpectDialog("ChangePW", [this](QWidget& change) {
            EXPECT_EQ(TextOf(change, "DataField_0"), "secret");
            Type(change, "DataField_1", "new one");
            // Differs from the first entry by a zero in place of the letter o.
            Type(change, "DataField_2", "new 0ne");
            User.Expect(Msg::PasswordsDiffer);
            Click(change, "okf");
            // A password longer than one may be stays whole in its box and is not stored cut short.
            const QString tooLong = "new one, longer";
            User.Expect(Msg::TextTooLong);
            Type(change, "DataField_1", tooLong);
            User.Expect(Msg::TextTooLong);
            Click(change, "okf");
            EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("New Password holds at most 10 characters"));
            EXPECT_EQ(TextOf(change, "DataField_1"), tooLong);
            Type(change, "DataField_1", "new one");
            Type(change, "DataField_2", "new one");
            Screenshot(change, "ChangePW");
            Click(change, "okf");
        });
        Click(login, "ChangePassword");
        // The login takes over the new password, so loginf succeeds without typing it again.
        EXPECT_EQ(TextOf(login, "DataField_1"), "new one");
        Click(login, "loginf");
    });
    const QString stored = *DataDb().ReadSecret(SystemUsers::Table, {"admin"}, SystemUsers::Password);
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << "a plain password becomes a hashed one";
    EXPECT_TRUE(PasswordMatches(stored, "new one"));
    EXPECT_EQ(Global.CurrentUserId, "admin");
    EXPECT_EQ(GetSetting("Options", "Application Name"), ProductText);
    EXPECT_EQ(Global.ApplicationName, ProductText);
}

TEST_F(LoginWindows, APasswordIsChangedOnlyAfterTheLoginIsAccepted)
{
    AtLogin([this](QWidget& login) {
        Type(login, "DataField_0", "admin");
        Type(login, "DataField_1", "wrong");
        User.Expect(Msg::WrongPassword);
        Click(login, "ChangePassword");
        Click(login, "Cancelf");
    });
    // Still the plain text from the start: a refused login neither changes the password nor hashes
    // it.
    EXPECT_EQ(*DataDb().ReadSecret(SystemUsers::Table, {"admin"}, SystemUsers::Password), "secret");
}

}
