#pragma once

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vm::inline support {

/// Makes a file one that the user may not write, for as long as this lives. Root, whom no permission stops, is stopped
/// by the flag that keeps a file from any change; `Made` is false where that flag cannot be set.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path) : m_path(path), m_former(QFile::permissions(path))
    {
        if (::geteuid() != 0) {
            m_made = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return;
        }
        m_made = SetFlag(true);
    }
    ~UnwritableFile()
    {
        if (m_made && ::geteuid() == 0)
            SetFlag(false);
        else if (m_made)
            QFile::setPermissions(m_path, m_former);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool Made() const { return m_made; }

private:
    bool SetFlag(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return set;
    }

    QString m_path;
    QFile::Permissions m_former;
    bool m_made = false;
};

/// Runs `work` in a child process that sees a file system of 64 KiB on `folder`, mounted in a mount namespace of the
/// child's own, so that no other process sees it and it goes with the child. A user who may not mount gets a user
/// namespace of the child's own as well, under the same ids. Answers whether the child ran `work` without a failure;
/// the child's failures are told as they happen.
inline bool OnSmallDisk(const QString& folder, const std::function<void()>& work)
{
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto write = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                ::close(fd);
            return written;
        };
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        const bool own = ::unshare(CLONE_NEWNS) == 0 ||
                         (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && write("/proc/self/setgroups", "deny") &&
                          write("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1") &&
                          write("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1"));
        if (!own || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("velmora-test", path.constData(), "tmpfs", 0, "size=64k") != 0) {
            std::fprintf(stderr, "No file system could be mounted on %s: %s\n", path.constData(), std::strerror(errno));
            ::_exit(2);
        }
        work();
        std::fflush(nullptr);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}
