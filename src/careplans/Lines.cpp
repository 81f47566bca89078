/*
 * Reads, numbers, renames and saves the numbered lines of a named record, for whichever table is
 * passed in. The queries take their field names from positions 1 and 2, so these must hold the
 * owner's name and the line number. SaveLine decides between inserting, renumbering and storing,
 * and detects a taken number. The functions that write do so inside a Transact call, which keeps
 * their tests and writes together.
 */
#include "careplans/Lines.h"

#include "foundation/data/Records.h"
#include "platform/database/Dialect.h"
#include "platform/values/Numbers.h"

namespace vm::careplans {
namespace {

QString FieldName(const Database& database, const QString& table, int position)
{
    return Bracketed(database.Table(table).Field(position).name);
}

}

QString LinesSelect(const Database& database, const QString& table)
{
    return "SELECT * FROM " + Bracketed(table) + " WHERE " + FieldName(database, table, 1) + " = ? ORDER BY " +
           FieldName(database, table, 2);
}

qint64 NextLineNumber(const Database& database, const QString& table, const QString& owner)
{
    const Value highest =
        database.SelectValue("SELECT MAX(" + FieldName(database, table, 2) + ") FROM " + Bracketed(table) + " WHERE " +
                                 FieldName(database, table, 1) + " = ?",
                             {owner}, Reach::AllRows);
    return highest.IsNull() ? 1 : highest.Integer() + 1;
}

bool HasLine(const Database& database, const QString& table, const QString& owner, qint64 number)
{
    return database.Find(table, {owner, number}, Reach::AllRows).has_value();
}

void MoveLines(Database& database, const QString& table, const QString& from, const QString& to)
{
    const QString owner = FieldName(database, table, 1);
    database.Transact([&] {
        // Names ignore letter case, so a new spelling of the same name keeps its own lines.
        const bool sameName = from.compare(to, Qt::CaseInsensitive) == 0;
        // Lines already under the new name would otherwise mix with the moved ones.
        if (!sameName && database.SelectFirst("SELECT * FROM " + Bracketed(table) + " WHERE " + owner + " = ?", {to},
                                              Reach::AllRows))
            throw DatabaseError(DatabaseError::DuplicateKey,
                                "Lines are already stored under the name \"" + to + "\". Choose another name.");
        database.Execute("UPDATE " + Bracketed(table) + " SET " + owner + " = ? WHERE " + owner + " = ?", {to, from},
                         Reach::AllRows);
    });
}

void RenumberLine(Database& database, const QString& table, const QString& owner, qint64 from, qint64 to)
{
    database.Transact([&] {
        // This finds the line itself when from equals to, so callers must pass two different
        // numbers.
        if (HasLine(database, table, owner, to))
            throw DatabaseError(DatabaseError::DuplicateKey, QString("Number %1 is taken already.").arg(to));
        if (!database.Update(table, {owner, from}, {{2, to}}, Reach::AllRows))
            throw DatabaseError(DatabaseError::RowNotFound, "The line has been deleted meanwhile.");
    });
}

LineSave SaveLine(Database& database, const QString& table, const RecordValues& line, std::optional<qint64> readAs)
{
    const auto number = ParseInteger(line[2].trimmed());
    // A line read as 3 that now says "5" is renumbered; "3", or a text that is no integer, does
    // not count as a change.
    const bool renumbered = readAs && number && *number != *readAs;
    LineSave outcome = LineSave::Stored;
    database.Transact([&] {
        // An unchanged number is not tested, as the line would find itself.
        if (number && (!readAs || renumbered) && HasLine(database, table, line[1], *number)) {
            outcome = LineSave::NumberTaken;
            return;
        }
        if (!readAs) {
            database.Insert(table, FilledFields(line));
            return;
        }
        // Comes first, so that the row already has its new number when StoreRecord writes the
        // line.
        if (renumbered)
            RenumberLine(database, table, line[1], *readAs, *number);
        StoreRecord(database, table, line);
    });
    return outcome;
}

}
