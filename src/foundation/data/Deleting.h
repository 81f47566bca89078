#pragma once

#include "platform/database/Database.h"

namespace vm::inline data {

enum class Confirmation { Ask, Given };

/// Deletes the row with what depends on it, as one write, after asking all the questions that go with that.
/// False when the user declined, the row is not there, or the write failed; the latter two are reported.
bool DeleteRecord(const QString& table, const Key& key, Confirmation confirmation = Confirmation::Ask);

}
