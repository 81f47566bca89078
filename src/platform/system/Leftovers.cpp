#include "platform/system/Leftovers.h"

#include "platform/system/FileCalls.h"
#include "platform/system/FileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vm::inline system {
namespace {

/// The longest name, in bytes, that the folders of the usual file systems take.
constexpr qsizetype MostNameBytes = 255;

/// Removes the part file `name` when no living writer holds it; answers whether the name is free after.
bool Sweep(const QString& name)
{
    const QByteArray path = Native(name);
    struct stat named {};
    if (::lstat(path, &named) != 0)
        return errno == ENOENT;
    // A part whose owner may only write it, or only read it, is opened the way it allows.
    int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held {};
    bool freed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path, &named) == 0 && SameFile(held, named))
        freed = ::unlink(path) == 0;
    ::close(fd);
    return freed;
}

/// The name cut to at most `bytes` bytes of its native form, never within a character.
QString CutToBytes(const QString& name, qsizetype bytes)
{
    QString cut = name;
    while (!cut.isEmpty() && Native(cut).size() > bytes)
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    return cut;
}

/// Makes `name` a folder of the user's alone in the folder open as `parent`, or checks the one that is there.
/// Answers its descriptor, or -1.
int OwnFolderIn(int parent, const char* name, bool onlyTheUsers)
{
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat folder {};
    if (fd < 0 || ::fstat(fd, &folder) != 0 || folder.st_uid != ::geteuid() ||
        (folder.st_mode & (onlyTheUsers ? 077 : 022)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

}

QString PartName(const QString& folder, const QByteArray& key, int slot)
{
    static constexpr char Letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1);
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | quint8(digest[i]);
    QString name = folder + "/.velmora-";
    for (int i = 0; i < 10; ++i, bits /= 36)
        name += QChar(Letters[bits % 36]);
    return name + QChar(Letters[slot / 36 % 36]) + QChar(Letters[slot % 36]) + ".part";
}

QString PartName(const QString& path, int slot)
{
    const qsizetype slash = path.lastIndexOf('/');
    return PartName(path.left(std::max<qsizetype>(slash, 1)), Native(path.mid(slash + 1)), slot);
}

void SweepParts(const QString& folder, const QByteArray& key)
{
    for (int slot = 0; slot < PartSlots; ++slot)
        Sweep(PartName(folder, key, slot));
}

int OpenPart(const QString& folder, const QByteArray& key, unsigned mode, QString& name, int& error)
{
    for (int slot = 0; slot < PartSlots; ++slot) {
        const QString candidate = PartName(folder, key, slot);
        const int fd = ::open(Native(candidate), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) {
            // Taken by a living writer, or left by a killed one, whose slot is then taken again.
            if (Sweep(candidate))
                --slot;
            continue;
        }
        if (fd < 0) {
            error = errno;
            return -1;
        }
        // A sweep that came between the making and the lock leaves the name to another file, or to none.
        struct stat held {};
        struct stat named {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &held) == 0 && ::lstat(Native(candidate), &named) == 0 && SameFile(held, named)) {
            name = candidate;
            return fd;
        }
        ::close(fd);
        --slot;
    }
    error = EAGAIN;
    return -1;
}

int NamePart(int fd, const QString& folder, const QByteArray& key, QString& name)
{
    const QByteArray content = "/proc/self/fd/" + QByteArray::number(fd);
    for (int slot = 0; slot < PartSlots; ++slot) {
        const QString candidate = PartName(folder, key, slot);
        if (::linkat(AT_FDCWD, content, AT_FDCWD, Native(candidate), AT_SYMLINK_FOLLOW) == 0) {
            name = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
        if (Sweep(candidate))
            --slot;
    }
    return EAGAIN;
}

QString FormerContentName(const QString& folder, const QString& name, int n)
{
    // The extension stays last, so that the copy opens as the file does; a name that begins with its only dot has
    // none.
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString mark = n == 1 ? QString(" (former content)") : QString(" (former content %1)").arg(n);
    const qsizetype room = MostNameBytes - Native(mark + extension).size();
    return folder + '/' + CutToBytes(stem, std::max<qsizetype>(room, 1)) + mark + extension;
}

QString OwnKeptFolder(QString& refusal)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + "/Velmora/Former content";
    QDir().mkpath(data);
    struct stat base {};
    const int top = ::open(Native(data), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int velmora = -1;
    int kept = -1;
    // Each folder on the way is the user's, and no one else's to change, so that no other user can put a folder or a
    // link of theirs in its place.
    const bool own = top >= 0 && ::fstat(top, &base) == 0 && base.st_uid == ::geteuid() && (base.st_mode & 022) == 0 &&
                     (velmora = OwnFolderIn(top, "Velmora", false)) >= 0 &&
                     (kept = OwnFolderIn(velmora, "Former content", true)) >= 0;
    for (const int fd : {top, velmora, kept}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (!own) {
        refusal = QString("The folder %1, where its former content would be kept meanwhile, is not the user's own.")
                      .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return folder;
}

bool IsWritersOwnName(const QString& name)
{
    static const QRegularExpression pattern(R"(^\.velmora-[0-9a-z]{12}\.part$)");
    return pattern.match(name).hasMatch();
}

}
