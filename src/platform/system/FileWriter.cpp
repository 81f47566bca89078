#include "platform/system/FileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm::inline system {
namespace {

constexpr qsizetype BufferBytes = 64 * 1024;
/// The hidden names that every write of a file looks at for the leftovers of killed writers.
constexpr int WatchedNames = 4;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

/// The file that `path` names: a link is followed to the file that it names, which need not exist yet.
QString Resolved(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

QString HiddenName(const QString& folder, const QString& target, int number)
{
    return QString("%1/.%2.%3.part").arg(folder, QFileInfo(target).fileName()).arg(number);
}

bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

/// Removes the hidden names that writers left when they were killed: a living writer holds a lock on its file.
void RemoveLeftovers(const QString& folder, const QString& target)
{
    for (int number = 0; number < WatchedNames; ++number) {
        const QByteArray name = Native(HiddenName(folder, target, number));
        const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(name, &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            ::unlink(name);
        ::close(fd);
    }
}

/// Whether a file that has no name can be made and named later. Naming goes through /proc, which may be missing.
bool CanNameLater()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

}

namespace {

QString DescriptionOf(FileError::Kind kind, const QString& path, const QString& reason)
{
    if (kind == FileError::NotWritable)
        return reason;
    return QString("The file %1 cannot be written.\n\n%2").arg(path, reason);
}

}

FileError::FileError(Kind kind, const QString& path, const QString& reason)
    : runtime_error(DescriptionOf(kind, path, reason).toStdString()), m_kind(kind), m_path(path), m_reason(reason)
{
}

QString FileError::Description() const
{
    return DescriptionOf(m_kind, m_path, m_reason);
}

FileWriter::FileWriter(const QString& path, const Options& options)
    : m_path(path), m_target(Resolved(path)), m_folder(QFileInfo(m_target).absolutePath()),
      m_workFolder(options.workFolder.isEmpty() ? m_folder : options.workFolder), m_durable(options.durable)
{
    // The same rule, in the same words, as the printer dialog's choice of a file: a file that exists must be writable,
    // and a new one needs a folder that is.
    struct stat existing {};
    const bool exists = ::stat(Native(m_target), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            Fail(EISDIR);
        if (::faccessat(AT_FDCWD, Native(m_target), W_OK, AT_EACCESS) != 0)
            Fail(errno);
    } else if (errno != ENOENT) {
        Fail(errno);
    } else if (::faccessat(AT_FDCWD, Native(m_folder), W_OK | X_OK, AT_EACCESS) != 0) {
        Fail(errno);
    }
    Open(exists ? int(existing.st_mode & 07777) : -1);
}

FileWriter::FileWriter(const NewFileIn& place)
    : m_path(place.folder), m_target(QDir(place.folder).absoluteFilePath("new")),
      m_folder(QDir(place.folder).absolutePath()), m_workFolder(m_folder), m_durable(false)
{
    Open(-1);
}

void FileWriter::Open(int replacedMode)
{
    RemoveLeftovers(m_workFolder, m_target);
    if (CanNameLater())
        m_fd = ::open(Native(m_workFolder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // A file system without unnamed files gets a hidden name at once.
    if (m_fd < 0 && (!CanNameLater() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int number = 0; m_fd < 0; ++number) {
            const QString name = HiddenName(m_workFolder, m_target, number);
            m_fd = ::open(Native(name), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (m_fd >= 0)
                m_named = name;
            else if (errno != EEXIST)
                break;
        }
    }
    if (m_fd < 0)
        Fail(errno);
    (void)::flock(m_fd, LOCK_EX | LOCK_NB);
    // The content is never open to more readers than the file that it replaces.
    if (replacedMode >= 0 && ::fchmod(m_fd, mode_t(replacedMode)) != 0) {
        const int error = errno;
        Drop();
        Fail(error);
    }
    m_buffer.reserve(2 * BufferBytes);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FileWriter::~FileWriter()
{
    if (!m_committed)
        Drop();
}

qint64 FileWriter::writeData(const char* data, qint64 size)
{
    if (m_writeError != 0)
        return -1;
    m_buffer.append(data, size);
    if (m_buffer.size() >= BufferBytes && !Flush())
        return -1;
    return size;
}

bool FileWriter::Flush()
{
    const char* data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0 && m_writeError == 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written >= 0) {
            data += written;
            left -= written;
        } else if (errno != EINTR) {
            m_writeError = errno;
            setErrorString(QString::fromLocal8Bit(std::strerror(m_writeError)));
        }
    }
    m_buffer.resize(0);
    return m_writeError == 0;
}

void FileWriter::close()
{
    if (m_fd >= 0)
        Flush();
    QIODevice::close();
}

void FileWriter::FailOnWriteError() const
{
    if (m_writeError != 0)
        Fail(m_writeError);
}

void FileWriter::Fail(int error) const
{
    if (IsRefusal(error)) {
        // The printer dialog's words for the same refusal, translated alike.
        throw FileError(FileError::NotWritable, m_path,
                        QCoreApplication::translate("QPrintDialog",
                                                    "File %1 is not writable.\nPlease choose a different file name.")
                            .arg(m_path));
    }
    throw FileError(FileError::Failed, m_path, QString::fromLocal8Bit(std::strerror(error)));
}

QString FileWriter::Materialise()
{
    if (!m_named.isEmpty())
        return m_named;
    const QByteArray content = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int number = 0;; ++number) {
        const QString name = HiddenName(m_workFolder, m_target, number);
        if (::linkat(AT_FDCWD, content, AT_FDCWD, Native(name), AT_SYMLINK_FOLLOW) == 0)
            return m_named = name;
        if (errno != EEXIST)
            Fail(errno);
    }
}

void FileWriter::Commit()
{
    Flush();
    FailOnWriteError();
    // Only a replacement waits for the disk: a new file that a power cut takes leaves nothing lost.
    if (m_durable && QFileInfo::exists(m_target) && ::fdatasync(m_fd) != 0)
        Fail(errno);
    const QString named = Materialise();
    // A network file system may tell of a failed write only when a descriptor of the file is closed: closing a copy
    // asks it before the file replaces the former one, while the writer's lock on its own descriptor stays.
    if (const int copy = ::dup(m_fd); copy < 0 || (::close(copy) != 0 && errno != EINTR)) {
        const int error = errno;
        ::unlink(Native(named));
        m_named.clear();
        Fail(error);
    }
    if (::rename(Native(named), Native(m_target)) != 0) {
        const int error = errno;
        ::unlink(Native(named));
        m_named.clear();
        Fail(error);
    }
    m_named.clear();
    m_committed = true;
    QIODevice::close();
    ::close(std::exchange(m_fd, -1));
}

bool FileWriter::CommitAsNew(const QString& name)
{
    Flush();
    FailOnWriteError();
    const QByteArray path = Native(m_folder + '/' + name);
    const bool linked = m_named.isEmpty() ? ::linkat(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(m_fd), AT_FDCWD,
                                                     path, AT_SYMLINK_FOLLOW) == 0
                                          : ::link(Native(m_named), path) == 0;
    if (!linked) {
        if (errno == EEXIST)
            return false;
        Fail(errno);
    }
    m_committed = true;
    Drop();
    return true;
}

void FileWriter::Drop()
{
    if (!m_named.isEmpty())
        ::unlink(Native(std::exchange(m_named, {})));
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_buffer.clear();
    QIODevice::close();
}

void WriteFile(const QString& path, const QByteArray& content, const FileWriter::Options& options)
{
    FileWriter file(path, options);
    file.write(content);
    file.Commit();
}

}
