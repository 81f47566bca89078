#pragma once

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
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

/// A file system of 64 KiB on `folder`, for as long as this lives; `Mounted` is false where mounting is not allowed.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("velmora-test", m_folder, "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder, MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

}
