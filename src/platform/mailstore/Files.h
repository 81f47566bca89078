#pragma once

#include <QString>

// The store's dealings with the file system. Each function throws `MailError`.
namespace vm::inline mailstore {

/// The file's first `limit` bytes, or all of them.
QByteArray ReadFile(const QString& path, std::optional<qint64> limit = {});
/// Writes the item as `FileWriter` does, the content waiting unseen in `workFolder`, so that no reader ever sees half
/// an item.
void WriteAtomically(const QString& path, const QByteArray& content, const QString& workFolder);
void RenameFile(const QString& from, const QString& to);
void MakeFolder(const QString& path);
void OpenOnDesktop(const QString& path);

}
