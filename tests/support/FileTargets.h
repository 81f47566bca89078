#pragma once

#include "support/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <grp.h>
#include <linux/filter.h>
#include <linux/posix_acl.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <sys/xattr.h>

namespace vm::inline support {

/// The ordinary user whom a test run by root plays, a member of the team; and a colleague in the same team.
constexpr uid_t Nobody = 65534;
constexpr uid_t Colleague = 4242;
constexpr gid_t Team = 4242;

inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

inline struct stat StatOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path), &status);
    return status;
}

/// Whether `name` is one that the writer gives a file's former content, which it keeps while it writes into the file.
inline bool IsFormerContent(const QString& name)
{
    return name.contains(" (former content");
}

/// Every name below `folder` that this program's writer makes for itself: its unfinished files and the copies of
/// former content that it keeps while it writes a file in place.
inline QStringList WritersFiles(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName().startsWith(".velmora-") || IsFormerContent(entry.fileName()))
            found << entry.filePath();
        else if (entry.isDir() && !entry.isSymLink())
            found << WritersFiles(entry.filePath());
    }
    return found;
}

/// The data folder of the ordinary user whom `AsTheUser` plays: a home of their own, made for the test run. For a test
/// that is not run by root, the user's own.
inline QString UsersDataHome()
{
    if (::geteuid() != 0)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    static const QTemporaryDir home = [] {
        QTemporaryDir made;
        EXPECT_EQ(::chown(QFile::encodeName(made.path()), Nobody, Nobody), 0);
        ::chmod(QFile::encodeName(made.path()), 0700);
        return made;
    }();
    return home.path();
}

/// Where the writer keeps the former content of a file whose folder takes no file, for the user of the data folder
/// `dataHome`.
inline QString
KeptFolder(const QString& dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
{
    return dataHome + "/Velmora/Former content";
}

/// Runs `work` as the ordinary user, in the team and with a home of their own, when root runs the test; else as the
/// test's own user.
inline void AsTheUser(const std::function<void()>& work)
{
    if (::geteuid() != 0) {
        work();
        return;
    }
    const QByteArray formerHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(UsersDataHome()));
    const gid_t team = Team;
    ASSERT_TRUE(::setgroups(1, &team) == 0 && ::setresgid(Nobody, Nobody, 0) == 0 &&
                ::setresuid(Nobody, Nobody, 0) == 0);
    work();
    ASSERT_TRUE(::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0 && ::setgroups(0, nullptr) == 0);
    qputenv("XDG_DATA_HOME", formerHome);
}

/// The access list of a file as the system stores it: entries of a tag, the rights and an id.
inline QByteArray AccessList(std::initializer_list<std::array<unsigned, 3>> entries)
{
    QByteArray list;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list.append(char((value >> (8 * i)) & 0xff));
    };
    put(2, 4);
    for (const auto& [tag, rights, id] : entries) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    }
    return list;
}

inline QByteArray Attribute(const QString& path, const char* name)
{
    char value[4096];
    const ssize_t size = ::lgetxattr(QFile::encodeName(path), name, value, sizeof value);
    return size < 0 ? QByteArray("(none)") : QByteArray(value, size);
}

/// A FAT file system on an image of its own, mounted through FUSE for the whole test run as a USB stick is, open to
/// every user. `Why` tells why there is none where the machine allows none.
class FatStick {
public:
    static FatStick& Mounted()
    {
        static FatStick stick;
        return stick;
    }
    const QString& Folder() const { return m_folder; }
    const QString& Why() const { return m_why; }
    FatStick(const FatStick&) = delete;
    FatStick& operator=(const FatStick&) = delete;

private:
    FatStick()
    {
        const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fuse < 0) {
            m_why = QString("no FAT file system: /dev/fuse cannot be opened here (%1)").arg(std::strerror(errno));
            return;
        }
        ::close(fuse);
        const QString image = m_place.filePath("stick.img");
        const QString folder = m_place.filePath("stick");
        QDir().mkpath(folder);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(40 << 20)) {
            m_why = "no FAT file system: no room for its image";
            return;
        }
        file.close();
        const auto run = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(program, arguments);
            return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
        };
        QStringList options{"-o", "rw+"};
        if (::geteuid() == 0)
            options[1] += ",allow_other";
        struct statfs mounted {};
        if (!run("mkfs.vfat", {"-F", "32", image}) || !run("fusefat", options + QStringList{image, folder}) ||
            ::statfs(QFile::encodeName(folder), &mounted) != 0 || mounted.f_type != 0x65735546) {
            m_why = "no FAT file system: mkfs.vfat and fusefat (of scripts/packages.txt) could not make and mount one";
            return;
        }
        m_folder = folder;
    }
    ~FatStick()
    {
        if (!m_folder.isEmpty())
            QProcess::execute("fusermount", {"-u", "-z", m_folder});
    }

    QTemporaryDir m_place;
    QString m_folder;
    QString m_why;
};

