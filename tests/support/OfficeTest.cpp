/*
 * Sets up a private installation for a test, drives the program's own windows in it and takes it
 * all down again. The constructor redirects the settings and data folders, copies the template
 * databases there and opens them; `LogIn` then builds the main window that `Menu`, `Child` and
 * `Status` work on. The end-of-program handler, `RunLoopsAgain` and `LogIn` share the flags that
 * tell whether event loops have been left. Two helpers go past the program through SQLite
 * connections of their own.
 */
#include "support/OfficeTest.h"

#include "Product.h"
#include "app/Features.h"
#include "foundation/data/Session.h"
#include "platform/database/Dialect.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sqlite3.h>

namespace vm::test {

OfficeTest::OfficeTest()
{
    // Both variables must be set before the first folder or setting is asked for, or the test
    // would work on the real user's files.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    QDir().mkpath(DefaultDatabaseFolder());
    // The target folder exists by now, so the contents of the template land directly in it rather
    // than in a subfolder.
    std::filesystem::copy(VM_TEMPLATE_FOLDER, DefaultDatabaseFolder().toStdString(),
                          std::filesystem::copy_options::recursive);
    SaveSetting("Options", "PostOffice", DefaultDatabaseFolder());
    SaveSetting("Options", "Show Tips at Startup", "0");

    ApplyLook();
    app::RegisterFeatures();
    OnEndProgram([this] {
        m_ended = true;
        // The flag is raised only when loops are to be left, and a second end before
        // `RunLoopsAgain` finds it raised and does not exit again.
        if (m_endLeavesLoops && !std::exchange(m_loopsLeft, true)) {
            User.LeaveDialogsStanding(true);
            QCoreApplication::exit();
        }
    });
    if (!OpenDefinitionsDatabase())
        throw std::runtime_error("The template installation does not open");
    AddUser("admin", {{SystemUsers::Administrator, true}, {SystemUsers::BillingAccess, true}});
    Global.CurrentUserId = "admin";
}

OfficeTest::~OfficeTest()
{
    // Loops must run before the window goes, and the window goes while its databases are still
    // open. The handler is dropped because it holds `this`.
    RunLoopsAgain();
    m_main.reset();
    Settle();
    CloseDatabases();
    Global = {};
    OnEndProgram({});
    ReplaceClock({});
}

void OfficeTest::AddUser(const QString& userId, FieldValues more)
{
    // An older plain password spares each test the deliberately slow hash.
    more.insert({{SystemUsers::UserId, userId}, {SystemUsers::UserName, userId}, {SystemUsers::Password, "secret"}});
    Add(SystemUsers::Table, more);
}

void OfficeTest::Grant(const QString& userId, const QString& table, int level)
{
    StoreRecord(DataDb(), SystemUserAccess::Table, {userId, table, QString::number(level)});
}

void OfficeTest::Add(const QString& table, const FieldValues& values)
{
    DatabaseOf(table).Insert(table, values);
}

Record OfficeTest::Stored(const QString& table, const Key& key)
{
    if (auto row = DatabaseOf(table).Find(table, key, Reach::AllRows))
        return *row;
    throw std::runtime_error(qPrintable(table + " has no row " + key.front().Text()));
}

BusyElsewhere::BusyElsewhere()
{
    sqlite3* other = nullptr;
    sqlite3_open_v2(qPrintable(DataDb().Path()), &other, SQLITE_OPEN_READWRITE, nullptr);
    m_other = other;
    // An immediate transaction takes SQLite's write lock at once, without any row having to
    // change.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database::SetPatience(std::chrono::milliseconds(50));
}

BusyElsewhere::~BusyElsewhere()
{
    Database::SetPatience(std::chrono::seconds(10));
    auto* other = static_cast<sqlite3*>(m_other);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

void OfficeTest::WriteAsAnotherProgram(const QString& sql)
{
    sqlite3* other = nullptr;
    sqlite3_open_v2(qPrintable(DataDb().Path()), &other, SQLITE_OPEN_READWRITE, nullptr);
    char* error = nullptr;
    // This connection has no busy timeout, so a lock held elsewhere fails the test at once instead
    // of waiting.
    EXPECT_EQ(sqlite3_exec(other, sql.toUtf8(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(other);
}

void OfficeTest::PickAccount(QWidget& window, const QString& name)
{
    // The answer is registered before the click that brings up the dialog.
    User.ExpectDialog("TableLookup", [name](QWidget& dialog) {
        Type(dialog, "fieldvalue", name);
        Click(dialog, "selectf");
    });
    Click(window, "Searchf");
}

qint64 OfficeTest::CountOf(const QString& table)
{
    return DatabaseOf(table).SelectValue("SELECT COUNT(*) FROM " + Bracketed(table), {}, Reach::AllRows).Integer();
}

void OfficeTest::SmashPageHolding(const QString& path, const QByteArray& text)
{
    constexpr qint64 PageBytes = 4096;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 at = file.readAll().indexOf(text);
    // Fails when the text is missing (-1) and spares the first page, which holds the SQLite header
    // without which the file would not open.
    ASSERT_GT(at, PageBytes) << text.constData();
    // Rounds down to the start of the page: a text at 10000 lies in page 2, so bytes 8192 to 12287
    // are overwritten.
    ASSERT_TRUE(file.seek(at / PageBytes * PageBytes));
    ASSERT_EQ(file.write(QByteArray(PageBytes, '\xee')), PageBytes);
}

void OfficeTest::SetNow(Moment moment)
{
    ReplaceClock([moment] { return moment; });
}

void OfficeTest::RunLoopsAgain()
{
    if (!std::exchange(m_loopsLeft, false))
        return;
    // Every loop begun after the end returns at once, until the application's own loop has run again.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    User.LeaveDialogsStanding(false);
}

shell::MainForm& OfficeTest::LogIn(const QString& userId)
{
    if (m_main)
        m_main->close();
    // The former window is closed but not yet destroyed here. `m_ended` is cleared last, so an end
    // noted during that closing does not count for the new login.
    RunLoopsAgain();
    m_main.reset();
    m_ended = false;

    Global.CurrentUserId = userId;
    Global.ApplicationName = ProductText;
    LoadStartPositionMode();
    m_main = std::make_unique<shell::MainForm>();
    m_main->resize(1366, 740);
    if (!LoginUser() || !m_main->Start())
        throw std::runtime_error("The login failed");
    m_main->activateWindow();
    // On a display the window manager activates the window a moment later; keys go nowhere until it has.
    (void)QTest::qWaitForWindowActive(m_main.get());
    Settle();
    return *m_main;
}

void OfficeTest::Menu(const QString& name)
{
    QAction& item = Find<QAction>(*m_main, name);
    if (!item.isEnabled())
        throw std::runtime_error(qPrintable(name + " is disabled"));
    item.trigger();
}

Window& OfficeTest::OpenAccountsCrossTable()
{
    Menu("mnuStatistics");
    Window& start = Child("Statistics");
    Click(start, "StatOption_0");
    Choose(start, "TableList", Customers::Table);
    Click(start, "ListCommand_0");
    Settle();
    Window& window = Child("CrossReference");
    Choose(window, "XAxis", "Customer Name");
    Choose(window, "YAxis", "Sales Representative");
    return window;
}

QString OfficeTest::Status() const
{
    return TextOf(*m_main, "Panel_1");
}

Window& OfficeTest::Child(const QString& name, const QString& tag) const
{
    for (Window* window : OpenWindows()) {
        // An empty tag accepts the first window of that name.
        if (window->objectName() == name && (tag.isEmpty() || TagOf(*window) == tag)) {
            Workspace::Current()->setActiveSubWindow(static_cast<QMdiSubWindow*>(&window->Frame()));
            return *window;
        }
    }
    throw std::runtime_error(qPrintable(name + ' ' + tag + " is not open"));
}

bool OfficeTest::IsOpen(const QString& name) const
{
    return std::ranges::any_of(OpenWindows(), [&](const Window* window) { return window->objectName() == name; });
}

}
