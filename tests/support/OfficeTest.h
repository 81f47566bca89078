#pragma once

#include "foundation/data/Global.h"
#include "foundation/data/Records.h"
#include "foundation/windows/Navigation.h"
#include "shell/MainForm.h"
#include "support/Driving.h"
#include "support/Script.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vm::test {

/// Another workstation in the midst of a write to the business database, which holds its lock for as long as this
/// lives; meanwhile this program waits only a moment before it reports the database busy.
class BusyElsewhere {
public:
    BusyElsewhere();
    ~BusyElsewhere();
    BusyElsewhere(const BusyElsewhere&) = delete;
    BusyElsewhere& operator=(const BusyElsewhere&) = delete;

private:
    void* m_other = nullptr;
};

/// A workstation with fresh settings and a new installation, whose databases are open. It has one user, "admin", with
/// every right and the password "secret". Nobody is logged in until `LogIn`.
class OfficeTest : public testing::Test {
protected:
    OfficeTest();
    ~OfficeTest() override;

    /// Adds a user without special rights, unless `more` gives some.
    static void AddUser(const QString& userId, FieldValues more = {});
    /// Stores an access level: 8 delete + 4 edit + 2 add + 1 view. It applies from the next login.
    static void Grant(const QString& userId, const QString& table, int level);
    /// Adds a row to a table of either database.
    static void Add(const QString& table, const FieldValues& values);
    /// The stored row, whoever owns it; throws when there is none.
    static Record Stored(const QString& table, const Key& key);
    static qint64 CountOf(const QString& table);
    /// Runs SQL on the business database as another program would, past every rule of ours.
    static void WriteAsAnotherProgram(const QString& sql);
    /// Stops the program's clock at that moment.
    static void SetNow(Moment moment);
    /// Overwrites with rubbish the page of the database file that holds `text`: damage inside a file that opens.
    static void SmashPageHolding(const QString& path, const QByteArray& text);

    /// Starts the main window for the user, ending the former login, if any.
    shell::MainForm& LogIn(const QString& userId = "admin");
    shell::MainForm& Main() { return *m_main; }
    /// Chooses the account in the window's pick dialog, as its locked account box asks.
    void PickAccount(QWidget& window, const QString& name);
    /// Chooses a menu item or toolbar button.
    void Menu(const QString& name);
    QString Status() const;

    /// The open child window of that name, brought forward as by a click on it. Lists are told apart by their table.
    Window& Child(const QString& name, const QString& tag = {}) const;
    Window& List(const QString& table) const { return Child("ListForm", table); }
    /// Opens a cross-table of the accounts by name and sales representative from the statistics start, not yet
    /// calculated.
    Window& OpenAccountsCrossTable();
    bool IsOpen(const QString& name) const;

    /// A folder for the test's own files.
    QString TemporaryFile(const QString& name) const { return m_home.filePath(name); }
    bool ProgramEnded() const { return m_ended; }
    /// From now on the end of the program leaves every event loop, a standing dialog's among them, as it does in the
    /// program, rather than only being noted; the next `LogIn` lets them run again.
    void EndAsTheProgramEnds() { m_endLeavesLoops = true; }

    Script User;

private:
    /// Lets event loops run again after the end of the program has left them.
    void RunLoopsAgain();

    QTemporaryDir m_home;
    std::unique_ptr<shell::MainForm> m_main;
    bool m_ended = false;
    bool m_endLeavesLoops = false;
    bool m_loopsLeft = false;
};

}