/// The mode that a share which keeps no modes of its own refuses to set: from the first call on, every change of a
/// file's mode to it by this thread fails with "Operation not permitted", as on such a share.
constexpr mode_t RefusedMode = 0606;
inline bool RefuseTheModeAsAShareDoes()
{
    static const bool installed = [] {
        const auto argument = [](unsigned n) {
            return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, __u32(offsetof(seccomp_data, args) + 8 * n));
        };
        // fchmod carries the mode as its second argument, fchmodat and fchmodat2 as their third.
        constexpr unsigned Fchmodat2 = 452;
        sock_filter program[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Fchmodat2, 2, 5),
            argument(1),
            BPF_STMT(BPF_JMP | BPF_JA, 1),
            argument(2),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, RefusedMode, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog filter{.len = sizeof program / sizeof program[0], .filter = program};
        return (::geteuid() == 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0) &&
               ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
    }();
    return installed;
}

/// Reads a pipe, from a thread of its own, until the writer that came has gone and `Read` is called.
class PipeReader {
public:
    explicit PipeReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), m_thread([this] {
              char buffer[65536];
              for (;;) {
                  const ssize_t read = ::read(m_fd, buffer, sizeof buffer);
                  if (read > 0)
                      m_read.append(buffer, read);
                  else if (read == 0 && m_done)
                      return;
                  else
                      ::usleep(500);
              }
          })
    {
    }
    ~PipeReader()
    {
        Read();
        ::close(m_fd);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    QByteArray Read()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_read;
    }

private:
    int m_fd;
    std::atomic<bool> m_done = false;
    QByteArray m_read;
    std::thread m_thread;
};

/// Every kind of file that a user can name for a file to be written, each made in a folder of its own below `top`
/// and each with what a careful editor makes of a write into it. The user is the one `AsTheUser` plays, or root.
class FileTargets {
public:
    struct Target {
        QString name;
        /// The path that the user names.
        QString path;
        /// The file that then holds the new content, or none when the write is refused.
        QString written;
        /// A file that keeps its old content.
        QString kept;
        /// Words that the refusal holds.
        QString refusal;
        /// Further checks once the content has been written, with the check of what was written.
        std::function<void(const std::function<void(const QByteArray&)>&)> check;
    };
    /// Expects that the bytes are the content written.
    using Expectation = std::function<void(const QByteArray&)>;

