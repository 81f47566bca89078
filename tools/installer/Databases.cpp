#include "installer/Databases.h"

#include "installer/StartingRows.h"
#include "platform/database/Database.h"

#include <QDir>

namespace vm::installer {
namespace {

using namespace sources;

/// Runs `write`, and lays the engine's refusal at the source line that asked for it.
void WriteFrom(const Place& place, const std::function<void()>& write)
{
    try {
        write();
    } catch (const DatabaseError& error) {
        throw SourceError(place, error.Description());
    }
}

void Fill(Database& database, const TableSource& table, const StartingRows& rows)
{
    WriteFrom(table.place, [&] { database.CreateTable(table.Info()); });
    for (const StartingRow& row : rows.value(table.name))
        WriteFrom(row.place, [&] { database.Insert(table.name, row.values); });
}

}

void MakeDatabases(const QString& sourceFolder, const QString& folder)
{
    const std::vector<TableSource> tables = ReadTables(sourceFolder);
    const StartingRows rows = ReadStartingRows(sourceFolder, tables);
    for (const DatabaseFile& file : DatabaseFiles) {
        Database database = Database::Create(QDir(folder).filePath(file.name));
        database.Transact([&] {
            for (const TableSource& table : tables) {
                if (table.home == file.home)
                    Fill(database, table, rows);
            }
        });
    }
}

}
