#include "platform/system/FileWriter.h"
#include "platform/system/Leftovers.h"
#include "support/FileSystem.h"
#include "support/FileTargets.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>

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

/// The files in `folders` and their contents, but for the writer's own unfinished files.
std::map<QString, QByteArray> Snapshot(const QStringList& folders)
{
    std::map<QString, QByteArray> files;
    for (const QString& folder : folders) {
        for (const QString& name : Entries(folder)) {
            if (!name.startsWith(".velmora-"))
                files[folder + '/' + name] = Contents(folder + '/' + name);
        }
    }
    return files;
}

/// The copies of the former content of the file `path` that the writer kept in `folder`.
QStringList CopiesOf(const QString& path, const QString& folder)
{
    QStringList copies;
    for (const QString& entry : Entries(folder)) {
        if (IsFormerContent(entry) && entry.startsWith(QFileInfo(path).completeBaseName()))
            copies << folder + '/' + entry;
    }
    return copies;
}

/// A folder that the user may enter, in which each test makes its own.
class FileWriting : public testing::Test {
protected:
    FileWriting()
    {
        ::chmod(QFile::encodeName(m_top.path()), 0755);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_top.filePath("data")));
    }
    ~FileWriting() override
    {
        UseUnnamedFiles(true);
        qunsetenv("XDG_DATA_HOME");
    }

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
    QStringList missing;
    for (const bool unnamed : {true, false}) {
        for (const bool byRoot : {false, true}) {
            if (byRoot && !root)
                continue;
            SCOPED_TRACE(QString("%1, %2")
                             .arg(byRoot ? "by root" : "by the user", unnamed ? "" : "without unnamed files")
                             .toStdString());
            const FileTargets targets(Folder(QString("%1 %2").arg(byRoot).arg(unnamed)), byRoot);
            missing = targets.Missing();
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
    if (!missing.isEmpty())
        GTEST_SKIP() << "Not on this machine: " << missing.join("; ").toStdString();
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

// However many writes a kill ends at whatever moment, the file is whole, old or new, or its former content is whole
// in one copy that the user can find; the next write of the file leaves nothing of the writer's own there, and every
// copy as it was: also where the file is written in place, or without unnamed files.
TEST_F(FileWriting, AKillAtAnyMomentLeavesAWholeFileOrItsFormerContentWholeInOneCopy)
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
        const QString kept = c.closedFolder ? KeptFolder(UsersDataHome()) : folder;
        UseUnnamedFiles(c.unnamed);
        int torn = 0;
        int copies = 0;
        for (quint32 seed = 1; seed <= 60; ++seed) {
            KillWhileWriting(
                [&] {
                    AsTheUser([&] {
                        for (int n = 0;; ++n)
                            WriteFile(path, contents[n % 2]);
                    });
                },
                seed);
            const QStringList left = CopiesOf(path, kept);
            for (const QString& copy : left)
                ASSERT_TRUE(whole(Contents(copy))) << "a copy of former content is torn, after kill " << seed;
            if (!whole(Contents(path))) {
                ++torn;
                ASSERT_EQ(left.size(), 1) << "after kill " << seed;
            }
            copies += left.size();
            auto expected = Snapshot({kept});
            AsTheUser([&] { WriteFile(path, contents[0]); });
            ASSERT_EQ(Contents(path), contents[0]);
            auto after = Snapshot({kept});
            for (const QString& written : {path, folder + "/copy.pdf"}) {
                after.erase(written);
                expected.erase(written);
            }
            ASSERT_EQ(after, expected) << "the next write changed another file, after kill " << seed;
            QStringList entries{"accounts.pdf", "other.txt"};
            if (c.secondName)
                entries << "copy.pdf";
            for (const QString& copy : left) {
                if (kept == folder)
                    entries << QFileInfo(copy).fileName();
            }
            entries.sort();
            ASSERT_EQ(Entries(folder), entries) << "after kill " << seed;
            for (const QString& copy : left)
                QFile::remove(copy);
            ASSERT_EQ(Entries(KeptFolder(UsersDataHome())), QStringList()) << "after kill " << seed;
        }
        if (!c.secondName && !c.closedFolder) {
            EXPECT_EQ(torn, 0) << "a replaced file was seen torn";
            EXPECT_EQ(copies, 0) << "a replaced file left a copy";
        }
        UseUnnamedFiles(true);
    }
}

