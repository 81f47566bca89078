#pragma once

#include <QString>

namespace vm::records {

/// Prints a code table as a plain list on the current printer. Throws `PrintError` and `DatabaseError`.
void PrintCodeTable(const QString& table, const QString& heading);

}
