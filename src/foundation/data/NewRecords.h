#pragma once

#include "platform/values/RecordValues.h"

namespace vm::inline data {

/// `values` with what a new record of the table starts with: its date, its sales representative, its billable flag.
RecordValues NewRecordDefaults(const QString& table, RecordValues values = {});

/// A new record like the stored one, but with fresh defaults, without its secrets, and with its last key field empty.
RecordValues CopyOfRecord(const QString& table, RecordValues values);

}
