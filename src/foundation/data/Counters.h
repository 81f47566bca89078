#pragma once

#include "platform/database/Database.h"

namespace vm::inline data {

/// Hands out the table's next record number, skipping those in use. Inside a transaction that fails, it is given back.
qint64 TakeNumber(Database& database, const QString& table);

/// `TakeNumber` in the business database; a failure is reported and gives no number.
std::optional<qint64> NextCounter(const QString& table);

}
