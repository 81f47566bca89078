#include "platform/system/FileWriter.h"
#include "support/FileSystem.h"

#include <QDir>
#include <QSaveFile>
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

constexpr uid_t Nobody = 65534;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// Every name below the folder, with the content of each file.
QStringList Tree(const QString& folder)
{
    QStringList tree;
    for (const QString& name : Entries(folder)) {
        const QFileInfo entry(folder + '/' + name);
        tree << name + (entry.isSymLink() ? " -> " + entry.symLinkTarget() : QString());
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& below : Tree(entry.filePath()))
                tree << name + '/' + below;
        } else if (entry.isFile()) {
            tree.last() += ": " + Contents(entry.filePath()) + QString(" %1").arg(int(entry.permissions()), 0, 16);
        }
    }
    return tree;
}

/// A folder of the user's. A test run by root plays an ordinary user, "nobody", whom permissions stop.
class FileWriting : public testing::Test {
protected:
    FileWriting()
    {
        QFile::setPermissions(m_top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther);
        NewHome("home");
    }

    void NewHome(const QString& name)
    {
        home = m_top.filePath(name);
        QDir().mkdir(home);
        Own(home);
    }

    void Own(const QString& path) const
    {
        if (root) {
            EXPECT_EQ(::lchown(QFile::encodeName(path), Nobody, Nobody), 0);
        }
    }
    QString Put(const QString& name, const QByteArray& content, bool ours = true) const
    {
        const QString path = home + '/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        if (ours) {
            Own(QFileInfo(path).path());
            Own(path);
        }
        return path;
    }
    QString Link(const QString& name, const QString& target) const
    {
        const QString path = home + '/' + name;
        EXPECT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(path)), 0);
        Own(path);
        return path;
    }

    /// Runs `work` as the user, who is so for every check of the system's.
    void AsTheUser(const std::function<void()>& work) const
    {
        if (root) {
            ASSERT_TRUE(::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0);
        }
        work();
        if (root) {
            ASSERT_TRUE(::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0);
        }
    }

    const bool root = ::geteuid() == 0;
    QTemporaryDir m_top;
    QString home;
};

}

// Each case writes "new" where a path points, as the user, and then looks at what is there.
TEST_F(FileWriting, WritesThroughLinksAndNeverOverAFileTheUserMayNotWrite)
{
    struct Case {
        const char* name;
        /// Makes the files as they are before the write and answers the path written.
        std::function<QString()> prepare;
        /// The file that then holds the new content, or none when the write is refused.
        const char* written;
        /// The file that keeps its old content when the write is refused.
        const char* kept = nullptr;
        bool asRootOnly = false;
    };
    const Case cases[] = {
        {"a file of the user's keeps its permissions",
         [&] {
             const QString path = Put("mine.pdf", "old");
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
             return path;
         },
         "mine.pdf"},
        {"a link is followed to the file it names",
         [&] {
             Put("archive/accounts.pdf", "old");
             return Link("latest.pdf", "archive/accounts.pdf");
         },
         "archive/accounts.pdf"},
        {"a link to a missing file makes the file it names",
         [&] {
             QDir(home).mkdir("later");
             Own(home + "/later");
             return Link("next.pdf", home + "/later/next.pdf");
         },
         "later/next.pdf"},
        {"a read-only file",
         [&] {
             const QString path = Put("read-only.pdf", "old");
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return path;
         },
         nullptr, "read-only.pdf"},
        {"a link to a read-only file",
         [&] {
             const QString path = Put("shut/report.pdf", "old");
             QFile::setPermissions(path, QFile::ReadOwner);
             return Link("report.pdf", "shut/report.pdf");
         },
         nullptr, "shut/report.pdf"},
        {"a new file in a read-only folder",
         [&] {
             Put("closed/other.txt", "old");
             QFile::setPermissions(home + "/closed", QFile::ReadOwner | QFile::ExeOwner);
             return home + "/closed/new.pdf";
         },
         nullptr},
        {"another user's file in the user's folder", [&] { return Put("theirs.pdf", "old", false); }, nullptr,
         "theirs.pdf", true},
    };

    // Qt's save file, which waits for the disk, is the reference: each case ends as it ends there.
    const auto asSaveFile = [](const QString& path) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("new") != 3 || !file.commit())
            throw FileError(FileError::Failed, path, file.errorString());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asRootOnly && !root)
            continue;
        QStringList ends;
        for (const bool reference : {false, true}) {
            NewHome(QString("%1 %2").arg(&c - cases).arg(reference ? "by the save file" : "by the writer"));
            const QString path = c.prepare();
            const bool existed = QFileInfo::exists(path);
            const auto permissions = QFileInfo(path).permissions();
            std::optional<FileError> refusal;
            AsTheUser([&] {
                try {
                    reference ? asSaveFile(path) : WriteFile(path, "new");
                } catch (const FileError& error) {
                    refusal = error;
                }
            });
            ends << Tree(home).join('\n') + (refusal ? "\nrefused" : "");
            if (reference)
                continue;
            if (c.written) {
                EXPECT_FALSE(refusal) << (refusal ? refusal->what() : "");
                EXPECT_EQ(Contents(home + '/' + c.written), "new");
                if (existed) {
                    EXPECT_EQ(QFileInfo(path).permissions(), permissions);
                }
                EXPECT_EQ(QFileInfo(path).isSymLink(), QString(c.written) != QFileInfo(path).fileName());
            } else {
                ASSERT_TRUE(refusal);
                EXPECT_EQ(refusal->Which(), FileError::NotWritable);
                EXPECT_EQ(refusal->Description(),
                          QString("File %1 is not writable.\nPlease choose a different file name.").arg(path));
            }
            if (c.kept) {
                EXPECT_EQ(Contents(home + '/' + c.kept), "old");
            }
            for (const QString& name : Tree(home))
                EXPECT_FALSE(name.section('/', -1).startsWith('.')) << qPrintable(name) << " was left";
        }
        EXPECT_EQ(ends[0].replace(" by the writer", " by the save file"), ends[1]);
    }
}

