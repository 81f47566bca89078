#include "installer/Installer.h"

#include "installer/Databases.h"
#include "platform/system/CardCipher.h"
#include "platform/system/Paths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QTemporaryDir>

#include <algorithm>
#include <ranges>

namespace vm::installer {
namespace {

std::runtime_error Failure(const QString& text, const QString& path)
{
    return std::runtime_error(text.arg(path).toStdString());
}

/// Adds folders and files to the file system, and takes them away again unless it is told to keep them.
class Additions {
public:
    Additions() = default;
    Q_DISABLE_COPY_MOVE(Additions)

    ~Additions()
    {
        // The last addition goes first, so that each folder is empty when its turn comes.
        for (auto path = m_paths.crbegin(); path != m_paths.crend(); ++path) {
            if (!QDir().rmdir(*path))
                QFile::remove(*path);
        }
    }

    void MakeFolder(const QString& path)
    {
        const QFileInfo folder(path);
        if (folder.isDir())
            return;
        MakeFolder(folder.absolutePath());
        Note(QDir().mkdir(path), path);
    }

    void Copy(const QString& from, const QString& to)
    {
        MakeFolder(QFileInfo(to).path());
        Note(QFile::copy(from, to), to);
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }

    void Move(const QString& from, const QString& to) { Note(QFile::rename(from, to), to); }

    /// A data folder that has a key keeps it, so that the card numbers stored under it stay readable.
    void MakeCardKey(const QString& path)
    {
        if (QFileInfo::exists(path))
            return;
        CardCipher::CreateKeyFile(path);
        m_paths << path;
    }
    void Keep() { m_paths.clear(); }

private:
    void Note(bool added, const QString& path)
    {
        if (!added)
            throw Failure("%1 cannot be created.", path);
        m_paths << path;
    }

    QStringList m_paths;
};

void CopyFiles(const QString& sourceFolder, const QDir& target, Additions& additions)
{
    QSet<QString> supplied;
    for (const QString& feature : sources::FeatureFolders(sourceFolder)) {
        const QDir files(feature + "/files");
        for (QDirIterator walk(files.path(), QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
            const QString file = walk.next();
            const QString name = files.relativeFilePath(file);
            if (supplied.contains(name.toCaseFolded()))
                throw Failure("%1: another feature supplies a file of this name", file);
            supplied.insert(name.toCaseFolded());
            if (!target.exists(name))
                additions.Copy(file, target.filePath(name));
        }
    }
}

}

QString DefaultSourceFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/velmora/installation");
}

bool HoldsDatabase(const QString& folder)
{
    return std::ranges::any_of(DatabaseFiles,
                               [&](const DatabaseFile& file) { return QFileInfo::exists(PathIn(folder, file.name)); });
}

void Install(const QString& sourceFolder, const QString& folder)
{
    const QDir target(QDir::cleanPath(QDir(folder).absolutePath()));
    if (HoldsDatabase(target.path()))
        throw Failure("%1 already holds a database.", folder);
    if (sources::FeatureFolders(sourceFolder).isEmpty())
        throw Failure("There are no installation sources in %1.", sourceFolder);

    Additions additions;
    additions.MakeFolder(target.path());
    // The databases get their names last, so that even a killed run leaves nothing that passes for an installation.
    const QTemporaryDir staging(target.filePath(".installing-XXXXXX"));
    if (!staging.isValid())
        throw Failure("%1 cannot be written to.", folder);
    MakeDatabases(sourceFolder, staging.path());
    for (const char* name : {"Pictures", "Attachments", "Temp"})
        additions.MakeFolder(target.filePath(name));
    CopyFiles(sourceFolder, target, additions);
    additions.MakeCardKey(target.filePath(CardKeyFileName));
    for (const DatabaseFile& file : DatabaseFiles)
        additions.Move(staging.filePath(file.name), target.filePath(file.name));
    additions.Keep();
}

}