    FileTargets(const QString& top, bool byRoot) : m_top(top), m_byRoot(byRoot)
    {
        const bool root = ::geteuid() == 0;
        const auto plain = [&](const QString& name, const QByteArray& content = "old") {
            const QString path = m_home + '/' + name;
            Folders(QFileInfo(path).path());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
            Own(path);
            return path;
        };
        const auto link = [&](const QString& name, const QString& target) {
            const QString path = m_home + '/' + name;
            Folders(QFileInfo(path).path());
            EXPECT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(path)), 0);
            return path;
        };
        // Whether the file must stay the same file, or may be replaced by one of the same owner, group and mode.
        const auto keepsItsFile = [](const QString& path, bool same = true) {
            return [path, same, before = StatOf(path)](const Expectation&) {
                const struct stat after = StatOf(path);
                if (same) {
                    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
                }
                EXPECT_EQ(after.st_uid, before.st_uid);
                EXPECT_EQ(after.st_gid, before.st_gid);
                EXPECT_EQ(after.st_mode, before.st_mode);
            };
        };
        const QString refused = "File %1 is not writable.\nPlease choose a different file name.";

        Home("plain");
        {
            const QString path = plain("mine.pdf");
            ::chmod(QFile::encodeName(path), 0640);
            m_targets.push_back({"a plain file keeps its mode", path, path, {}, {}, [path](const Expectation&) {
                                     EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
                                 }});
        }
        Home("relative link");
        m_targets.push_back({"a relative link is followed",
                             (plain("archive/a.pdf"), link("latest.pdf", "archive/a.pdf")), m_home + "/archive/a.pdf"});
        Home("absolute link");
        m_targets.push_back(
            {"an absolute link is followed", link("latest.pdf", plain("archive/a.pdf")), m_home + "/archive/a.pdf"});
        Home("chained links");
        plain("deep/archive/a.pdf");
        link("deep/step.pdf", "archive/a.pdf");
        m_targets.push_back(
            {"a chain of links is followed", link("latest.pdf", "deep/step.pdf"), m_home + "/deep/archive/a.pdf"});
        Home("dangling link");
        QDir().mkpath(m_home + "/later");
        Own(m_home + "/later");
        m_targets.push_back({"a link to a missing file makes that file", link("next.pdf", "later/next.pdf"),
                             m_home + "/later/next.pdf"});
        Home("linked folder");
        plain("real/archive/a.pdf");
        link("real/docs/latest.pdf", "../archive/a.pdf");
        link("docs", "real/docs");
        m_targets.push_back({"a relative link in a linked folder is read from its real folder",
                             m_home + "/docs/latest.pdf", m_home + "/real/archive/a.pdf", plain("archive/a.pdf")});
        if (!m_byRoot) {
            Home("read-only file");
            const QString path = plain("read-only.pdf");
            ::chmod(QFile::encodeName(path), 0444);
            m_targets.push_back({"a read-only file is refused", path, {}, path, refused.arg(path)});
            Home("link to a read-only file");
            ::chmod(QFile::encodeName(plain("shut/report.pdf")), 0400);
            const QString linked = link("report.pdf", "shut/report.pdf");
            m_targets.push_back({"a link to a read-only file is refused",
                                 linked,
                                 {},
                                 m_home + "/shut/report.pdf",
                                 refused.arg(linked)});
            Home("read-only folder");
            plain("closed/other.txt");
            ::chmod(QFile::encodeName(m_home + "/closed"), 0555);
            m_targets.push_back({"a new file in a folder that takes none is refused for the folder",
                                 m_home + "/closed/new.pdf",
                                 {},
                                 m_home + "/closed/other.txt",
                                 "No file can be made in the folder " + m_home + "/closed."});
        }
        if (!m_byRoot || root) {
            Home("folder that takes no file");
            const QString path = plain("closed/kept.pdf");
            if (m_byRoot)
                m_keep.push_back(std::make_shared<UnwritableFile>(m_home + "/closed"));
            else
                ::chmod(QFile::encodeName(m_home + "/closed"), 0555);
            m_targets.push_back({"a writable file in a folder that takes no file is written in place",
                                 path,
                                 path,
                                 {},
                                 {},
                                 keepsItsFile(path)});
        }
        Home("pipe");
        {
            const QString path = m_home + "/pipe";
            EXPECT_EQ(::mkfifo(QFile::encodeName(path), 0666), 0);
            Own(path);
            auto reader = std::make_shared<PipeReader>(path);
            m_targets.push_back({"a pipe with a reader gets the content",
                                 path,
                                 {},
                                 {},
                                 {},
                                 [path, reader](const Expectation& isTheContent) {
                                     isTheContent(reader->Read());
                                     EXPECT_TRUE(S_ISFIFO(StatOf(path).st_mode)) << "the pipe was replaced";
                                 }});
            m_readers.push_back(reader);
            const QString unread = m_home + "/unread";
            EXPECT_EQ(::mkfifo(QFile::encodeName(unread), 0666), 0);
            Own(unread);
            m_targets.push_back({"a pipe that no program reads is refused",
                                 unread,
                                 {},
                                 {},
                                 "It is a pipe from which no program reads."});
        }
        Home("device");
        {
            // Root makes a null device of its own; others write the system's.
            const QString path = root ? m_home + "/null" : "/dev/null";
            if (root) {
                EXPECT_EQ(::mknod(QFile::encodeName(path), S_IFCHR | 0666, makedev(1, 3)), 0);
                ::chmod(QFile::encodeName(path), 0666);
            }
            m_targets.push_back(
                {"a device is written into and stays a device", path, {}, {}, {}, [path](const Expectation&) {
                     const struct stat device = StatOf(path);
                     EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device was replaced";
                     EXPECT_EQ(device.st_rdev, makedev(1, 3));
                 }});
        }
        Home("socket");
        {
            const QString path = m_home + "/socket";
            m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
            std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
            EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path.size();
            Own(path);
            m_targets.push_back({"a socket is refused by name", path, {}, {}, "It is a socket", [path](const auto&) {
                                     EXPECT_TRUE(S_ISSOCK(StatOf(path).st_mode));
                                 }});
        }
        Home("two names");
        {
            const QString path = plain("a.pdf");
            const QString other = m_home + "/b.pdf";
            EXPECT_EQ(::link(QFile::encodeName(path), QFile::encodeName(other)), 0);
            const auto same = keepsItsFile(path);
            m_targets.push_back({"a file with two names keeps both",
                                 path,
                                 path,
                                 {},
                                 {},
                                 [other, same](const Expectation& isTheContent) {
                                     same(isTheContent);
                                     isTheContent(Contents(other));
                                     EXPECT_EQ(StatOf(other).st_nlink, 2u);
                                 }});
        }
        if (root) {
            Home("another user's file");
            const QString path = plain("theirs.pdf");
            const uid_t other = m_byRoot ? Nobody : 0;
            EXPECT_EQ(::chown(QFile::encodeName(path), other, other), 0);
            ::chmod(QFile::encodeName(path), 0644);
            if (m_byRoot)
                m_targets.push_back(
                    {"another user's file keeps its owner", path, path, {}, {}, keepsItsFile(path, false)});
            else
                m_targets.push_back({"another user's file is refused", path, {}, path, refused.arg(path)});

            Home("team");
            const QString shared = m_home + "/shared";
            QDir().mkpath(shared);
            const QString theirs = plain("shared/theirs.pdf");
            for (const QString& made : {shared, theirs})
                EXPECT_EQ(::chown(QFile::encodeName(made), Colleague, Team), 0);
            ::chmod(QFile::encodeName(shared), 02775);
            ::chmod(QFile::encodeName(theirs), 0664);
            const auto same = keepsItsFile(theirs, !m_byRoot);
            m_targets.push_back({"a colleague's file in the team's folder keeps its owner, group and mode",
                                 theirs,
                                 theirs,
                                 {},
                                 {},
                                 same});
        }
        Home("long name");
        {
            const QString name = QString(251, 'n') + ".pdf";
            m_targets.push_back({"a new file of a name of 255 bytes", m_home + '/' + name, m_home + '/' + name});
            const QString again = plain(QString(251, 'o') + ".pdf");
            m_targets.push_back({"a file of a name of 255 bytes", again, again});
        }
        Home("access list");
        {
            const QString path = plain("shared.pdf");
            // The colleague may write it; the owning group, through the list's own entry for it, may only read it.
            const QByteArray list = AccessList({{ACL_USER_OBJ, 6, ~0u},
                                                {ACL_USER, 6, Colleague},
                                                {ACL_GROUP_OBJ, 4, ~0u},
                                                {ACL_MASK, 6, ~0u},
                                                {ACL_OTHER, 0, ~0u}});
            EXPECT_EQ(::lsetxattr(QFile::encodeName(path), "system.posix_acl_access", list.data(), list.size(), 0), 0)
                << std::strerror(errno);
            const auto same = keepsItsFile(path, false);
            m_targets.push_back({"a file with an access list keeps the list, and its group the rights of the list",
                                 path,
                                 path,
                                 {},
                                 {},
                                 [path, list, same](const Expectation& isTheContent) {
                                     same(isTheContent);
                                     EXPECT_EQ(Attribute(path, "system.posix_acl_access").toHex(), list.toHex());
                                 }});
        }
        Home("extended attributes");
        {
            const QString path = plain("from mail.pdf");
            EXPECT_EQ(::lsetxattr(QFile::encodeName(path), "user.origin", "mail", 4, 0), 0) << std::strerror(errno);
            const auto same = keepsItsFile(path, false);
            m_targets.push_back({"a file with extended attributes keeps them",
                                 path,
                                 path,
                                 {},
                                 {},
                                 [path, same](const Expectation& isTheContent) {
                                     same(isTheContent);
                                     EXPECT_EQ(Attribute(path, "user.origin"), "mail");
                                 }});
        }
        // The stick is the user's who mounted it, as a desktop mounts one for its user.
        if (const FatStick& stick = FatStick::Mounted(); stick.Folder().isEmpty()) {
            m_missing << stick.Why();
        } else if (m_byRoot || !root) {
            static int tables = 0;
            const QString folder = stick.Folder() + "/table " + QString::number(++tables);
            QDir().mkpath(folder);
            const QString path = folder + "/ACCOUNTS.PDF";
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
            file.close();
            m_targets.push_back({"a file on a FAT file system, which holds no modes, is written", path, path});
            m_targets.push_back({"a new file on a FAT file system", folder + "/new.pdf", folder + "/new.pdf"});
        }
        if (!RefuseTheModeAsAShareDoes()) {
            m_missing << "no share that refuses modes: a filter of system calls cannot be set here";
        } else {
            Home("share");
            const QString path = m_home + "/team.csv";
            const mode_t mask = ::umask(0);
            const int fd = ::open(QFile::encodeName(path), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, RefusedMode);
            ::umask(mask);
            EXPECT_EQ(::write(fd, "old", 3), 3);
            ::close(fd);
            Own(path);
            m_targets.push_back({"a file on a share that refuses to set modes is written, and keeps its mode",
                                 path,
                                 path,
                                 {},
                                 {},
                                 keepsItsFile(path, false)});
        }
    }
    ~FileTargets()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    FileTargets(const FileTargets&) = delete;
    FileTargets& operator=(const FileTargets&) = delete;

    const std::vector<Target>& All() const { return m_targets; }
    /// The kinds of target that this machine cannot make, and why.
    const QStringList& Missing() const { return m_missing; }

    /// Checks what a write into `target` made; `refusal` is the words of its refusal, if it was refused.
    static void Check(const Target& target, const Expectation& isTheContent, const std::optional<QString>& refusal)
    {
        SCOPED_TRACE(target.name.toStdString());
        if (target.refusal.isEmpty()) {
            EXPECT_FALSE(refusal) << refusal.value_or("").toStdString();
        } else {
            EXPECT_TRUE(refusal);
            EXPECT_THAT(refusal.value_or("").toStdString(), testing::HasSubstr(target.refusal.toStdString()));
        }
        if (!target.written.isEmpty())
            isTheContent(Contents(target.written));
        if (!target.kept.isEmpty()) {
            EXPECT_EQ(Contents(target.kept), "old");
        }
        if (target.check)
            target.check(isTheContent);
        const QString folder = QFileInfo(target.written.isEmpty() ? target.path : target.written).path();
        EXPECT_EQ(WritersFiles(folder), QStringList());
        EXPECT_EQ(WritersFiles(KeptFolder()), QStringList());
        EXPECT_EQ(WritersFiles(KeptFolder(UsersDataHome())), QStringList());
    }

private:
    void Home(const QString& name)
    {
        m_home = m_top + '/' + name;
        QDir().mkpath(m_home);
        Own(m_home);
    }
    /// Makes the folders of the user's down to `folder`.
    void Folders(const QString& folder) const
    {
        if (folder.size() <= m_home.size() || QFileInfo::exists(folder))
            return;
        Folders(QFileInfo(folder).path());
        QDir().mkdir(folder);
        Own(folder);
    }
    void Own(const QString& path) const
    {
        if (::geteuid() == 0 && !m_byRoot) {
            EXPECT_EQ(::lchown(QFile::encodeName(path), Nobody, Nobody), 0);
        }
    }

    QString m_top;
    QString m_home;
    bool m_byRoot;
    std::vector<Target> m_targets;
    QStringList m_missing;
    std::vector<std::shared_ptr<PipeReader>> m_readers;
    std::vector<std::shared_ptr<UnwritableFile>> m_keep;
    int m_socket = -1;
};

}