// A write in place that is cut off half way through its first write into the file leaves the file's former content
// whole in one file that the user can find, beside the file or in a folder of the user's own. Whatever follows, no
// later write puts it back, removes it, or changes any file that it was not asked to write.
TEST_F(FileWriting, AWriteCutOffInPlaceKeepsTheFormerContentAndNeverPutsItBack)
{
    const QByteArray former(6 << 20, 'o');
    const QByteArray next(12 << 20, 'n');
    const auto save = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size());
    };
    struct Sequence {
        const char* name;
        /// What happens after the cut, given the file's folder and path.
        std::function<void(const QString&, const QString&)> then;
    };
    const Sequence sequences[] = {
        {"(a) nothing", [](const QString&, const QString&) {}},
        {"(b) the user's own save into the file",
         [&](const QString&, const QString& path) { AsTheUser([&] { save(path, "saved by the user"); }); }},
        {"(c) an editor's save by rename",
         [&](const QString& folder, const QString& path) {
             // An editor that may make a file in the folder; ext4 may well give its new file the number just freed.
             const mode_t mode = StatOf(folder).st_mode & 07777;
             ::chmod(QFile::encodeName(folder), 0755);
             AsTheUser([&] {
                 save(folder + "/.accounts.pdf.swp", "saved by an editor");
                 ASSERT_EQ(::rename(QFile::encodeName(folder + "/.accounts.pdf.swp"), QFile::encodeName(path)), 0);
             });
             ::chmod(QFile::encodeName(folder), mode);
         }},
        {"(d) the folder away and back",
         [&](const QString& folder, const QString& path) {
             ASSERT_EQ(::rename(QFile::encodeName(folder), QFile::encodeName(folder + " away")), 0);
             const QString elsewhere = Folder("elsewhere");
             AsTheUser([&] {
                 EXPECT_THROW(WriteFile(path, "while away"), FileError);
                 WriteFile(elsewhere + "/elsewhere.txt", "written while the folder was away");
             });
             ASSERT_EQ(::rename(QFile::encodeName(folder + " away"), QFile::encodeName(folder)), 0);
         }},
    };
    const QString takenFolder = QDir::tempPath() + "/velmora-" + QString::number(root ? Nobody : ::geteuid());
    for (const bool beside : {true, false}) {
        for (const Sequence& sequence : sequences) {
            for (const bool takenFirst : {false, true}) {
                // Another user can take the folder in /tmp first only from an ordinary user.
                if (takenFirst && (!root || beside))
                    continue;
                SCOPED_TRACE(QString("%1, %2%3")
                                 .arg(beside ? "beside the file" : "in the user's own folder", sequence.name,
                                      takenFirst ? ", (e) another user having made the folder in /tmp first" : "")
                                 .toStdString());
                const QString folder = Folder(QString("%1 %2 %3").arg(beside).arg(sequence.name).arg(takenFirst));
                const QString path = folder + "/accounts.pdf";
                const QString other = folder + "/other.txt";
                AsTheUser([&] {
                    WriteFile(path, former);
                    WriteFile(other, "another file of the folder");
                });
                // A file of two names in a folder that takes files, with an access list that lets its owning group
                // only read it, or a file in a folder that takes none.
                if (beside) {
                    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(folder + "/copy.pdf")), 0);
                    const QByteArray list = AccessList({{ACL_USER_OBJ, 6, ~0u},
                                                        {ACL_USER, 6, Colleague},
                                                        {ACL_GROUP_OBJ, 4, ~0u},
                                                        {ACL_MASK, 6, ~0u},
                                                        {ACL_OTHER, 0, ~0u}});
                    ASSERT_EQ(
                        ::lsetxattr(QFile::encodeName(path), "system.posix_acl_access", list.data(), list.size(), 0),
                        0);
                } else {
                    ASSERT_EQ(::chmod(QFile::encodeName(folder), 0555), 0);
                }
                if (takenFirst) {
                    QDir().mkpath(takenFolder);
                    ASSERT_EQ(::chown(QFile::encodeName(takenFolder), Colleague, Colleague), 0);
                    ::chmod(QFile::encodeName(takenFolder), 0700);
                }
                const QString kept = beside ? folder : KeptFolder(UsersDataHome());
                // Cut off once the new content has begun to go into the file, and before it is all there.
                bool cut = false;
                for (int attempt = 0; attempt < 20 && !cut; ++attempt) {
                    for (const QString& copy : CopiesOf(path, kept))
                        QFile::remove(copy);
                    std::fflush(nullptr);
                    const pid_t writer = ::fork();
                    if (writer == 0) {
                        AsTheUser([&] { WriteFile(path, next); });
                        ::_exit(0);
                    }
                    const int file = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
                    char first = 'o';
                    for (int look = 1; first == 'o'; ++look) {
                        ::pread(file, &first, 1, 0);
                        if (look % 4096 == 0 && ::waitpid(writer, nullptr, WNOHANG) != 0)
                            break;
                    }
                    ::kill(writer, SIGKILL);
                    ::waitpid(writer, nullptr, 0);
                    ::close(file);
                    const QByteArray left = Contents(path);
                    cut = left != former && left != next;
                    if (!cut)
                        AsTheUser([&] { WriteFile(path, former); });
                }
                ASSERT_TRUE(cut) << "no write was cut off half way";
                const QStringList copies = CopiesOf(path, kept);
                ASSERT_EQ(copies.size(), 1) << copies.join(", ").toStdString();
                EXPECT_TRUE(Contents(copies[0]) == former) << "the copy is not the former content, byte for byte";
                EXPECT_TRUE(QFileInfo(copies[0]).fileName().startsWith("accounts")) << "the copy is not findable";
                if (beside) {
                    EXPECT_EQ(StatOf(copies[0]).st_mode & 0077, 0040u) << "the copy is open to more than the file";
                }

                sequence.then(folder, path);
                auto expected = Snapshot({folder, kept});
                // Further writes into the folder: of another file, of a new one where the folder takes one, and of
                // the file itself, which keeps a copy of its own only while it is written.
                AsTheUser([&] {
                    WriteFile(other, "written after the cut");
                    if (beside)
                        WriteFile(folder + "/new.txt", "new after the cut");
                });
                expected[other] = "written after the cut";
                if (beside)
                    expected[folder + "/new.txt"] = "new after the cut";
                EXPECT_EQ(Snapshot({folder, kept}), expected) << "a write changed a file it was not asked to write";
                // The file's second name is its own still, unless an editor's rename gave the name to a new file.
                const bool twoNames = StatOf(path).st_nlink == 2;
                AsTheUser([&] { WriteFile(path, "written again"); });
                expected[path] = "written again";
                if (twoNames)
                    expected[folder + "/copy.pdf"] = "written again";
                EXPECT_EQ(Snapshot({folder, kept}), expected);
                if (takenFirst)
                    QDir(takenFolder).removeRecursively();
                for (const QString& copy : copies)
                    QFile::remove(copy);
            }
        }
    }
}

