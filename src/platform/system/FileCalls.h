#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The system's calls on files as the file writer and its sweep make them: each answers 0 or the system's error
// number, and throws nothing.
namespace vm::inline system {

inline QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

inline QString FromNative(const QByteArray& path)
{
    return QFile::decodeName(path);
}

/// Whether the system refused for want of a right, not for a fault.
bool IsRefusal(int error);
/// Whether the two are one file.
bool SameFile(const struct stat& a, const struct stat& b);
/// Writes all of `size` bytes at `offset`, or from the file's position when that is negative.
int WriteAll(int fd, const char* data, qsizetype size, off_t offset = -1);
/// Copies the bytes of `from` from `offset` on into `to` from its start, and cuts `to` where they end.
int CopyInto(int from, off_t offset, int to);
/// Gives the file open as `to` the extended attributes of the file `from`, its access list among them, and no others.
/// False when one cannot be carried over; a file system that holds none carries none.
bool CarryAttributes(const QByteArray& from, int to);
/// The rights of the file's owning group, as its access list gives them where it has one: read, write and run.
unsigned GroupRights(int fd, const struct stat& file);

}
