/*
 * Reads and writes report definitions and the criteria they prompt for, all in the definitions
 * database. A report is identified by its category and name together, and its criteria are rows
 * under the same pair, ordered by item number. Criteria are saved by replacing the whole set,
 * while running a report needs just ReadReportAccess beforehand and UpdateLastSelected to note the
 * run.
 */
#include "reports/Definitions.h"

#include "foundation/Tables.h"
#include "platform/system/Clock.h"

namespace vm::reports {

// A report without criteria gives an empty list, not an error.
std::vector<SelectionItem> LoadSelectionItems(const Database& definitions, const QString& category,
                                              const QString& reportName)
{
    using enum ReportSelection::Position;
    std::vector<SelectionItem> items;
    const RecordSet rows = definitions.Select("SELECT * FROM [Report Selection] WHERE [CATEGORY] = ? And [NAME] = ? "
                                              "ORDER BY [ITEMNO]",
                                              {category, reportName});
    for (const Record& row : rows) {
        items.push_back({.Name = row[Name].Text(),
                         .Category = row[Category].Text(),
                         .ItemNo = static_cast<int>(row[ItemNo].Integer()),
                         .TableName = row[TableName].Text(),
                         .FieldName = row[FieldName].Text(),
                         .Operator = row[Operator].Text(),
                         .OptionType = static_cast<int>(row[OptionType].Integer()),
                         .DefaultA = row[DefaultA].Text(),
                         .DefaultB = row[DefaultB].Text(),
                         .RequiredField = row[RequiredField].Bool(),
                         .LookupTableName = row[LookupTableName].Text(),
                         .LookupFieldName = static_cast<int>(row[LookupFieldName].Integer()),
                         .LookupSelect = row[LookupSelect].Text(),
                         .DateTimeField = row[DateTimeField].Bool()});
    }
    return items;
}

// The Name, Category and ItemNo inside the items are ignored in favour of the arguments and a
// fresh count. Items numbered 2, 5 and 9 are stored as 1, 2 and 3, and items loaded from one
// report can be saved under another.
void SaveSelectionItems(Database& definitions, const QString& category, const QString& reportName,
                        const std::vector<SelectionItem>& items)
{
    using enum ReportSelection::Position;
    // Delete and inserts belong together: if an insert throws, the former criteria come back
    // instead of a partial set.
    definitions.Transact([&] {
        definitions.Execute("DELETE FROM [Report Selection] WHERE [CATEGORY] = ? And [NAME] = ?",
                            {category, reportName});
        int number = 0;
        for (const SelectionItem& item : items) {
            // A new member of SelectionItem has to be added here and in LoadSelectionItems, or it
            // is lost on the next save.
            definitions.Insert(ReportSelection::Table, {{Category, category},
                                                        {Name, reportName},
                                                        {ItemNo, ++number},
                                                        {TableName, item.TableName},
                                                        {FieldName, item.FieldName},
                                                        {Operator, item.Operator},
                                                        {OptionType, item.OptionType},
                                                        {DefaultA, item.DefaultA},
                                                        {DefaultB, item.DefaultB},
                                                        {RequiredField, item.RequiredField},
                                                        {LookupTableName, item.LookupTableName},
                                                        {LookupFieldName, item.LookupFieldName},
                                                        {LookupSelect, item.LookupSelect},
                                                        {DateTimeField, item.DateTimeField}});
        }
    });
}

std::vector<ReportKey> ListReports(const Database& definitions)
{
    std::vector<ReportKey> reports;
    for (const Record& row : definitions.Select(ReportDefinitions::Table))
        reports.push_back({row[ReportDefinitions::Category].Text(), row[ReportDefinitions::ReportName].Text()});
    return reports;
}

std::optional<ReportAccess> ReadReportAccess(const Database& definitions, const ReportKey& report)
{
    // The order must be category, then name, as in UpdateLastSelected.
    const Key key{report.category, report.name};
    const auto row = definitions.Find(ReportDefinitions::Table, key);
    if (!row)
        return {};
    const QString destination = (*row)[ReportDefinitions::DefaultDestination].Text();
    // The comparison is exact, so "printer" in lower case gives 0, the window. The password does
    // not come from the row already read but through ReadSecret, and a missing one becomes the
    // empty text.
    return ReportAccess{
        .destination = destination == "Disk File" ? 2
                       : destination == "Printer" ? 1
                                                  : 0,
        .password = definitions.ReadSecret(ReportDefinitions::Table, key, ReportDefinitions::Password).value_or("")};
}

// Changes just the two "last selected" fields and leaves the rest of the definition alone. The
// time comes from this program's clock, not from a database expression.
bool UpdateLastSelected(Database& definitions, const ReportKey& report, const QString& userId)
{
    return definitions.Update(ReportDefinitions::Table, {report.category, report.name},
                              {{ReportDefinitions::LastSelected, Now()}, {ReportDefinitions::LastSelectedBy, userId}});
}

}
