#pragma once

#include "foundation/MessageNumbers.h"
#include "platform/database/Database.h"

// Tables between which a record moves under its key, and which therefore share one series of keys: a request is open
// or completed, never both.
namespace vm::inline data {

/// Tells the business database which of its tables share a series.
void ShareKeySeries(Database& database);
/// What to tell a user whose record is to be added under `key` while another table of its series holds that key
/// since another workstation moved the record there; none when no other table holds it.
std::optional<MessageNumber> MovedMeanwhile(const Database& database, const QString& table, const Key& key);

}
