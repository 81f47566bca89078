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
    const auto takesFiles = [](const QString& folder) {
        return ::faccessat(AT_FDCWD, Native(folder), W_OK | X_OK, AT_EACCESS) == 0;
    };
    const bool folderTakesFiles = takesFiles(workFolder);
    const bool ownFolderTakesFiles = workFolder == m_folder ? folderTakesFiles : takesFiles(m_folder);
    if (folderTakesFiles && ownFolderTakesFiles && existing.st_nlink == 1) {
        OpenContent(workFolder, contentMode);
        if (TakesAllThatTheFileCarries(existing))
            return true;
        // The new file could not carry all that the file does: the file itself is written.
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
    // Where the file's own folder takes no file, its former content waits in the user's own folder, and so does the
    // new content where the folder for it takes none.
    QString own;
    if (!ownFolderTakesFiles || !folderTakesFiles) {
        QString refusal;
        own = OwnKeptFolder(refusal);
        if (own.isEmpty())
            throw FileError(FileError::Failed, m_path, refusal);
    }
    m_keptFolder = ownFolderTakesFiles ? m_folder : own;
    OpenContent(folderTakesFiles ? workFolder : own, folderTakesFiles ? contentMode : 0600);
    return true;
}

/// Gives the new content the owner, group, access list, extended attributes and mode of the file that it replaces;
/// false where one of them cannot be carried over, or the file system holds no modes of its own.
bool FileWriter::TakesAllThatTheFileCarries(const struct stat& existing)
{
    struct stat content {};
    if (::fstat(m_fd, &content) != 0)
        return false;
    if ((content.st_uid != existing.st_uid || content.st_gid != existing.st_gid) &&
        ::fchown(m_fd, content.st_uid == existing.st_uid ? uid_t(-1) : existing.st_uid,
                 content.st_gid == existing.st_gid ? gid_t(-1) : existing.st_gid) != 0)
        return false;
    if (!CarryAttributes(Native(m_target), m_fd))
        return false;
    // A file system without modes of its own (FAT, a share without them) shows one mode for all its files, and
    // refuses another: where the mode already is the file's there is nothing to carry.
    return ::fstat(m_fd, &content) == 0 &&
           ((content.st_mode & 07777) == m_replacedMode || ::fchmod(m_fd, m_replacedMode) == 0);
}

