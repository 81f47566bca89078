/*
 * Builds the SQL that finds a project's activities, and sums their durations. The list and the sum
 * share one WHERE clause, so they agree on which activities belong.
 */
#include "accounts/ProjectActivities.h"

#include "foundation/Tables.h"
#include "platform/database/Dialect.h"
#include "platform/system/Settings.h"

namespace vm::accounts {
namespace {

const QString linked = " WHERE [Customer Name] = ? AND SourceDocType = 'project' AND SourceDocId = ?";

}

QString LinkedActivitiesSelect(const Database& database, const QString& table)
{
    const TableInfo info = database.Table(table);
    // Sorts by the second field, or by the third where the second is the account's name.
    const int sortField = info.Field(2).name.compare("Customer Name", Qt::CaseInsensitive) == 0 ? 3 : 2;
    const QString direction = GetSwitchSetting(table, "Descending Sort") ? " DESC" : "";
    return "SELECT * FROM " + Bracketed(table) + linked + " ORDER BY " + Bracketed(info.Field(sortField).name) +
           direction;
}

Parameters LinkOf(const ProjectKey& project)
{
    // In the order of the two placeholders: account, then project name.
    return {project.customerName, project.name};
}

double ProjectHours(const Database& database, const ProjectKey& project)
{
    const Value minutes = database.SelectValue("SELECT SUM(Duration) FROM Activities" + linked, LinkOf(project));
    return minutes.Number() / 60;
}

}
