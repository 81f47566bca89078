#pragma once

#include "platform/database/Database.h"

// The sub-rows of a record that a window edits in memory and stores with the record: the parts of an inventory item,
// the items of a return. Each row is the sub-table's texts by position, the record's key first and the row's number
// second.
namespace vm::service {

/// The stored sub-rows of the record, in the order of their numbers; dates with their time of day, unless midnight.
std::vector<RecordValues> LoadSubRows(const Database& database, const QString& table, const Value& owner);
/// Replaces the stored sub-rows of the record by `rows`, numbered 1 to n under the record's key. Part of the
/// caller's write.
void SaveSubRows(Database& database, const QString& table, const Value& owner, const std::vector<RecordValues>& rows);

}
