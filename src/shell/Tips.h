#pragma once

#include <QStringList>

// The tips of the day: a plain text file, one tip a line.
namespace vm::shell {

/// "TIPOFDAY.TXT" in the program's folder, or else in the installed prefix's share/velmora.
QString TipFile();

/// Each line of the file, empty ones too; none when the file is missing or unreadable.
std::optional<QStringList> LoadTips(const QString& fileName);

}
