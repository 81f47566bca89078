#pragma once

#include "platform/values/RecordValues.h"

#include <vector>

// What the options dialog reads and writes, apart from its plain settings.
namespace vm::shell {

/// The firm's details: the first row of Company Details, or empty texts when it has none. Throws when unreadable.
RecordValues LoadCompanyDetails();
/// Writes the first row, adding it when the table has none. Whole or absent; throws on failure.
void SaveCompanyDetails(const RecordValues& details);

/// One table's switch on the Sorting or the Forms tab.
struct TableSwitch {
    QString table;
    QString displayName;
    bool on = false;
};

/// The switches that a per-table setting offers: "Descending Sort" for the tables whose definition has SORTOPTION,
/// "Exit On Save" for those with FORMCLOSE. In order of their display names.
enum class TableSetting { DescendingSort, ExitOnSave };
std::vector<TableSwitch> LoadTableSwitches(TableSetting setting);
/// Writes the setting of every table, "1" or "0".
void SaveTableSwitches(TableSetting setting, const std::vector<TableSwitch>& switches);

}
