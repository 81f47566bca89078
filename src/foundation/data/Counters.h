#pragma once

#include "platform/database/Database.h"

namespace vm::inline data {

/// Hands out the table's next record number, skipping those in use. Inside a transaction that fails, it is given back.
qint64 TakeNumber(Database& database, const QString& table);

/// `TakeNumber` in the business database; a failure is reported and gives no number.
std::optional<qint64> NextCounter(const QString& table);

/// The number taken before for the same new record while it is still free, so that a save tried again takes no
/// second one; otherwise `NextCounter`.
std::optional<qint64> NextCounter(const QString& table, std::optional<qint64> taken);

}
