#pragma once

#include "platform/database/Catalogue.h"
#include "reports/Definitions.h"

#include <QDate>

#include <functional>

// Turning the answers to a report's prompts into its selection formula. docs/REPORTS.md describes the formulas.
namespace vm::reports {

/// One prompt row as it stands when the report is run.
struct PromptRow {
    QString table;
    QString field;
    QString op;
    bool required = false;
    bool dateTime = false;
    /// None for a row without a value control.
    std::optional<PromptKind> kind;
    /// What the first and the second control hold: a text, or "True" or "False" for a check box.
    QString a;
    QString b;
    /// What the date boxes hold.
    std::optional<QDate> dayA;
    std::optional<QDate> dayB;
};

/// The type of a field of the business database; none when there is no such table or field.
using FieldTypes = std::function<std::optional<FieldType>(const QString& table, const QString& field)>;

/// A row's term of the formula.
struct Term {
    /// Empty when the row selects nothing.
    QString text;
    /// The row holds a value that its field cannot be compared with.
    bool refused = false;
};

Term TermOf(const PromptRow& row, const FieldTypes& types);

/// The formula of all rows, or the first row that is required and empty or that refuses its value.
struct Selection {
    QString formula;
    std::optional<size_t> refusedRow;
};

Selection BuildSelection(const std::vector<PromptRow>& rows, const FieldTypes& types);

/// The caption of a field of the business database; the field's name when it has none.
using FieldCaptions = std::function<QString(const QString& table, const QString& field)>;

/// The criteria of a selection formula in a reader's words: each field by its caption, each value as a report
/// prints it, and the comparisons joined by "and", as "Due Date is on or before 29 Dec 2026". Empty for the empty
/// formula.
QString CriteriaWords(const QString& selection, const FieldCaptions& captions);

/// The formula field `criteria` that a layout can print: `criteria='...'`, the criteria in a reader's words.
QString CriteriaFormula(const QString& selection, const FieldCaptions& captions);

/// Whether a list may be filled from `statement`: one SELECT, which can change nothing.
bool IsReadOnlySelect(const QString& statement);

}
