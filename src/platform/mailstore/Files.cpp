/*
 * Does the store's file work through Qt and the platform's own helpers, and turns their failures
 * into a `MailError` that names the action, the path and the reason. Callers need no result to
 * check: a function that returns has succeeded.
 */
#include "platform/mailstore/Files.h"

#include "platform/mailstore/MailError.h"
#include "platform/system/Desktop.h"
#include "platform/system/FileWriter.h"
#include "platform/system/LastingWork.h"

#include <QDir>
#include <QFile>

namespace vm::inline mailstore {

namespace {

[[noreturn]] void Fail(const char* action, const QString& path, const QString& reason)
{
    throw MailError(QStringLiteral("Cannot %1 %2: %3").arg(action, path, reason));
}

}

QByteArray ReadFile(const QString& path, std::optional<qint64> limit)
{
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        Fail("read", path, file.errorString());
    const QByteArray content = limit ? file.read(*limit) : file.readAll();
    // A read that fails midway may still return bytes, so the error state is what tells a short
    // file from a broken read.
    if (file.error() != QFile::NoError)
        Fail("read", path, file.errorString());
    return content;
}

void WriteAtomically(const QString& path, const QByteArray& content, const QString& workFolder)
{
    // A replacement waits for the disk: a power cut must not take the old content and leave nothing.
    try {
        WriteFile(path, content, {.workFolder = workFolder, .durable = true});
    } catch (const FileError& error) {
        Fail("write", path, error.Reason());
    }
    NoteLastingWork(LastingWork::FileWritten);
}

void RenameFile(const QString& from, const QString& to)
{
    // On POSIX systems `std::rename` replaces an existing target, where `QFile::rename` would
    // refuse.
    if (std::rename(QFile::encodeName(from), QFile::encodeName(to)) != 0)
        Fail("write", to, qt_error_string());
}

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        Fail("create", path, qt_error_string());
}

void OpenOnDesktop(const QString& path)
{
    if (const auto failure = HandToDesktop(path, FileAction::Open))
        Fail("open", path, failure->reason);
}

}
