/*
 * Drives the set-up window through its real widgets, with the configuration and data folders moved
 * into a temporary folder. Clicks and key strokes go in, message boxes come out at a mock
 * prompter, and the results are read back from the database file and the stored settings. A box
 * has to be expected before the click that raises it.
 */
#include "Product.h"
#include "platform/system/Passwords.h"
#include "platform/system/Paths.h"
#include "platform/system/Prompter.h"
#include "platform/system/Settings.h"
#include "setup/Options2.h"

#include <QTemporaryDir>

namespace vm::setup {

namespace {

MATCHER_P(Says, start, "")
{
    *result_listener << arg.text.toStdString();
    return arg.text.startsWith(start);
}

struct Boxes : Prompter {
    MOCK_METHOD(Answer, Show, (const MessageBox&), (override));
    MOCK_METHOD(std::optional<QString>, AskFile, (const FileQuestion&), (override));
    MOCK_METHOD(std::optional<QString>, AskText, (const TextQuestion&), (override));
};

}

/// A workstation without settings, with a new installation in the default folder.
class SetupWindow : public testing::Test {
protected:
    SetupWindow()
    {
        // Both variables are set before DefaultDatabaseFolder is first asked, so that it answers
        // with a path inside m_home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
        QDir().mkpath(DefaultDatabaseFolder());
        QFile::copy(VM_TEMPLATE_FOLDER "/Data.mdb", DataFile());
        InstallPrompter(&m_boxes);
        Start();
    }

    // The body runs before the members are destroyed, so the pointer is withdrawn while m_boxes
    // still exists.
    ~SetupWindow() override { InstallPrompter(nullptr); }

    static QString DataFile() { return DefaultDatabaseFolder() + "/Data.mdb"; }
    static QString Setting(const QString& key) { return GetSetting("Options", key); }

    // The prefix check makes a password stored as plain text count as a failed login, even if it
    // would match.
    static bool CanLogIn(const QString& userId, const QString& password)
    {
        const auto stored = Database::Open(DataFile()).ReadSecret("System Users", {userId}, 10);
        return stored && stored->startsWith("pbkdf2-sha256$") && PasswordMatches(*stored, password);
    }

    // emplace destroys an earlier window first, so a second call shows what a fresh start makes of
    // settings saved meanwhile.
    void Start()
    {
        m_window.emplace();
        m_window->show();
    }

    QLineEdit* Box(const char* name) { return m_window->findChild<QLineEdit*>(name); }
    void Click(const char* name) { QTest::mouseClick(m_window->findChild<QPushButton*>(name), Qt::LeftButton); }

    void Type(const char* name, const QString& text)
    {
        Box(name)->clear();
        QTest::keyClicks(Box(name), text);
    }

    void TypeUser(const QString& userId, const QString& password)
    {
        Type("UserId", userId);
        Type("Password1", password);
        Type("Password2", password);
    }

    void ExpectBox(const QString& start, Answer answer = Answer::Ok)
    {
        EXPECT_CALL(m_boxes, Show(Says(start))).WillOnce(testing::Return(answer)).RetiresOnSaturation();
    }

    // Verifies the box at once, so a missing one is charged to this step. The window must stay
    // open and usable with no settings written, which lets several calls follow one another.
    void ExpectOkToStopAt(const QString& start, Answer answer = Answer::Ok)
    {
        ExpectBox(start, answer);
        Click("okf");
        testing::Mock::VerifyAndClearExpectations(&m_boxes);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_THAT(m_window->findChildren<QPushButton*>(),
                    testing::Each(testing::Property(&QWidget::isEnabled, true)));
        EXPECT_EQ(Setting("User Id") + Setting("Data Location"), "");
    }

