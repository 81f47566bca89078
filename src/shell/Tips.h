#pragma once

#include <QStringList>

// The tips of the day: a plain text file beside the program, one tip a line.
namespace vm::shell {

/// "TIPOFDAY.TXT" in the program's folder.
QString TipFile();

/// Each line of the file, empty ones too; none when the file is missing or unreadable.
std::optional<QStringList> LoadTips(const QString& fileName);

}
