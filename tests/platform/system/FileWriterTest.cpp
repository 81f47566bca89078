#include "platform/system/FileWriter.h"
#include "support/FileSystem.h"
#include "support/FileTargets.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vm {
namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// A folder that the user may enter, in which each test makes its own.
class FileWriting : public testing::Test {
protected:
    FileWriting() { ::chmod(QFile::encodeName(m_top.path()), 0755); }
    ~FileWriting() override { UseUnnamedFiles(true); }

    QString Folder(const QString& name) const
    {
        const QString folder = m_top.filePath(name);
        QDir().mkpath(folder);
        if (root) {
            EXPECT_EQ(::chown(QFile::encodeName(folder), Nobody, Nobody), 0);
        }
        return folder;
    }

    const bool root = ::geteuid() == 0;
    QTemporaryDir m_top;
};

/// Runs `write` in a child that is killed at a moment of its own, `seed` choosing each; `write` never returns.
void KillWhileWriting(const std::function<void()>& write, quint32 seed)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        write();
        ::_exit(0);
    }
    ::usleep(QRandomGenerator(seed).bounded(20'000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
}

}

// Each kind of target, written by root and by the user, as a file system with unnamed files and without them.
TEST_F(FileWriting, TreatsEveryKindOfTargetAsACarefulEditorDoes)
{
    for (const bool unnamed : {true, false}) {
        for (const bool byRoot : {false, true}) {
            if (byRoot && !root)
                continue;
            SCOPED_TRACE(QString("%1, %2")
                             .arg(byRoot ? "by root" : "by the user", unnamed ? "" : "without unnamed files")
                             .toStdString());
            const FileTargets targets(Folder(QString("%1 %2").arg(byRoot).arg(unnamed)), byRoot);
            UseUnnamedFiles(unnamed);
            for (const auto& target : targets.All()) {
                const QByteArray content = "new content of " + target.name.toUtf8();
                std::optional<QString> refusal;
                const auto write = [&] {
                    try {
                        WriteFile(target.path, content);
                    } catch (const FileError& error) {
                        refusal = error.Description();
                    }
                };
                byRoot ? write() : AsTheUser(write);
                FileTargets::Check(
                    target, [&](const QByteArray& written) { EXPECT_EQ(written, content); }, refusal);
            }
        }
    }
}

TEST_F(FileWriting, AFullDiskIsNamedAndTheFormerFileStays)
{
    const QString folder = m_top.filePath("disk");
    const bool held = OnSmallDisk(folder, [&] {
        QFile plain(folder + "/accounts.pdf");
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("old") == 3);
        plain.close();
        ASSERT_EQ(::link(QFile::encodeName(folder + "/accounts.pdf"), QFile::encodeName(folder + "/copy.pdf")), 0);
        // The file with two names is written in place, a copy of its old content beside it.
        for (const char* name : {"accounts.pdf", "copy.pdf"}) {
            const QString path = folder + '/' + QString(name);
            try {
                FileWriter file(path);
                for (int block = 0; block < 64; ++block)
                    file.write(QByteArray(4096, 'x'));
                file.Commit();
                ADD_FAILURE() << "a full disk took the file";
            } catch (const FileError& error) {
                EXPECT_EQ(error.Which(), FileError::Failed);
                EXPECT_EQ(error.Description(), "The file " + path + " cannot be written.\n\nNo space left on device");
            }
            EXPECT_EQ(Contents(path), "old");
            EXPECT_EQ(Entries(folder), QStringList({"accounts.pdf", "copy.pdf"}));
        }
    });
    EXPECT_TRUE(held) << "on the small disk";
}

// However many writes a kill ends at whatever moment, the file is whole, old or new, and the next write into its
// folder leaves nothing else there: also where the file is written in place, or without unnamed files.
TEST_F(FileWriting, AKillAtAnyMomentLeavesAWholeFileAndNothingElse)
{
    const QByteArray contents[] = {QByteArray(300'000, 'a'), QByteArray(200'000, 'b')};
    const auto whole = [&](const QByteArray& content) {
        return content == contents[0] || content == contents[1] || content == "old";
    };
    struct Case {
        const char* name;
        bool secondName = false;
        bool unnamed = true;
        bool closedFolder = false;
    };
    for (const Case& c :
         {Case{"a plain file"}, Case{"a file with two names", true}, Case{"without unnamed files", false, false},
          Case{"in a folder that takes no file", false, true, true}}) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name);
        const QString path = folder + "/accounts.pdf";
        const QString other = folder + "/other.txt";
        AsTheUser([&] {
            WriteFile(path, "old");
            WriteFile(other, "another file of the folder");
        });
        if (c.secondName) {
            ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(folder + "/copy.pdf")), 0);
        }
        if (c.closedFolder) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder), 0555), 0);
        }
        UseUnnamedFiles(c.unnamed);
        int torn = 0;
        for (quint32 seed = 1; seed <= 60; ++seed) {
            KillWhileWriting(
                [&] {
                    AsTheUser([&] {
                        for (int n = 0;; ++n)
                            WriteFile(path, contents[n % 2]);
                    });
                },
                seed);
            torn += whole(Contents(path)) ? 0 : 1;
            AsTheUser([&] { WriteFile(other, "another file of the folder"); });
            ASSERT_TRUE(whole(Contents(path))) << "after kill " << seed;
            QStringList expected{"accounts.pdf", "other.txt"};
            if (c.secondName)
                expected.insert(1, "copy.pdf");
            ASSERT_EQ(Entries(folder), expected) << "after kill " << seed;
            AsTheUser([&] { ASSERT_EQ(WritersFiles(SpareFolder()), QStringList()) << "after kill " << seed; });
        }
        if (!c.secondName && !c.closedFolder) {
            EXPECT_EQ(torn, 0) << "a replaced file was seen torn";
        }
        UseUnnamedFiles(true);
    }
}

