#pragma once

#include "platform/database/Database.h"

// The criteria that users write for filters and statistics: one condition a line, joined by And or Or.
namespace vm::records {

struct CriteriaField {
    /// What the criteria call it: its caption, or its name.
    QString shownName;
    FieldInfo field;
};

/// The table's fields under their own names.
std::vector<CriteriaField> FieldsByName(const TableInfo& table);
/// The table's first fields under those captions. One whose caption cannot stand in brackets keeps its name.
std::vector<CriteriaField> FieldsByCaption(const TableInfo& table, const QStringList& captions);

/// `[Field] operator value`, with the value written as the field's type asks.
QString ConditionLine(const CriteriaField& field, const QString& comparison, const QString& value);

/// Criteria as they are kept for every workstation: each date in a form that reads the same in every locale. A date in
/// figures with the month first, which reads so already, stays as the user typed it.
QString StoredCriteria(const QString& shown);
/// Kept criteria as the user reads and writes them: each date in the locale's medium form, but one in figures with the
/// month first, as typed.
QString ShownCriteria(const QString& stored);

/// `criteria` with the fields' own names in place of their shown ones. Quoted values stay as they are.
QString TranslateCaptions(const QString& criteria, const std::vector<CriteriaField>& fields);

struct SortOrder {
    /// 0 sorts by the first field, ascending.
    int position = 0;
    bool descending = false;
};

/// The SELECT of the rows that meet `criteria`, in which Or binds more tightly than And. Throws unless the criteria are
/// empty or one condition over the table's fields.
QString FilterSelect(const TableInfo& table, const QString& criteria, SortOrder order);

/// What a user ran in a list's filter: criteria over the table's own field names, and an order.
struct ListFilter {
    QString criteria;
    SortOrder order;
};

}
