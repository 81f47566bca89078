/*
 * Translates between the stored access level, one number for a user and a table, and the four
 * rights of a TableAccess. Reading keeps the order of the tables asked for, and saving writes the
 * rows in one transaction, so a caller can load, change and store the same vector.
 */
#include "shell/UserAccess.h"

#include "foundation/Tables.h"
#include "foundation/data/Records.h"
#include "foundation/data/Rights.h"

namespace vm::shell {

int LevelOf(const TableAccess& access)
{
    // View and edit, for example, give 4 + 1 = 5.
    return (access.CanDelete ? 8 : 0) + (access.CanEdit ? 4 : 0) + (access.CanAdd ? 2 : 0) + (access.CanView ? 1 : 0);
}

std::vector<TableAccess> LoadUserLevels(const QString& userId, const QStringList& tables)
{
    using enum SystemUserAccess::Position;
    const auto rows =
        DataDb().SelectAll("SELECT * FROM [System User Access] WHERE USERID = ?", {userId}, Reach::AllRows);
    std::vector<TableAccess> levels;
    for (const QString& table : tables) {
        // Table names match regardless of case, and the first matching row counts.
        const auto row = std::ranges::find_if(rows, [&](const Record& stored) {
            return stored[TableName].Text().compare(table, Qt::CaseInsensitive) == 0;
        });
        levels.push_back(row == rows.end() ? TableAccess{table} : AccessFromLevel(table, (*row)[AccessLevel]));
    }
    return levels;
}

void SaveUserLevels(const QString& userId, const std::vector<TableAccess>& levels)
{
    Database& data = DataDb();
    data.Transact([&] {
        for (const TableAccess& access : levels) {
            RecordValues row(SystemUserAccess::StandardFieldCount);
            row[SystemUserAccess::UserId] = userId;
            row[SystemUserAccess::TableName] = access.TableName;
            row[SystemUserAccess::AccessLevel] = QString::number(LevelOf(access));
            StoreRecord(data, SystemUserAccess::Table, row);
        }
    });
}

void MoveAccessRows(Database& data, const QString& from, const QString& to)
{
    if (from == to)
        return;
    // Ids that differ only in letter case name the same rows, which then only change their spelling.
    if (from.compare(to, Qt::CaseInsensitive) != 0)
        data.Execute("DELETE FROM [System User Access] WHERE USERID = ?", {to}, Reach::AllRows);
    // The delete has to come before this, as afterwards it would also take the rows just renamed.
    data.Execute("UPDATE [System User Access] SET USERID = ? WHERE USERID = ?", {to, from}, Reach::AllRows);
}

}
