/*
 * Reads and writes two kinds of options: the company record in the data database, and on/off
 * switches kept as one setting per table. Which tables offer a switch comes from the definitions
 * database, while its state comes from the settings, so loading joins the two and saving the
 * switches touches the settings alone.
 */
#include "shell/OptionSettings.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "platform/system/Settings.h"

namespace vm::shell {
namespace {

QString KeyOf(TableSetting setting)
{
    return setting == TableSetting::DescendingSort ? "Descending Sort" : "Exit On Save";
}

}

RecordValues LoadCompanyDetails()
{
    const auto row = DataDb().SelectFirst(CompanyDetails::Table);
    return row ? row->Texts() : RecordValues(CompanyDetails::StandardFieldCount);
}

void SaveCompanyDetails(const RecordValues& details)
{
    FieldValues fields;
    for (int position = 1; position <= CompanyDetails::StandardFieldCount; ++position)
        fields[position] = details[position];

    // The table has no key, so the first row is rewritten in front of the others.
    Database& data = DataDb();
    // All rows are read before the delete, and the loop starts at 1 because the new record stands
    // in for row 0. With three rows, rows 1 and 2 go back behind it; with none, only the new
    // record is inserted.
    data.Transact([&] {
        const auto rows = data.SelectAll(CompanyDetails::Table);
        data.Execute("DELETE FROM [Company Details]");
        data.Insert(CompanyDetails::Table, fields);
        for (std::size_t index = 1; index < rows.size(); ++index) {
            FieldValues other;
            for (int position = 1; position <= rows[index].Count(); ++position)
                other[position] = rows[index][position];
            data.Insert(CompanyDetails::Table, other);
        }
    });
}

std::vector<TableSwitch> LoadTableSwitches(TableSetting setting)
{
    const QString flag = setting == TableSetting::DescendingSort ? "SORTOPTION" : "FORMCLOSE";
    std::vector<TableSwitch> switches;
    // The column name is joined into the text because an SQL parameter cannot stand for a column.
    // It is one of two fixed words.
    for (const Record& row : DefinitionsDb().SelectAll("SELECT * FROM [Table Definitions] WHERE " + flag +
                                                       " <> 0 ORDER BY [DISPLAYNAME]")) {
        const QString table = row[TableDefinitions::TableName].Text();
        switches.push_back(
            {table, row[TableDefinitions::DisplayName].Text(), GetNumberSetting(table, KeyOf(setting)) != 0});
    }
    return switches;
}

void SaveTableSwitches(TableSetting setting, const std::vector<TableSwitch>& switches)
{
    for (const TableSwitch& entry : switches)
        SaveSetting(entry.table, KeyOf(setting), entry.on ? "1" : "0");
}

}
