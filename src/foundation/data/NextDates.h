#pragma once

#include "platform/database/Database.h"

namespace vm::inline data {

/// Sets the next contact date of the account, and of its contact when one is named, to the day of the first scheduled
/// activity after the start of today, or to `candidate` when that is earlier. One that has no row is passed over.
void UpdateNextDates(Database& database, const QString& account, const QString& contact,
                     std::optional<QDate> candidate = {});

}
