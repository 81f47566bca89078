#include "platform/system/FileWriter.h"

#include "platform/system/FileCalls.h"
#include "platform/system/Leftovers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm::inline system {
namespace {

constexpr qsizetype BufferBytes = 64 * 1024;
constexpr qsizetype CopyBytes = 1024 * 1024;
/// How many links are followed, as the system follows them, before the path is taken for a loop.
constexpr int MostLinks = 40;

std::atomic<bool> unnamedFiles = true;

QByteArray RealFolder(const QByteArray& folder)
{
    char real[PATH_MAX];
    return ::realpath(folder.isEmpty() ? "/" : folder.constData(), real) ? QByteArray(real) : QByteArray();
}

/// The file that `path` names, as the system finds it: a link is read from the real folder in which it lies, so that
/// its ".." is that folder's parent. The file need not exist; its folder must.
QByteArray Resolved(const QByteArray& path, int& error)
{
    QByteArray current = path.startsWith('/') ? path : Native(QDir::currentPath()) + '/' + path;
    for (int depth = 0; depth <= MostLinks; ++depth) {
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = RealFolder(current.left(slash));
        if (folder.isEmpty()) {
            error = errno;
            return {};
        }
        const QByteArray name = current.mid(slash + 1);
        const QByteArray full = folder == "/" ? '/' + name : folder + '/' + name;
        struct stat link {};
        if (name.isEmpty() || ::lstat(full, &link) != 0 || !S_ISLNK(link.st_mode))
            return full;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(full, target, sizeof target);
        if (length < 0) {
            error = errno;
            return {};
        }
        const QByteArray next(target, length);
        current = next.startsWith('/') ? next : folder + '/' + next;
    }
    error = ELOOP;
    return {};
}

/// Whether a file that has no name can be made and named later. Naming goes through /proc, which may be missing.
bool CanNameLater()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can && unnamedFiles;
}

/// Keeps a reader that has gone from a pipe from ending the program: the write fails instead.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigpending(&m_pending);
        pthread_sigmask(SIG_BLOCK, &pipe, &m_former);
    }
    ~NoBrokenPipeSignal()
    {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&m_pending, SIGPIPE)) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{};
            while (sigtimedwait(&pipe, nullptr, &none) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_former, nullptr);
    }
    Q_DISABLE_COPY_MOVE(NoBrokenPipeSignal)

private:
    sigset_t m_former;
    sigset_t m_pending;
};

QString FolderWords(const QString& folder)
{
    return QString("No file can be made in the folder %1.\nPlease choose a different folder.")
        .arg(QDir::toNativeSeparators(folder));
}

QString DescriptionOf(FileError::Kind kind, const QString& path, const QString& reason)
{
    if (kind == FileError::NotWritable)
        return reason;
    return QString("The file %1 cannot be written.\n\n%2").arg(path, reason);
}

}

FileKind KindOfFile(const QString& path)
{
    int error = 0;
    const QByteArray target = Resolved(Native(path), error);
    struct stat file {};
    if (target.isEmpty() || ::stat(target, &file) != 0)
        return FileKind::Missing;
    if (S_ISREG(file.st_mode))
        return FileKind::Plain;
    if (S_ISDIR(file.st_mode))
        return FileKind::Folder;
    return S_ISSOCK(file.st_mode) ? FileKind::Socket : FileKind::Stream;
}

std::optional<QString> FolderRefusal(const QString& path)
{
    int error = 0;
    const QByteArray target = Resolved(Native(path), error);
    struct stat file {};
    if (target.isEmpty() || ::stat(target, &file) == 0 || errno != ENOENT)
        return {};
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    if (::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) == 0 || !IsRefusal(errno))
        return {};
    return FolderWords(FromNative(folder));
}

void UseUnnamedFiles(bool use)
{
    unnamedFiles = use;
}

FileError::FileError(Kind kind, const QString& path, const QString& reason)
    : runtime_error(DescriptionOf(kind, path, reason).toStdString()), m_kind(kind), m_path(path), m_reason(reason)
{
}

QString FileError::Description() const
{
    return DescriptionOf(m_kind, m_path, m_reason);
}