// A leftover of a killed writer goes with the next write of any file into its folder, whatever its mode; one that a
// living writer holds stays, as does every file of the user's own.
TEST_F(FileWriting, AWriteIntoAFolderRemovesTheLeftoversOfKilledWriters)
{
    const QString folder = Folder("leftovers");
    const auto put = [&](const QString& name, mode_t mode) {
        const QString path = folder + '/' + name;
        const int fd = ::open(QFile::encodeName(path), O_CREAT | O_WRONLY | O_CLOEXEC, mode);
        EXPECT_EQ(::write(fd, "left", 4), 4);
        ::close(fd);
        ::chmod(QFile::encodeName(path), mode);
        if (root) {
            EXPECT_EQ(::chown(QFile::encodeName(path), Nobody, Nobody), 0);
        }
        return path;
    };
    put(".velmora-0123456789ab.part", 0600);
    put(".velmora-abcdefghijkl.part", 0200);
    put(".velmora-mnopqrstuvwx.part", 0400);
    const QString held = put(".velmora-zzzzzzzzzzzz.part", 0600);
    put(".report.pdf.0.part", 0600);
    put(".velmora-short.part", 0600);
    // A copy of old content that a killed writer of the user's kept is put back into its file; one that another user
    // made is left alone, since it could name any file.
    const auto copyOfOld = [&](const QString& name, const QString& of, bool ours) {
        const struct stat file = StatOf(of);
        const QByteArray head =
            "velmora: the former content of a file written in place\n" + QByteArray::number(quint64(file.st_dev)) +
            ' ' + QByteArray::number(quint64(file.st_ino)) + '\n' + QFile::encodeName(of).toPercentEncoding("/") + '\n';
        const QString path = put(name, 0600);
        QFile copy(path);
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(head + "old") > 0);
        copy.close();
        if (root && !ours) {
            EXPECT_EQ(::chown(QFile::encodeName(path), 0, 0), 0);
            EXPECT_EQ(::chmod(QFile::encodeName(path), 0644), 0);
        }
    };
    const QString torn = put("torn.txt", 0644);
    const QString mine = put("mine.txt", 0644);
    copyOfOld(".velmora-000000000000.old", torn, true);
    if (root)
        copyOfOld(".velmora-111111111111.old", mine, false);
    const int holder = ::open(QFile::encodeName(held), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    AsTheUser([&] { WriteFile(folder + "/report.pdf", "new"); });
    QStringList left{".report.pdf.0.part", ".velmora-short.part", ".velmora-zzzzzzzzzzzz.part",
                     "mine.txt",           "report.pdf",          "torn.txt"};
    if (root)
        left.insert(1, ".velmora-111111111111.old");
    EXPECT_EQ(Entries(folder), left);
    EXPECT_EQ(Contents(torn), "old");
    EXPECT_EQ(Contents(mine), "left");
    ::close(holder);
}

// Without unnamed files, the part files of eight writers of one file never meet: none fails, and the file is always
// one writer's whole content.
TEST_F(FileWriting, ManyWritersOfOneFileWithoutUnnamedFilesNeverFail)
{
    const QString folder = Folder("race");
    const QString path = folder + "/shared.csv";
    UseUnnamedFiles(false);
    std::vector<pid_t> writers;
    for (int w = 0; w < 8; ++w) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            int failures = 0;
            const QByteArray mine = QByteArray(2'000 + w, char('a' + w));
            for (int n = 0; n < 3000; ++n) {
                try {
                    WriteFile(path, mine);
                } catch (const FileError& error) {
                    if (++failures == 1)
                        std::fprintf(stderr, "%s\n", error.what());
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(writer);
    }
    int failed = 0;
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    EXPECT_EQ(failed, 0) << "writers that failed";
    const QByteArray last = Contents(path);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last, QByteArray(last.size(), last[0]));
    EXPECT_EQ(last.size(), 2'000 + (last[0] - 'a'));
    EXPECT_EQ(Entries(folder), QStringList("shared.csv"));
}

TEST_F(FileWriting, ANewFileTakesOnlyAFreeName)
{
    const QString home = Folder("new");
    WriteFile(home + "/00000001.msg", "taken");
    ASSERT_EQ(::symlink(QFile::encodeName(home + "/gone"), QFile::encodeName(home + "/00000002.msg")), 0);
    for (const bool unnamed : {true, false}) {
        UseUnnamedFiles(unnamed);
        const QString free = unnamed ? "00000003.msg" : "00000004.msg";
        FileWriter file(FileWriter::NewFileIn{home});
        file.write("new");
        EXPECT_FALSE(file.CommitAsNew("00000001.msg"));
        EXPECT_FALSE(file.CommitAsNew("00000002.msg")) << "a link that names no file still holds its name";
        EXPECT_TRUE(file.CommitAsNew(free));
        EXPECT_EQ(Contents(home + "/00000001.msg"), "taken");
        EXPECT_EQ(Contents(home + '/' + free), "new");
    }
    EXPECT_EQ(Entries(home), QStringList({"00000001.msg", "00000002.msg", "00000003.msg", "00000004.msg"}));
}

}
