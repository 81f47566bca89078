/*
 * Wraps the system's calls for writing, copying and comparing files and for carrying over their
 * extended attributes. The byte copy reads in blocks and passes each to `WriteAll`, which sees it
 * through short and interrupted writes. Attributes are listed for both files first, then the
 * surplus is removed and the rest set. A failure midway undoes nothing, so the target may be left
 * partly changed.
 */
#include "platform/system/FileCalls.h"

#include <QList>

#include <algorithm>
#include <cerrno>

#include <sys/xattr.h>
#include <unistd.h>

namespace vm::inline system {
namespace {

constexpr qsizetype CopyBytes = 1024 * 1024;
constexpr char AccessList[] = "system.posix_acl_access";

bool HoldsNoAttributes(int error)
{
    // Such a file system counts as one with an empty list, not as a failure.
    return error == ENOTSUP || error == ENOSYS;
}

/// The names of the file's extended attributes, through `list` called with a buffer and its size; none where the file
/// system holds none. False on a failure.
template <typename List>
bool Names(List list, QList<QByteArray>& names)
{
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return HoldsNoAttributes(errno);
        QByteArray all(size, Qt::Uninitialized);
        const ssize_t read = list(all.data(), all.size());
        // The list grew between the call for its size and the call for its content, so both are
        // made again.
        if (read < 0 && errno == ERANGE)
            continue;
        if (read < 0)
            return HoldsNoAttributes(errno);
        all.truncate(read);
        names = all.split('\0');
        // Each name ends in a zero byte, so the split leaves an empty piece after the last one.
        names.removeAll(QByteArray());
        return true;
    }
}

}

bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int WriteAll(int fd, const char* data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // After a short write the rest follows on: 4 of 10 bytes written at offset 100 leave 6 for
        // offset 104.
        data += written;
        size -= written;
        if (offset >= 0)
            offset += written;
    }
    return 0;
}

int CopyInto(int from, off_t offset, int to)
{
    QByteArray buffer(CopyBytes, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        // `pread` leaves the descriptor's own position alone, so the caller's place in `from` does
        // not move.
        const ssize_t read = ::pread(from, buffer.data(), buffer.size(), offset + at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            break;
        if (const int error = WriteAll(to, buffer.constData(), read, at); error != 0)
            return error;
        at += read;
    }
    // Without the cut, a target that was longer would keep its old tail after the new bytes.
    return ::ftruncate(to, at) == 0 ? 0 : errno;
}

}

namespace vm::inline system {

bool CarryAttributes(const QByteArray& from, int to)
{
    QList<QByteArray> theirs;
    QList<QByteArray> ours;
    if (!Names([&](char* names, size_t size) { return ::llistxattr(from, names, size); }, theirs) ||
        !Names([&](char* names, size_t size) { return ::flistxattr(to, names, size); }, ours))
        return false;
    // What the new file got from its folder, such as a default access list, goes where the file had none.
    for (const QByteArray& name : ours) {
        if (!theirs.contains(name) && ::fremovexattr(to, name) != 0)
            return false;
    }
    for (const QByteArray& name : theirs) {
        QByteArray value;
        for (ssize_t size = 0;;) {
            size = ::lgetxattr(from, name, nullptr, 0);
            if (size < 0)
                return false;
            value.resize(size);
            size = ::lgetxattr(from, name, value.data(), value.size());
            if (size >= 0) {
                value.truncate(size);
                break;
            }
            // ERANGE means that the value grew after its size was asked, so the size is asked
            // again.
            if (errno != ERANGE)
                return false;
        }
        if (::fsetxattr(to, name, value.constData(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

unsigned GroupRights(int fd, const struct stat& file)
{
    // An access list of version 2: entries of a tag, the rights and an id, the owning group's tagged 4.
    char list[4096];
    const ssize_t size = ::fgetxattr(fd, AccessList, list, sizeof list);
    // Entries of 8 bytes follow a 4-byte header, so they start at 4, 12, 20; a failed call gives
    // -1 and skips the loop.
    for (ssize_t at = 4; size > 4 && at + 8 <= size; at += 8) {
        const unsigned tag = quint8(list[at]) | quint8(list[at + 1]) << 8;
        if (tag == 4)
            return (quint8(list[at + 2]) | quint8(list[at + 3]) << 8) & 7;
    }
    // With no such entry the mode's group bits answer: 0640 gives 4, read only. Where there is an
    // access list those bits hold its mask instead, which is why the list is asked first.
    return (file.st_mode >> 3) & 7;
}

}
