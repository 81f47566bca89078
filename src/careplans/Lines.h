#pragma once

#include "platform/database/Database.h"

// The numbered lines of a plan or script: rows whose first field names their record and whose second numbers them.
namespace vm::careplans {

/// The SELECT of a record's lines in the order of their numbers; its one parameter is the record's name.
QString LinesSelect(const Database& database, const QString& table);
/// The number that a new line is offered: one above the highest, or 1 for the first.
qint64 NextLineNumber(const Database& database, const QString& table, const QString& owner);
bool HasLine(const Database& database, const QString& table, const QString& owner, qint64 number);
/// Gives the lines of a renamed record its new name. Throws, and so refuses the rename, when other lines already
/// stand under that name.
void MoveLines(Database& database, const QString& table, const QString& from, const QString& to);
/// Gives a line another number. Throws when the record has a line of that number already, or none of the former.
void RenumberLine(Database& database, const QString& table, const QString& owner, qint64 from, qint64 to);

enum class LineSave { Stored, NumberTaken };
/// Adds a new line, or writes one that was read under the number `readAs`, giving it its new number when that has
/// changed. NumberTaken, with nothing written, when another line of the record has the new number. One write; throws
/// when it fails.
LineSave SaveLine(Database& database, const QString& table, const RecordValues& line, std::optional<qint64> readAs);

}