TEST_F(FileWriting, AFullDiskIsNamedAndTheFormerFileStays)
{
    const bool held = OnSmallDisk(home + "/disk", [&] {
        const QString path = Put("disk/accounts.pdf", "old");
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
        EXPECT_EQ(Entries(home + "/disk"), QStringList("accounts.pdf"));
    });
    EXPECT_TRUE(held) << "on the small disk";
}

// A writer killed in the middle leaves nothing; one killed as its file took its name leaves a hidden file, which the
// next write of the same file removes, unless its writer is still at work.
TEST_F(FileWriting, AKilledWriterLeavesNothingThatANextWriteKeeps)
{
    const QString path = Put("accounts.pdf", "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        FileWriter file(path);
        file.write(QByteArray(300'000, 'x'));
        (void)::write(ready[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char written = 0;
    ASSERT_EQ(::read(ready[0], &written, 1), 1);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(Entries(home), QStringList("accounts.pdf"));
    EXPECT_EQ(Contents(path), "old");

    Put(".accounts.pdf.0.part", "half");
    const QString working = Put(".accounts.pdf.1.part", "at work");
    const int held = ::open(QFile::encodeName(working), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    WriteFile(path, "new");
    EXPECT_EQ(Entries(home), QStringList({".accounts.pdf.1.part", "accounts.pdf"}));
    EXPECT_EQ(Contents(path), "new");
    ::close(held);
}

TEST_F(FileWriting, ANewFileTakesOnlyAFreeName)
{
    Put("00000001.msg", "taken");
    Link("00000002.msg", home + "/gone");
    FileWriter file(home + "/00000001.msg");
    file.write("new");
    EXPECT_FALSE(file.CommitAsNew("00000001.msg"));
    EXPECT_FALSE(file.CommitAsNew("00000002.msg")) << "a link that names no file still holds its name";
    EXPECT_TRUE(file.CommitAsNew("00000003.msg"));
    EXPECT_EQ(Contents(home + "/00000001.msg"), "taken");
    EXPECT_EQ(Contents(home + "/00000003.msg"), "new");
    EXPECT_EQ(Entries(home), QStringList({"00000001.msg", "00000002.msg", "00000003.msg"}));
}

}
