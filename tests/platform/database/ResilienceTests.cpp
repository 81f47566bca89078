/*
 * Puts the database under stress from real processes: many writers at once, writers killed midway,
 * a full disk and missing permissions. Workstation forks a child that opens its own Database,
 * since an SQLite connection must not be carried across a fork, and hands back the result as an
 * exit code. The parent waits for that answer, then checks through its own connection what the
 * child left in the file.
 */
#include "Shop.h"

#include <QRandomGenerator>

#include <csignal>
#include <filesystem>
#include <list>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vm::tests {
namespace {

using namespace std::chrono_literals;

/// Another process, which runs `work` and ends with its answer.
class Workstation {
public:
    // Differs from the codes 0, 1 and 2 that the work functions return. An answer has to fit an
    // exit status, 0 to 255.
    static constexpr int Threw = 99;

    explicit Workstation(const std::function<int()>& work) : m_process(fork())
    {
        if (m_process != 0)
            return;
        try {
            // The child must not return into the test. _exit also skips destructors and exit
            // handlers, so the child does not clean up objects it shares with the parent, such as
            // the temporary folder.
            _exit(work());
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
            _exit(Threw);
        }
    }
    ~Workstation() { Kill(); }
    // A copy would kill and wait for the same process twice. This is why the tests hold
    // workstations in a std::list, which does not move its elements.
    Q_DISABLE_COPY_MOVE(Workstation)

    bool IsRunning() { return !Ended(WNOHANG); }
    /// Waits for the end; -1 when a signal brought it.
    int Answer() { return Ended(0) && WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : -1; }

    void Kill()
    {
        // The process id must be positive, as kill(-1) would signal every process it may reach. An
        // ended child is not signalled, since its id may have been given to another process.
        if (m_process > 0 && IsRunning())
            kill(m_process, SIGKILL);
        Ended(0);
    }

private:
    bool Ended(int options)
    {
        // With WNOHANG, waitpid returns 0 while the child runs. An ended child can be waited for
        // only once, so its status is kept and later calls answer from it.
        if (int status = 0; !m_status && waitpid(m_process, &status, options) != 0)
            m_status = status;
        return m_status.has_value();
    }

    pid_t m_process;
    std::optional<int> m_status;
};

class Resilience : public Shop {
protected:
    static qint64 LogCount(const Database& database)
    {
        return database.SelectValue("SELECT COUNT(*) FROM Log").Integer();
    }
};

TEST_F(Resilience, TwentyWorkstationsTakeDistinctNumbersWhileAListIsScrolled)
{
    FillLog(5000);
    db.Insert("Orders", {{1, "counter"}, {2, 0}, {3, 0}});
    const auto saveFifty = [this] {
        Database own = Database::Open(path);
        for (int saved = 0; saved < 50; ++saved) {
            // Reading and raising the counter in one transaction keeps two workstations from
            // taking the same number. A number taken twice would clash with the key of Orders, and
            // the child would answer Threw.
            own.Transact([&] {
                const qint64 number = (*own.Find("Orders", {"counter", 0}))[3].Integer() + 1;
                own.Update("Orders", {"counter", 0}, {{3, number}});
                own.Insert("Orders", {{1, "numbered"}, {2, number}});
            });
        }
        return 0;
    };
    std::list<Workstation> workstations;
    for (int count = 0; count < 20; ++count)
        workstations.emplace_back(saveFifty);

    const RecordSet list = db.Select("Log");
    // Scrolls in steps of 70 and wraps round, from 4970 to 40, until the last writer has ended.
    for (int row = 0; std::ranges::any_of(workstations, &Workstation::IsRunning); row = (row + 70) % 5000) {
        ASSERT_EQ((*list.At(row))[1].Integer(), row + 1);
        std::this_thread::sleep_for(1ms);
    }
    for (Workstation& workstation : workstations)
        EXPECT_EQ(workstation.Answer(), 0);
    // Twenty times fifty numbers, the highest being 1000, so none was skipped.
    EXPECT_EQ(Rows("SELECT COUNT(*), MAX(Line) FROM Orders WHERE [Client Name] = 'numbered'"), "1000,1000");
}

TEST_F(Resilience, AKilledWriterLeavesEachTransactionWholeInBothFiles)
{
    Database second = Database::Create(folder.filePath("Second.mdb"));
    second.CreateTable(db.Table("Log"));
    const auto writeForever = [&]() -> int {
        // Only durable files commit as one.
        Database::SetDurable(true);
        Database first = Database::Open(path);
        Database other = Database::Open(second.Path());
        for (;;) {
            first.TransactWith(other, [&] {
                for (int row = 0; row < 10; ++row) {
                    first.Insert("Log", {{2, QString(900, 'x')}});
                    other.Insert("Log", {{2, QString(900, 'y')}});
                }
            });
        }
    };

    // The fixed seed repeats the same delays in each run. Their bound grows from 2 ms in round 0
    // to 60 ms in round 29, so kills fall at different points of the work.
    QRandomGenerator random(1);
    // Goes on past 30 rounds until something was committed, as the checks below would also hold
    // for two empty tables.
    for (int round = 0; round < 30 || LogCount(db) == 0; ++round) {
        Workstation writer(writeForever);
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(2000 * (round + 1))));
        writer.Kill();
        // Proves that the signal ended the writer; one that failed by itself would answer Threw.
        ASSERT_EQ(writer.Answer(), -1);
        ASSERT_EQ(LogCount(db) % 10, 0);
        ASSERT_EQ(LogCount(second), LogCount(db));
    }
}