    // Declared first and so destroyed last: the folder outlasts the window and the mock.
    const QTemporaryDir m_home;
    testing::StrictMock<Boxes> m_boxes;
    std::optional<Options2> m_window;
};

// Each step mends one entry so that the next check gets its turn: passwords, then user id, then
// folder.
TEST_F(SetupWindow, RefusesWrongEntriesThenAddsAnAdministrator)
{
    EXPECT_EQ(Box("Folder")->text(), DefaultDatabaseFolder());
    Type("Password1", "secret");
    ExpectOkToStopAt("Passwords do not match.");
    Type("Password2", "secret");
    ExpectOkToStopAt("Missing user id.");
    Type("UserId", "O'Brien-Smith");
    Type("Folder", m_home.filePath("nowhere"));
    // filePath merely joins text, so the end of the message can ride along in its argument. A
    // folder that does not exist gives 3044, one without the file 3024.
    ExpectOkToStopAt("Unable to locate the file: Data.mdb in the directory: " + m_home.filePath("nowhere(3044)."));
    Type("Folder", m_home.filePath("data/Velmora"));
    ExpectOkToStopAt("Unable to locate the file: Data.mdb in the directory: " +
                     m_home.filePath("data/Velmora (3024)."));

    auto* folders = m_window->findChild<QTreeWidget*>("Dir1");
    // visualItemRect counts from the viewport, so the clicks are sent there and not to the tree
    // itself.
    const QPoint database = folders->visualItemRect(folders->currentItem()->child(0)).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, database);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, database);
    Click("okf");

    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    // Of the 13 characters typed, the first 10 are kept, in the user's row and in the setting
    // alike.
    EXPECT_TRUE(CanLogIn("O'Brien-Sm", "secret"));
    const Record user = Database::Open(DataFile()).Find("System Users", {"O'Brien-Sm"}).value();
    EXPECT_EQ(user[2].Text(), "O'Brien-Sm");
    EXPECT_TRUE(user[11].Bool());
    EXPECT_EQ(Setting("User Id"), "O'Brien-Sm");
    EXPECT_EQ(Setting("Application Name"), ProductText);
    for (const QString key : {"Data Location", "Definitions Location", "PostOffice"})
        EXPECT_EQ(Setting(key), DefaultDatabaseFolder());
}

TEST_F(SetupWindow, AKnownUserGetsOnlyANewPasswordAndOnlyAfterAsking)
{
    Database data = Database::Open(DataFile());
    data.Insert("System Users", {{1, "ANNA"}, {2, "Anna Berg"}, {10, "old"}});
    // Typing "anna" finds this row, so case does not matter, and the row keeps its own spelling
    // and name.
    TypeUser("anna", "");
    ExpectOkToStopAt("User id already exists", Answer::No);
    EXPECT_EQ(data.ReadSecret("System Users", {"ANNA"}, 10), "old");

    ExpectBox("User id already exists", Answer::Yes);
    Click("okf");
    EXPECT_TRUE(CanLogIn("ANNA", ""));
    const Record user = data.Find("System Users", {"ANNA"}).value();
    EXPECT_EQ(user[2].Text(), "Anna Berg");
    EXPECT_FALSE(user[11].Bool());
}

TEST_F(SetupWindow, EveryFailureIsReportedAndLeavesTheWorkstationAsItWas)
{
    TypeUser("ANNA", "secret");
    Database::Open(DataFile()).SetRequired("System Users", "Title", true);
    ExpectOkToStopAt("An error occurred trying to save the user.");

    Database::Open(DataFile()).SetRequired("System Users", "Title", false);
    // A plain file now stands where the configuration folder belongs, so the settings cannot be
    // written although the user is already stored.
    ASSERT_TRUE(QFile(m_home.filePath("config")).open(QFile::WriteOnly));
    ExpectOkToStopAt("The user was saved, but the settings");

    QFile data(DataFile());
    ASSERT_TRUE(data.open(QFile::WriteOnly));
    // The file is still found but is no database. ANNA was saved in the step before, yet the open
    // fails before the question about a known user can arise.
    data.write(QByteArray(4096, 'x'));
    data.close();
    ExpectOkToStopAt("An error occurred trying to open the System Users table (3343).");
}

TEST_F(SetupWindow, StartsOnTheFormerFolderGivesHelpAndCancelsAfterAsking)
{
    SaveSetting("Options", "Data Location", m_home.path());
    // The constructor's window was built before this setting was saved, hence a second start.
    Start();
    EXPECT_EQ(Box("Folder")->text(), m_home.path());

    QTest::keyClick(Box("UserId"), Qt::Key_F1);
    const QWidget* help = QApplication::activeModalWidget();
    ASSERT_TRUE(help);
    help->findChild<QPushButton*>("okf")->click();

    // No comes first because it leaves the window open for the second click.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ExpectBox("Cancel Setup!", answer);
        Click("Cancelf");
        EXPECT_EQ(m_window->isVisible(), answer == Answer::No);
    }
}

}
