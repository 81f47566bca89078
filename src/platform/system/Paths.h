#pragma once

#include <QString>

// Stored names may hold backslashes and any letter case; these functions map them onto the file system.
namespace vm::inline system {

/// `$XDG_DATA_HOME/Velmora/Database`.
QString DefaultDatabaseFolder();

/// The real path for a stored or typed one: backslashes become slashes, a trailing one goes, "c:\Velmora\Database"
/// stands for the default folder, and each component that exists is found whatever its letter case.
QString RealPath(const QString& path);
/// `RealPath` of `name` below `folder`.
QString PathIn(const QString& folder, const QString& name);
/// Whether a stored file name stands on its own: it starts with a slash or holds a drive.
bool IsAbsoluteName(const QString& name);
/// The file that a stored name means: itself when it is absolute, else below `folder`.
QString ResolveStoredName(const QString& folder, const QString& name);

}