TEST_F(Resilience, AFullDiskIsReportedAndLeavesNoPartOfTheTransaction)
{
    const auto limitFiles = [this] {
        const rlim_t room = QFileInfo(path).size() + 20'000;
        const rlimit limit{room, room};
        // Ignoring the signal makes a write beyond the limit fail with an error instead of ending
        // the process. The limit applies to the child alone and goes with it.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // The small write fails as it commits; the large one midway, and its failure is swallowed.
    for (const int megabytes : {1, 20}) {
        Workstation writer([&] {
            limitFiles();
            Database own = Database::Open(path);
            int first = 0;
            // Even when the error of the inner insert is swallowed, the transaction as a whole has
            // to fail, so last must not be 0 in either round.
            const int last = ErrorOf([&] {
                own.Transact([&] {
                    own.Insert("Log", {{2, "before"}});
                    first = ErrorOf([&] { own.Insert("Log", {{2, QString(megabytes << 20, 'x')}}); });
                    own.Insert("Log", {{2, "after"}});
                });
            });
            // The same connection must still be able to write once the failed transaction is
            // undone.
            own.Insert("Log", {{2, "fits"}});
            return last != 0 && (first != 0 ? first : last) == DatabaseError::DiskFull ? 0 : 1;
        });
        EXPECT_EQ(writer.Answer(), 0) << megabytes;
    }
    EXPECT_EQ(Rows("SELECT Note FROM Log"), "fits|fits");
}

TEST_F(Resilience, AReadOnlyFileOrFolderIsReadButRefusesWrites)
{
    const auto readAndWrite = [this] {
        constexpr uid_t nobody = 65'534;
        // Root is not bound by file permissions, so the child gives up that identity first.
        if (geteuid() == 0 && seteuid(nobody) != 0)
            return 2;
        Database own = Database::Open(path);
        const int error = ErrorOf([&] { own.Transact([&] { own.Insert("Log", {}); }); });
        return error == DatabaseError::ReadOnly && own.Find("Clients", {"ash"}) ? 0 : 1;
    };
    using Mode = std::filesystem::perms;
    // First the file is read-only, then only its folder, where SQLite cannot create a journal.
    for (const auto& [fileMode, folderMode] : {std::pair{0444, 0777}, {0666, 0555}}) {
        std::filesystem::permissions(path.toStdString(), Mode(fileMode));
        std::filesystem::permissions(folder.path().toStdString(), Mode(folderMode));
        EXPECT_EQ(Workstation(readAndWrite).Answer(), 0) << std::oct << fileMode;
    }
    // Gives the folder back its write permission, without which its files could not be removed.
    std::filesystem::permissions(folder.path().toStdString(), Mode::owner_all);
    EXPECT_EQ(LogCount(db), 0);
}

}
}
