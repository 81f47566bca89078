#pragma once

#include "platform/database/Database.h"

namespace vm::activities {

/// After an activity has been logged: moves the first and last contact dates of the account, and of its contact when
/// one is named, out to the activity's day, and brings the next date forward to the follow-up's day. Only dates that
/// change are written; an account or contact without a row is passed over.
void UpdateContactDates(Database& database, const QString& account, const QString& contact, QDate activityDay,
                        std::optional<QDate> followUpDay);

}
