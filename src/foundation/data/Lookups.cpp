/*
 * Reads lists and single values for windows to show, and writes the rows of code tables. FillList
 * and SaveLookupRow run their work through RepairingDamage, which may run it twice, and show a
 * message when it fails. LookupValue lets database errors through to its caller, while StaffName
 * answers them with the id.
 */
#include "foundation/data/Lookups.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Messages.h"
#include "platform/database/Dialect.h"

namespace vm::inline data {

QStringList FillList(const QString& source, int position, const Parameters& parameters)
{
    QStringList entries;
    try {
        RepairingDamage([&] {
            // A second run after a repair would otherwise add its entries to those of the broken
            // first one.
            entries.clear();
            Database& database = DatabaseOf(source);
            const bool wholeTable = !IsSelect(source);
            const QString statement = wholeTable ? "SELECT " + Bracketed(database.Table(source).Field(position).name) +
                                                       " FROM " + Bracketed(source)
                                                 : source;
            for (const Record& row : database.Select(statement, parameters)) {
                // The statement made for a whole table selects one column, so its value is at 1
                // whatever `position` is; a given SELECT is read at `position` itself.
                if (const Value& value = row[wholeTable ? 1 : position]; !value.IsNull())
                    entries += value.Text();
            }
        });
    } catch (const DatabaseError& error) {
        ShowMessage(Msg::CannotOpenRecords, "\n\n" + source + "\n\n" + error.Description());
    }
    return entries;
}

QStringList ContactsOf(const QString& customerName)
{
    return FillList("SELECT [Contact Name] FROM Contacts WHERE [Customer Name] = ? ORDER BY [Contact Name]", 1,
                    {customerName});
}

QString LookupValue(const QString& table, const Key& key, int position)
{
    const Value value = DatabaseOf(table).Find(table, key).value_or(Record())[position];
    // A Double or Money of 2.5 is shown as 2.50, while a whole-number 2 keeps its plain text.
    const bool fractional = std::holds_alternative<double>(value.Held()) || std::holds_alternative<Money>(value.Held());
    return fractional ? value.Format(u"0.00") : value.Text();
}

QString StaffName(const QString& userId)
{
    if (userId.isEmpty())
        return userId;
    try {
        const QString name = LookupValue(SystemUsers::Table, {userId}, SystemUsers::UserName).trimmed();
        // A missing user and a name made up of blanks both come out empty here.
        return name.isEmpty() ? userId : name;
    } catch (const DatabaseError&) {
        return userId;
    }
}

QStringList FillTableList()
{
    const QStringList hidden{"Colours", Counters::Table, Filters::Table, CompanyDetails::Table,
                             SystemUserAccess::Table};
    QStringList tables = DataDb().TableNames();
    tables.removeIf([&](const QString& table) { return hidden.contains(table) || table.startsWith("MSys"); });
    return tables;
}

bool SaveLookupRow(const QString& table, const CodeRow& row, const std::optional<QString>& loadedCode)
{
    try {
        RepairingDamage([&] {
            Database& database = DataDb();
            FieldValues fields{{CodeTables::Code, row.code}, {CodeTables::Description, row.description}};
            // A table that ends at the description has no fields for colour and picture; TimeZones
            // is excepted by name, whatever its field count.
            if (database.Table(table).FieldCount() > CodeTables::Description && table != TimeZones::Table) {
                fields[CodeTables::Colour] = row.colour;
                fields[CodeTables::PictureFile] = row.pictureFile;
            }
            database.Transact([&] {
                // A row found under its old code takes the new one from `fields`; when the old row
                // is gone, Update answers false and the row is added instead.
                if (!loadedCode || !database.Update(table, {*loadedCode}, fields))
                    database.Insert(table, fields);
            });
        });
        return true;
    } catch (const DatabaseError& error) {
        ShowMessage(Msg::CannotSaveCode, "\n\n" + error.Description() + ".");
        return false;
    }
}

}
