#include "platform/system/Leftovers.h"

#include "platform/system/FileCalls.h"
#include "platform/system/FileWriter.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vm::inline system {
namespace {

/// The first line of a copy of a file's old content, followed by the file's device and inode and its path.
constexpr char BackupMark[] = "velmora: the former content of a file written in place\n";

/// The runs of writes that stand on this thread, and the folders that their writes have swept.
thread_local int standingRuns = 0;
thread_local QSet<QString> sweptInRun;

bool IsHiddenName(const char* name, bool& backup)
{
    if (std::strncmp(name, ".velmora-", 9) != 0)
        return false;
    static const QRegularExpression pattern(R"(^\.velmora-[0-9a-z]{12}\.(part|old)$)");
    const auto match = pattern.match(QLatin1StringView(name));
    backup = match.hasMatch() && match.captured(1) == "old";
    return match.hasMatch();
}

bool Inserted(QSet<QString>& set, const QString& value)
{
    const qsizetype before = set.size();
    set.insert(value);
    return set.size() != before;
}

}

QString HiddenName(const QString& folder, const char* suffix)
{
    static constexpr char Letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString name = folder + "/.velmora-";
    for (int i = 0; i < 12; ++i)
        name += QChar(Letters[QRandomGenerator::system()->bounded(36)]);
    return name + suffix;
}

QString SpareFolder(bool make)
{
    const QString folder = QDir::tempPath() + "/velmora-" + QString::number(::geteuid());
    if (make)
        ::mkdir(Native(folder), 0700);
    struct stat own {};
    if (::lstat(Native(folder), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != ::geteuid() ||
        (own.st_mode & 077) != 0)
        return {};
    return folder;
}

QByteArray OldContentHead(const struct stat& file, const QString& path)
{
    return BackupMark + QByteArray::number(quint64(file.st_dev)) + ' ' + QByteArray::number(quint64(file.st_ino)) +
           '\n' + Native(path).toPercentEncoding("/") + '\n';
}

bool PutBack(int backup)
{
    QByteArray head(16 * 1024 + sizeof BackupMark, Qt::Uninitialized);
    const ssize_t read = ::pread(backup, head.data(), head.size(), 0);
    if (read < 0)
        return false;
    head.truncate(read);
    if (!head.startsWith(BackupMark))
        return true;
    const QList<QByteArray> lines = head.mid(sizeof BackupMark - 1).split('\n');
    if (lines.size() < 3)
        return true;
    const QList<QByteArray> identity = lines[0].split(' ');
    const QByteArray path = QByteArray::fromPercentEncoding(lines[1]);
    const off_t start = off_t(sizeof BackupMark - 1 + lines[0].size() + 1 + lines[1].size() + 1);
    const int target = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (target < 0)
        return errno == ENOENT || errno == ELOOP;
    struct stat now {};
    bool done = true;
    if (::fstat(target, &now) == 0 && S_ISREG(now.st_mode) && identity.size() == 2 &&
        QByteArray::number(quint64(now.st_dev)) == identity[0] &&
        QByteArray::number(quint64(now.st_ino)) == identity[1])
        done = CopyInto(backup, start, target) == 0 && ::fsync(target) == 0;
    ::close(target);
    return done;
}

void SweepLeftovers(const QString& folder)
{
    if (standingRuns > 0 && !Inserted(sweptInRun, folder))
        return;
    DIR* entries = ::opendir(Native(folder));
    if (!entries)
        return;
    const int at = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        bool backup = false;
        if (!IsHiddenName(entry->d_name, backup))
            continue;
        // A leftover whose owner may only write it, or only read it, is opened the way it allows.
        int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES && !backup)
            fd = ::openat(at, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // Only a copy that the user made is put back: another's could name any file that the user may write.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && (!backup || held.st_uid == ::geteuid()) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(held, named) && (!backup || PutBack(fd)))
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

bool IsWritersOwnName(const QString& name)
{
    bool backup = false;
    return IsHiddenName(Native(name).constData(), backup);
}

WritesInOneRun::WritesInOneRun()
{
    ++standingRuns;
}

WritesInOneRun::~WritesInOneRun()
{
    if (--standingRuns == 0)
        sweptInRun.clear();
}

}