FileWriter::FileWriter(const QString& path, const Options& options) : m_path(path), m_durable(options.durable)
{
    int error = 0;
    m_target = FromNative(Resolved(Native(path), error));
    if (m_target.isEmpty())
        Fail(error);
    m_folder = QFileInfo(m_target).absolutePath();
    if (const QString spare = SpareFolder(false); !spare.isEmpty())
        SweepLeftovers(spare);
    // A file that another writer replaces meanwhile is looked at again, after a pause once that has happened a few
    // times in a row, so that busy writers of one file take turns; only a file replaced for seconds on end is refused.
    const QDeadlineTimer patience(std::chrono::seconds(10));
    for (int tries = 1; !Choose(options.workFolder.isEmpty() ? m_folder : options.workFolder); ++tries) {
        Drop();
        if (patience.hasExpired())
            Fail(EAGAIN);
        if (tries >= 10)
            ::usleep(1000);
    }
    m_buffer.reserve(2 * BufferBytes);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FileWriter::FileWriter(const NewFileIn& place)
    : m_path(place.folder), m_target(QDir(place.folder).absoluteFilePath("new")),
      m_folder(QDir(place.folder).absolutePath()), m_durable(false)
{
    SweepLeftovers(m_folder);
    OpenContent(m_folder, 0666);
    m_buffer.reserve(2 * BufferBytes);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

/// The same rule, in the same words, as the printer dialog's choice of a file: a file that exists must be writable,
/// and a new one needs a folder that is.
bool FileWriter::Choose(const QString& workFolder)
{
    const QByteArray target = Native(m_target);
    m_way = Way::Replace;
    m_replaces = false;
    struct stat existing {};
    const bool found = ::stat(target, &existing) == 0;
    if (found && existing.st_nlink == 0)
        return false;
    if (!found) {
        if (errno != ENOENT)
            Fail(errno);
        if (::faccessat(AT_FDCWD, Native(m_folder), W_OK | X_OK, AT_EACCESS) != 0)
            FailForFolder(errno);
        SweepLeftovers(workFolder);
        OpenContent(workFolder, 0666);
        return true;
    }
    if (S_ISDIR(existing.st_mode))
        Fail(EISDIR);
    if (S_ISSOCK(existing.st_mode))
        throw FileError(FileError::Failed, m_path, "It is a socket, which takes no file.");
    if (::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0)
        Fail(errno);

    if (!S_ISREG(existing.st_mode)) {
        // As a shell's ">" writes into it; a pipe that nobody reads is refused rather than waited for.
        m_way = Way::Stream;
        m_fd = ::open(target, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 && errno == ENXIO && S_ISFIFO(existing.st_mode))
            throw FileError(FileError::Failed, m_path, "It is a pipe from which no program reads.");
        if (m_fd < 0)
            Fail(errno);
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        return true;
    }

    m_replaces = true;
    m_replacedMode = existing.st_mode & 07777;
    // The content is never open to more readers than the file that it replaces, and always to its writer.
    const unsigned contentMode = (existing.st_mode & 0666) | 0600;
    SweepLeftovers(workFolder);
    const auto takesFiles = [](const QString& folder) {
        return ::faccessat(AT_FDCWD, Native(folder), W_OK | X_OK, AT_EACCESS) == 0;
    };
    const bool folderTakesFiles = takesFiles(workFolder);
    if (folderTakesFiles && (workFolder == m_folder || takesFiles(m_folder)) && existing.st_nlink == 1) {
        OpenContent(workFolder, contentMode);
        struct stat content {};
        if (::fstat(m_fd, &content) == 0 &&
            ((content.st_uid == existing.st_uid && content.st_gid == existing.st_gid) ||
             ::fchown(m_fd, content.st_uid == existing.st_uid ? uid_t(-1) : existing.st_uid,
                      content.st_gid == existing.st_gid ? gid_t(-1) : existing.st_gid) == 0))
            return true;
        // A new file could not be given the file's owner or group: the file itself is written.
        Drop();
    }

    m_way = Way::InPlace;
    m_targetFd = ::open(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_targetFd < 0 && errno == EACCES)
        m_targetFd = ::open(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_targetFd < 0)
        Fail(errno);
    struct stat opened {};
    if (::fstat(m_targetFd, &opened) != 0 || !SameFile(opened, existing))
        return false;
    if (folderTakesFiles) {
        OpenContent(workFolder, contentMode);
        return true;
    }
    const QString spare = SpareFolder(true);
    if (spare.isEmpty())
        FailForFolder(EACCES);
    OpenContent(spare, 0600);
    return true;
}

void FileWriter::OpenContent(const QString& folder, unsigned mode)
{
    m_contentFolder = folder;
    if (CanNameLater()) {
        m_fd = ::open(Native(folder), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX);
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Fail(errno);
    }
    // A file system without unnamed files gets a hidden name at once, locked before a sweep may take it: a sweep
    // that took it first leaves the name to another file, or to none, and another name is tried.
    for (;;) {
        const QString name = HiddenName(folder, ".part");
        const int fd = ::open(Native(name), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            Fail(errno);
        struct stat held {};
        struct stat named {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &held) == 0 && ::lstat(Native(name), &named) == 0 && SameFile(held, named)) {
            m_fd = fd;
            m_named = name;
            return;
        }
        ::close(fd);
    }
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
    if (m_writeError == 0 && !m_buffer.isEmpty()) {
        std::optional<NoBrokenPipeSignal> pipe;
        if (m_way == Way::Stream)
            pipe.emplace();
        m_writeError = WriteAll(m_fd, m_buffer.constData(), m_buffer.size());
        if (m_writeError != 0)
            setErrorString(QString::fromLocal8Bit(std::strerror(m_writeError)));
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

void FileWriter::FailForFolder(int error) const
{
    if (!IsRefusal(error))
        Fail(error);
    throw FileError(FileError::NotWritable, m_path, FolderWords(m_folder));
}

QString FileWriter::Materialise()
{
    if (!m_named.isEmpty())
        return m_named;
    const QByteArray content = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (;;) {
        const QString name = HiddenName(m_contentFolder, ".part");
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
    if (m_way == Way::Replace)
        Replace();
    else if (m_way == Way::InPlace)
        WriteInPlace();
    else if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR)
        Fail(errno);
    m_committed = true;
    Drop();
}

void FileWriter::Replace()
{
    // Only a replacement waits for the disk: a new file that a power cut takes leaves nothing lost.
    if (m_durable && m_replaces && ::fdatasync(m_fd) != 0)
        Fail(errno);
    if (m_replaces && ::fchmod(m_fd, m_replacedMode) != 0)
        Fail(errno);
    const QString named = Materialise();
    // A network file system may tell of a failed write only when a descriptor of the file is closed: closing a copy
    // asks it before the file replaces the former one, while the writer's lock on its own descriptor stays.
    if (const int copy = ::dup(m_fd); copy < 0 || (::close(copy) != 0 && errno != EINTR))
        Fail(errno);
    if (::rename(Native(named), Native(m_target)) != 0)
        Fail(errno);
    m_named.clear();
}

void FileWriter::WriteInPlace()
{
    // The old content is kept, locked, beside the file (or in the user's own folder where the file's can take none),
    // until the new is whole; a sweep puts it back after a kill.
    const QString backupFolder = m_contentFolder;
    int error = 0;
    QString backupName;
    int backup = -1;
    for (;;) {
        backupName = HiddenName(backupFolder, ".old");
        backup = ::open(Native(backupName), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (backup >= 0 || errno != EEXIST)
            break;
    }
    if (backup < 0)
        Fail(errno);
    ::flock(backup, LOCK_EX);
    const auto dropBackup = [&] {
        ::unlink(Native(backupName));
        ::close(backup);
    };
    struct stat target {};
    ::fstat(m_targetFd, &target);
    const QByteArray head = OldContentHead(target, m_target);
    // The head, which makes the copy one that a sweep puts back, is written once the copy is whole.
    {
        // The old content is read through a copy that may read it, where the writer may only write the file.
        const int reader = ::open(Native(m_target), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (reader < 0 && IsRefusal(errno)) {
            dropBackup();
            throw FileError(FileError::Failed, m_path,
                            "Its content cannot be read, so it cannot be kept until the new content is whole.");
        }
        if (reader < 0) {
            error = errno;
        } else {
            QByteArray buffer(CopyBytes, Qt::Uninitialized);
            off_t at = 0;
            for (ssize_t read; error == 0 && (read = ::read(reader, buffer.data(), buffer.size())) != 0; at += read) {
                if (read < 0 && errno == EINTR)
                    read = 0;
                else if (read < 0)
                    error = errno;
                else
                    error = WriteAll(backup, buffer.constData(), read, off_t(head.size()) + at);
            }
            ::close(reader);
        }
    }
    if (error == 0)
        error = WriteAll(backup, head.constData(), head.size(), 0);
    if (error == 0 && m_durable && ::fdatasync(backup) != 0)
        error = errno;
    if (error != 0) {
        dropBackup();
        Fail(error);
    }

    error = CopyInto(m_fd, 0, m_targetFd);
    if (error == 0 && m_durable && ::fdatasync(m_targetFd) != 0)
        error = errno;
    if (const int copy = error == 0 ? ::dup(m_targetFd) : -1;
        error == 0 && (copy < 0 || (::close(copy) != 0 && errno != EINTR)))
        error = errno;
    if (error != 0) {
        if (PutBack(backup))
            dropBackup();
        else
            ::close(backup);
        Fail(error);
    }
    dropBackup();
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
    if (m_targetFd >= 0)
        ::close(std::exchange(m_targetFd, -1));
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
