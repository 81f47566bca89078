#pragma once

#include "platform/database/Database.h"

// The activities that the program writes by itself.
namespace vm::inline data {

/// Adds a row to a table whose key is an account and a date-time. When that moment is taken, the row moves on by
/// `stepSeconds` until one is free. Answers the moment that it got.
Moment AddAtFreeMoment(Database& database, const QString& table, const RecordValues& values, int stepSeconds = 1);

/// The activity that Activity Log Options asks for at an event ("Send", "Fax"): its type, description, duration and
/// cost, dated now, for the current user. None when the event is not logged.
std::optional<RecordValues> ActivityForEvent(const QString& eventCategory, const QString& keyValue,
                                             const QString& account, const QString& contact);

/// Writes the automatic activity, if any, for a document that has been added to `table`. Throws when that fails.
void LogRecordActivity(Database& database, const QString& table, const QString& documentNumber, const QString& account,
                       const QString& contact);

}
