#pragma once

#include "foundation/data/Global.h"
#include "platform/database/Database.h"

// Each user's four rights on each business table, as System User Access stores them.
namespace vm::shell {

/// The stored level of the rights: 8 delete + 4 edit + 2 add + 1 view.
int LevelOf(const TableAccess& access);

/// The user's rights on each of the tables, in their order. A table without a stored row grants every right.
/// Throws when the rows cannot be read.
std::vector<TableAccess> LoadUserLevels(const QString& userId, const QStringList& tables);

/// Stores one row for each table, as one write. Throws when that fails, and then nothing has changed.
void SaveUserLevels(const QString& userId, const std::vector<TableAccess>& levels);

/// Gives a renamed user's rows the new id, in place of any rows that the new id had. Part of the caller's write.
void MoveAccessRows(Database& data, const QString& from, const QString& to);

}
