/*
 * Reads and writes rows by position: the sub-table's first field is the owner's key, the second
 * the row's number. Saving replaces the whole set, so that edits, deletions and a new order need
 * no tracking.
 */
#include "service/SubRows.h"

#include "platform/values/Dates.h"

namespace vm::service {

std::vector<RecordValues> LoadSubRows(const Database& database, const QString& table, const Value& owner)
{
    const TableInfo info = database.Table(table);
    const QString key = info.fields.at(0).name;
    const QString number = info.fields.at(1).name;
    std::vector<RecordValues> rows;
    for (const Record& stored : database.SelectAll(
             "SELECT * FROM [" + table + "] WHERE [" + key + "] = ? ORDER BY [" + number + "]", {owner})) {
        RecordValues row(static_cast<int>(info.fields.size()));
        // Rows and records count positions from 1, info.fields from 0.
        for (int position = 1; position <= row.Count(); ++position) {
            const Value& value = stored[position];
            const bool isDate = info.fields.at(position - 1).type == FieldType::Date;
            // A date keeps its time of day, so that a row the user leaves alone is stored again as it was.
            row[position] = isDate && value.When() ? GeneralDate(*value.When()) : value.Text();
        }
        rows.push_back(row);
    }
    return rows;
}

void SaveSubRows(Database& database, const QString& table, const Value& owner, const std::vector<RecordValues>& rows)
{
    const TableInfo info = database.Table(table);
    // Deleting and inserting belong together: an insert that fails must not leave the owner
    // without its former rows.
    database.Transact([&] {
        database.Execute("DELETE FROM [" + table + "] WHERE [" + info.fields.at(0).name + "] = ?", {owner});
        qint64 number = 0;
        for (const RecordValues& row : rows) {
            FieldValues fields;
            // Starts after the key and the number, which are set below whatever the row holds.
            // Empty texts are left out of the insert.
            for (int position = 3; position <= row.Count(); ++position) {
                if (!row[position].isEmpty())
                    fields[position] = row[position];
            }
            fields[1] = owner;
            // With rows 1, 2 and 3 stored and the second removed, the third is stored as 2.
            fields[2] = ++number;
            database.Insert(table, fields);
        }
    });
}

}