void FileWriter::OpenContent(const QString& folder, unsigned mode)
{
    m_contentFolder = folder;
    // Part files are known by the name of the file they are for, in its own folder, or by its whole path elsewhere.
    m_key = Native(folder == m_folder ? QFileInfo(m_target).fileName() : m_target);
    SweepParts(folder, m_key);
    if (CanNameLater()) {
        m_fd = ::open(Native(folder), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX);
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Fail(errno);
    }
    // A file system without unnamed files gets a part file at once, locked before a sweep may take it.
    int error = 0;
    m_fd = OpenPart(folder, m_key, mode, m_named, error);
    if (m_fd < 0)
        Fail(error);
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
    // Living writers of the same file that hold every part name give theirs up within moments.
    const QDeadlineTimer patience(std::chrono::seconds(10));
    for (;;) {
        const int error = NamePart(m_fd, m_contentFolder, m_key, m_named);
        if (error == 0)
            return m_named;
        if (error != EAGAIN || patience.hasExpired())
            Fail(error);
        ::usleep(1000);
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
    // A write into the new content may have taken away a right to run it as its owner or group.
    if (struct stat content{}; m_replaces && ::fstat(m_fd, &content) == 0 &&
                               (content.st_mode & 07777) != m_replacedMode && ::fchmod(m_fd, m_replacedMode) != 0)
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
    // The former content is copied, unseen until whole, to a plain file that the user can find and open, and the copy
    // is removed once the new content is whole. After a kill it stays where it is, and no write ever puts it back.
    struct stat target {};
    ::fstat(m_targetFd, &target);
    const int reader = ::open(Native(m_target), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0 && IsRefusal(errno))
        throw FileError(FileError::Failed, m_path,
                        "Its content cannot be read, so it cannot be kept until the new content is whole.");
    if (reader < 0)
        Fail(errno);
    QString kept;
    const int copy = KeepFormerContent(reader, target, kept);
    ::close(reader);

    int error = CopyInto(m_fd, 0, m_targetFd);
    if (error == 0 && m_durable && ::fdatasync(m_targetFd) != 0)
        error = errno;
    if (const int check = error == 0 ? ::dup(m_targetFd) : -1;
        error == 0 && (check < 0 || (::close(check) != 0 && errno != EINTR)))
        error = errno;
    if (error != 0) {
        // This write's own copy goes back at once, which leaves the file as it was before; a copy that cannot go
        // back stays, and the words say where.
        if (CopyInto(copy, 0, m_targetFd) == 0 && ::fsync(m_targetFd) == 0) {
            RemoveCopy(copy, kept);
            Fail(error);
        }
        ::close(copy);
        throw FileError(FileError::Failed, m_path,
                        QString::fromLocal8Bit(std::strerror(error)) + "\n\nIts former content is kept in " +
                            QDir::toNativeSeparators(kept) + '.');
    }
    RemoveCopy(copy, kept);
}

/// Copies the former content that `reader` reads into a new plain file in the folder chosen for it, named only once
/// it is whole, under a name that no file has. Answers the copy's descriptor and, in `kept`, its name.
int FileWriter::KeepFormerContent(int reader, const struct stat& target, QString& kept)
{
    const bool beside = m_keptFolder == m_folder;
    QString part;
    int copy = -1;
    int error = 0;
    if (CanNameLater()) {
        copy = ::open(Native(m_keptFolder), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (copy < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Fail(errno);
    }
    const QByteArray key = Native(beside ? QFileInfo(m_target).fileName() : m_target) + "\n";
    if (copy < 0) {
        SweepParts(m_keptFolder, key);
        copy = OpenPart(m_keptFolder, key, 0600, part, error);
        if (copy < 0)
            Fail(error);
    }
    const auto fail = [&](int failure) {
        if (!part.isEmpty())
            ::unlink(Native(part));
        ::close(copy);
        Fail(failure);
    };
    // The copy is on the disk before the file is written into, so that a power cut leaves the one or the other whole.
    error = CopyInto(reader, 0, copy);
    if (error == 0 && ::fdatasync(copy) != 0)
        error = errno;
    if (error != 0)
        fail(error);
    // Beside the file the copy is open to whom the file's owning group and others are, no more; a system that holds
    // no modes keeps its own.
    if (struct stat made{}; beside && ::fstat(copy, &made) == 0) {
        const unsigned group = made.st_gid == target.st_gid ? GroupRights(m_targetFd, target) << 3 : 0;
        ::fchmod(copy, 0600 | (group & 0060) | (target.st_mode & 0006));
    }
    const QString name = QFileInfo(m_target).fileName();
    for (int n = 1;; ++n) {
        kept = FormerContentName(m_keptFolder, name, n);
        const QByteArray path = Native(kept);
        int named = part.isEmpty() ? ::linkat(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(copy), AT_FDCWD, path,
                                              AT_SYMLINK_FOLLOW)
                                   : ::link(Native(part), path);
        // A file system without second names, such as FAT, renames the part, only to a name that no file has.
        if (named != 0 && !part.isEmpty() && errno != EEXIST) {
            named = ::renameat2(AT_FDCWD, Native(part), AT_FDCWD, path, RENAME_NOREPLACE);
            // Nor a rename that keeps a file that has the name: the name is looked at first.
            if (named != 0 && (errno == EINVAL || errno == ENOSYS)) {
                struct stat there {};
                if (::lstat(path, &there) == 0)
                    errno = EEXIST;
                else if (errno == ENOENT)
                    named = ::rename(Native(part), path);
            }
            if (named == 0)
                part.clear();
        }
        if (named == 0)
            break;
        if (errno != EEXIST || n == 10'000)
            fail(errno);
    }
    if (!part.isEmpty())
        ::unlink(Native(part));
    if (const int folder = ::open(Native(m_keptFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return copy;
}

/// Removes this write's own copy of former content, but only while the name is still the copy's.
void FileWriter::RemoveCopy(int copy, const QString& kept)
{
    struct stat held {};
    struct stat named {};
    if (::fstat(copy, &held) == 0 && ::lstat(Native(kept), &named) == 0 && SameFile(held, named))
        ::unlink(Native(kept));
    ::close(copy);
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
