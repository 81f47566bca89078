#pragma once

#include "platform/database/Database.h"

// Report definitions and their selection items, which the definitions database keeps.
namespace vm::reports {

/// The kind of prompt that a selection item asks with.
enum class PromptKind { TextBox = 0, DropDownList, CheckBox, Date, ExtendedList };

/// One criterion that a report prompts for: a row of Report Selection, with the report's name first.
struct SelectionItem {
    QString Name;
    QString Category;
    int ItemNo = 0;
    QString TableName;
    QString FieldName;
    QString Operator;
    int OptionType = 0;
    QString DefaultA;
    QString DefaultB;
    bool RequiredField = false;
    QString LookupTableName;
    /// The 0-based place of the offered field among the lookup table's or the lookup query's fields.
    int LookupFieldName = 0;
    QString LookupSelect;
    bool DateTimeField = false;

    bool operator==(const SelectionItem&) const = default;
};

/// The report's items in item order. Nulls read as empty texts, 0 and No.
std::vector<SelectionItem> LoadSelectionItems(const Database& definitions, const QString& category,
                                              const QString& reportName);
/// Replaces the report's items by `items`, numbered 1 to n in their order, under this category and name.
/// Throws on the first failure; run it inside the transaction that also writes the definition.
void SaveSelectionItems(Database& definitions, const QString& category, const QString& reportName,
                        const std::vector<SelectionItem>& items);

struct ReportKey {
    QString category;
    QString name;
};

/// Every definition, by category and then by name.
std::vector<ReportKey> ListReports(const Database& definitions);

/// What running a report needs to know before its criteria are asked.
struct ReportAccess {
    /// From the definition's default destination: the window, unless it says exactly "Printer" or "Disk File".
    int destination = 0;
    /// The stored form of the password; empty when the report has none.
    QString password;
};

/// None when there is no such definition.
std::optional<ReportAccess> ReadReportAccess(const Database& definitions, const ReportKey& report);

/// Records that the user has just run the report. False when the definition is gone.
bool UpdateLastSelected(Database& definitions, const ReportKey& report, const QString& userId);

}
