#pragma once

#include "foundation/windows/RelatedList.h"
#include "platform/values/Moment.h"

// The tables that an account's window lists, and what their new rows take over from the account.
namespace vm::accounts {

/// In the order of the account window's tabs; each tab's key is its table's name.
const std::vector<RelatedTable>& AccountTables();
/// Null for a table that the account window does not list.
const RelatedTable* AccountTable(const QString& table);

/// A new row of the table for the account in hand, before the table's own defaults: the account's name, and what
/// else the row takes over from the account as the window shows it.
RecordValues NewRelatedRowDefaults(const QString& table, const RecordValues& account, const QString& userId,
                                   Moment now);

}
