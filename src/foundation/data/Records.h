#pragma once

#include "foundation/data/Databases.h"

// Reading and writing whole rows of either database. The table's name says which one.
namespace vm::inline data {

enum class EditMode { New = 1, Existing = 2 };

// These throw, and so may run inside a transaction.

int PrimaryKeyFieldCount(const QString& source);
/// The leading values of the row that make up the table's key.
Key KeyOf(const QString& table, const RecordValues& values);
/// Whether two keys name the same row, however they are spelt.
bool SameKey(const QString& table, const Key& first, const Key& second);
std::optional<RecordValues> LoadRecordToArray(const QString& table, const Key& key);

/// The values that are not empty, for a new row whose other fields take their defaults.
FieldValues FilledFields(const RecordValues& values);
/// The values of `now` that differ from `before`.
FieldValues ChangedFields(const RecordValues& before, const RecordValues& now);
/// Writes the values to the row that their key names, or adds that row.
void StoreRecord(Database& database, const QString& table, const RecordValues& values);

// These report a failure to the user themselves.

std::optional<RecordSet> OpenRecordset(const QString& source, const Parameters& parameters = {});
/// `StoreRecord`, in the table's own database.
bool SaveRecordFromArray(const QString& table, const RecordValues& values);
/// Writes the fields to the row with that key. When the row is gone, asks whether to add it.
bool UpdateRecord(const QString& table, const Key& key, const FieldValues& fields);

}
