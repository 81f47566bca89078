/*
 * Finds, checks and opens the shared message database and gives attachment files their paths and
 * free names. The folder is read from the settings on each request; readers go through
 * OpenConfiguredPostOffice, which gives none if it is unset, while LocatePostOffice asks until a
 * folder holds the database or the user gives up. Attachment names pass IsBareFileName before they
 * are joined to the Temp folder, so a name cannot lead out of it.
 */
#include "messaging/PostOffice.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Documents.h"
#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vm::messaging {
namespace {

const QString DatabaseName = "Messages.mdb";

QString DatabasePath(const QString& folder)
{
    return PathIn(folder, DatabaseName);
}

bool HoldsPostOffice(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(DatabasePath(folder)).isFile();
}

}

QString PostOfficeFolder()
{
    QString folder = GetSetting("Options", "PostOffice");
    // Strips repeated separators too: "/srv/post//" becomes "/srv/post". A lone "/" is kept,
    // because it is the root folder.
    while (folder.endsWith('\\') || (folder.size() > 1 && folder.endsWith('/')))
        folder.chop(1);
    return folder;
}

std::optional<Database> OpenPostOffice(const QString& folder)
{
    const QString path = DatabasePath(folder);
    // Runs at most twice. A damaged file is offered for repair once; if it still fails to open, or
    // the error is of another kind, the user is told and the loop ends.
    for (bool repaired = false;; repaired = true) {
        try {
            return Database::Open(path);
        } catch (const DatabaseError& error) {
            if (!error.MeansDamagedFile() || repaired) {
                ShowMessage(Msg::CannotOpenDatabase, path + "\n\n" + error.Text());
                return {};
            }
            if (!OfferRepair(path))
                return {};
        }
    }
}

std::optional<Database> OpenPostOfficeQuietly(const QString& folder)
{
    try {
        return Database::Open(DatabasePath(folder));
    } catch (const DatabaseError&) {
        return {};
    }
}

std::optional<Database> OpenConfiguredPostOffice()
{
    const QString folder = PostOfficeFolder();
    if (folder.isEmpty())
        return {};
    return OpenPostOffice(folder);
}

std::optional<QString> LocatePostOffice()
{
    const QString stored = GetSetting("Options", "PostOffice");
    QString folder = PostOfficeFolder();
    // Each round tests the folder anew, so a chosen file only ends the loop if it is really there.
    while (!HoldsPostOffice(folder)) {
        ShowMessage(Msg::LocatePostOffice, folder);
        const auto chosen =
            Prompts().AskFile({.title = GetCaptionText("CommonDialog", "GetPostOffice"),
                               .start = folder.isEmpty() ? DatabaseName : RealPath(folder) + '/' + DatabaseName,
                               .filter = "Access Databases (*.mdb)",
                               .defaultSuffix = "mdb"});
        if (!chosen)
            return {};
        const QFileInfo file(*chosen);
        // The setting holds a folder and the file name is fixed, so a database of another name
        // cannot be used and the question is put again.
        if (file.fileName() != DatabaseName)
            continue;
        folder = QDir::toNativeSeparators(file.absolutePath());
    }
    // Compared with the setting as stored, so a trailing separator that was stripped on reading is
    // also removed from the setting.
    if (folder != stored)
        SaveSetting("Options", "PostOffice", folder);
    return folder;
}

bool IsBareFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(':') && !name.contains(QChar(0));
}

QString GetAttachmentTempPath(const QString& fileName)
{
    const QString folder = PostOfficeFolder();
    if (folder.isEmpty() || !IsBareFileName(fileName))
        return {};
    return PathIn(PathIn(folder, "Temp"), fileName);
}

void OpenMessageAttachment(const QString& fileName)
{
    const QString path = GetAttachmentTempPath(fileName);
    if (!path.isEmpty())
        ShellOpenFile(path, FileAction::Open);
}

std::optional<QString> FreeFileName(const QString& folder, const QString& fileName, int& counter)
{
    const QDir dir(folder);
    if (!dir.exists(fileName))
        return fileName;
    // The counter is raised before use and belongs to the caller. Starting at 0 with "a.pdf"
    // taken, the first try is "1a.pdf"; if a later call finds "b.pdf" taken, it goes on with
    // "2b.pdf".
    for (int tried = 0; tried < 5000; ++tried) {
        const QString numbered = QString::number(++counter) + fileName;
        if (!dir.exists(numbered))
            return numbered;
    }
    return {};
}

std::optional<QString> CopyToFreeName(const QString& source, const QString& folder, const QString& fileName,
                                      int& counter, QString& reason)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = FreeFileName(folder, fileName, counter);
        if (!name) {
            reason = QStringLiteral("There is no free name for it in the folder.");
            return {};
        }
        QFile file(source);
        const QString target = QDir(folder).filePath(*name);
        // The copy never replaces a file, so a name taken since it was found only fails the copy.
        if (file.copy(target))
            return name;
        reason = file.errorString();
        // If the target does not exist after the failed copy, the name was not the obstacle, and
        // another name would not help. If it exists, the next attempt looks for a free one. After
        // 100 attempts the last reason stands.
        if (!QFileInfo::exists(target))
            return {};
    }
    return {};
}

}
