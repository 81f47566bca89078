#include "platform/system/FileCalls.h"

#include <cerrno>

#include <unistd.h>

namespace vm::inline system {
namespace {

constexpr qsizetype CopyBytes = 1024 * 1024;

}

bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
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
    return ::ftruncate(to, at) == 0 ? 0 : errno;
}

}
