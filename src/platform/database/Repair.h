#pragma once

#include "platform/database/Database.h"

namespace vm::inline database::engine {

/// Keeps a copy of the file, builds a new database from the rows that can be read, and writes that over the file.
/// The file is not touched unless its catalogue can be read and the new database is complete.
RepairOutcome RepairFile(const QString& path);

/// Removes the working files that a stopped repair of the file left beside it, when nobody is repairing it now.
void RemoveStoppedRepairs(const QString& path);

}
