#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <stdexcept>

#include <sys/stat.h>

// Files written for the user: printouts, exports, mail and office items.
namespace vm::inline system {

/// A file that could not be written, named as the caller named it.
class FileError : public std::runtime_error {
public:
    enum Kind {
        /// The user may not write the file, or the folder where it is to be made; the words name which.
        NotWritable,
        /// The system refused: the reason is its own, such as a full disk.
        Failed,
    };

    FileError(Kind kind, const QString& path, const QString& reason);
    Kind Which() const { return m_kind; }
    const QString& Path() const { return m_path; }
    /// The system's words, or for a file the user may not write the words of the printer dialog's same refusal.
    const QString& Reason() const { return m_reason; }
    /// The whole text for a box.
    QString Description() const;

private:
    Kind m_kind;
    QString m_path;
    QString m_reason;
};

/// Writes one file as a careful editor saves one. The path is followed through its links, each read from its own real
/// folder, to the file that it names. A plain file whose owner, group, mode, access list, extended attributes and only
/// name a new file can take is replaced: the content goes into a file that has no name yet and takes the file's place
/// at `Commit`. Any other plain file, such as one with a second name, another user's or one in a folder where no file
/// can be made, is written into at `Commit`, its former content kept meanwhile in a plain copy beside it (or in the
/// user's own folder, where the file's takes no file), which goes once the new content is whole. After a kill the copy
/// stays, and no later write puts it back, replaces it or removes it. A pipe or a device is written into as it comes, a
/// socket refused. Until `Commit` and after a failure the file keeps its content. A file that the user may not write is
/// refused before anything is written. Every failure throws `FileError`.
class FileWriter final : public QIODevice {
public:
    struct Options {
        /// Where the content waits; by default the folder of the file that it replaces. On the same file system.
        QString workFolder;
        /// Waits for the disk before an existing file is replaced, so that a power cut leaves the old content or
        /// the new. Without it the system writes the file out in its own time.
        bool durable = false;
    };

    explicit FileWriter(const QString& path, const Options& options);
    explicit FileWriter(const QString& path) : FileWriter(path, Options{}) {}
    /// A folder in which the content is to be a new file, through `CommitAsNew` alone.
    struct NewFileIn {
        QString folder;
    };
    explicit FileWriter(const NewFileIn& place);
    /// Without a commit, the content is dropped.
    ~FileWriter() override;
    Q_DISABLE_COPY_MOVE(FileWriter)

    /// The path as the caller gave it.
    const QString& Path() const { return m_path; }
    /// Puts the content in the file's place.
    void Commit();
    /// Gives the content the file name `name` in the file's folder, only while no file has that name: false when
    /// one has it, and then another name may be tried. Never replaces a file, not even one made at the same moment.
    [[nodiscard]] bool CommitAsNew(const QString& name);

    bool isSequential() const override { return true; }
    /// Ends the writing; the content still waits for its commit.
    void close() override;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    enum class Way {
        /// The content takes the place of the file, or is a new file.
        Replace,
        /// The content is copied into the file, whose old content waits beside it.
        InPlace,
        /// The content goes straight into a pipe or a device.
        Stream,
    };

    /// Chooses the way and opens what it needs; false when the file was replaced meanwhile.
    bool Choose(const QString& workFolder);
    /// Makes the file for the content in `folder`, locked and without a name where the file system allows.
    void OpenContent(const QString& folder, unsigned mode);
    bool Flush();
    [[noreturn]] void Fail(int error) const;
    [[noreturn]] void FailForFolder(int error) const;
    void FailOnWriteError() const;
    bool TakesAllThatTheFileCarries(const struct stat& existing);
    /// Gives the content a hidden name in its folder, which a later write of the same file removes if it is left by
    /// a writer that was killed.
    QString Materialise();
    void Replace();
    void WriteInPlace();
    int KeepFormerContent(int reader, const struct stat& target, QString& kept);
    static void RemoveCopy(int copy, const QString& kept);
    void Drop();

    QString m_path;
    /// The file that the path names, through its links, and its folder.
    QString m_target;
    QString m_folder;
    Way m_way = Way::Replace;
    bool m_durable;
    /// The file that is replaced, when there is one.
    bool m_replaces = false;
    unsigned m_replacedMode = 0;
    int m_fd = -1;
    /// The file itself, for a write in place.
    int m_targetFd = -1;
    /// The content's folder, the name by which its part files there are known, and its own name there, while it has
    /// one.
    QString m_contentFolder;
    QByteArray m_key;
    QString m_named;
    /// Where the former content of a file written in place is kept meanwhile.
    QString m_keptFolder;
    QByteArray m_buffer;
    int m_writeError = 0;
    bool m_committed = false;
};

/// What a path names, through its links as the writer follows them.
enum class FileKind {
    Missing,
    Plain,
    Folder,
    /// A pipe or a device, which the writer writes into as it comes.
    Stream,
    Socket,
};
FileKind KindOfFile(const QString& path);
/// For a file that is not there yet, the words in which the writer refuses it when its folder takes no new file.
std::optional<QString> FolderRefusal(const QString& path);

/// Whether `name` is one that the writer gives its own unfinished files, which a later write of their file removes.
bool IsWritersOwnName(const QString& name);

/// Lets a test play a file system without files that have no name: the writer then names its content at once.
void UseUnnamedFiles(bool use);

/// Writes the whole of `content` to `path`, as `FileWriter` does.
void WriteFile(const QString& path, const QByteArray& content, const FileWriter::Options& options = {});

}
