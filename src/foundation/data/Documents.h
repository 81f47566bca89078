#pragma once

#include "platform/system/Desktop.h"

namespace vm::inline data {

/// Opens or prints a file through the desktop, and explains a failure to the user.
bool ShellOpenFile(const QString& path, FileAction action = FileAction::Open);

/// The path of a file in the data folder's Pictures folder; empty for an empty name.
QString PictureFile(const QString& name);

/// `text` without double quotes, apostrophes and at signs.
QString RemoveQuoteChars(QString text);

}