// The user's own folder for former content is used only while it and the folders on its way are the user's alone: one
// that another user made first is refused in words that name it, and the file keeps its content.
TEST_F(FileWriting, AFolderForFormerContentThatIsNotTheUsersOwnIsRefusedByName)
{
    if (!root)
        GTEST_SKIP() << "Only root can play another user who makes the folder first";
    const QString folder = Folder("closed");
    const QString path = folder + "/accounts.pdf";
    AsTheUser([&] { WriteFile(path, "old"); });
    ASSERT_EQ(::chmod(QFile::encodeName(folder), 0555), 0);
    const QString kept = KeptFolder(UsersDataHome());
    AsTheUser([&] { QDir().mkpath(kept); });
    ASSERT_EQ(::chmod(QFile::encodeName(kept), 0700), 0);
    for (const QString& taken : {kept, QFileInfo(kept).path()}) {
        SCOPED_TRACE(taken.toStdString());
        ASSERT_EQ(::chown(QFile::encodeName(taken), Colleague, Colleague), 0);
        std::optional<QString> refusal;
        AsTheUser([&] {
            try {
                WriteFile(path, "new");
            } catch (const FileError& error) {
                refusal = error.Description();
            }
        });
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, "The file " + path + " cannot be written.\n\nThe folder " + kept +
                                ", where its former content would be kept meanwhile, is not the user's own.");
        EXPECT_EQ(Contents(path), "old");
        ASSERT_EQ(::chown(QFile::encodeName(taken), Nobody, Nobody), 0);
        AsTheUser([&] { WriteFile(path, "written"); });
        EXPECT_EQ(Contents(path), "written");
        EXPECT_EQ(Entries(kept), QStringList());
        AsTheUser([&] { WriteFile(path, "old"); });
    }
}

// What killed writers of a file left of its new content goes with the next write of that file, whatever its mode, and
// is found from the file's name alone. A part that a living writer holds stays, as do the parts of other files, the
// user's own files, and a copy of former content, untouched.
TEST_F(FileWriting, TheNextWriteOfAFileRemovesWhatKilledWritersOfItLeft)
{
    const QString folder = Folder("leftovers");
    const auto put = [&](const QString& path, mode_t mode) {
        const int fd = ::open(QFile::encodeName(path), O_CREAT | O_WRONLY | O_CLOEXEC, mode);
        EXPECT_EQ(::write(fd, "left", 4), 4);
        ::close(fd);
        ::chmod(QFile::encodeName(path), mode);
        if (root) {
            EXPECT_EQ(::chown(QFile::encodeName(path), Nobody, Nobody), 0);
        }
        return path;
    };
    const QString report = folder + "/report.pdf";
    put(PartName(report, 0), 0600);
    put(PartName(report, 1), 0200);
    put(PartName(report, 5), 0400);
    const QString held = put(PartName(report, 2), 0600);
    const QString others = put(PartName(folder + "/other.pdf", 0), 0600);
    const QString copy = put(folder + "/report (former content).pdf", 0600);
    put(folder + "/.report.pdf.0.part", 0600);
    put(folder + "/.velmora-short.part", 0600);
    const int holder = ::open(QFile::encodeName(held), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    for (const bool unnamed : {true, false}) {
        UseUnnamedFiles(unnamed);
        AsTheUser([&] { WriteFile(report, "new"); });
    }
    QStringList left{".report.pdf.0.part",         ".velmora-short.part",         QFileInfo(held).fileName(),
                     QFileInfo(others).fileName(), "report (former content).pdf", "report.pdf"};
    left.sort();
    EXPECT_EQ(Entries(folder), left);
    EXPECT_EQ(Contents(copy), "left");
    EXPECT_EQ(Contents(report), "new");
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
