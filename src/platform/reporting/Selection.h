#pragma once

#include "platform/database/Value.h"

// Selection formulas, which say what rows a report prints. docs/REPORTS.md describes them.
namespace vm::inline reporting {

/// One comparison. A formula is any number of them, all of which must hold.
struct Criterion {
    /// A literal. `Date(y,m,d)` is a whole day, and has its first moment as its value.
    struct Operand {
        Value value;
        bool isDay = false;
    };

    /// "Table.Field", or "@Name" for a formula field.
    QString field;
    /// "=", "<>", "<", "<=", ">", ">=", "Like", or "in" with two operands.
    QString comparison;
    std::vector<Operand> operands;
};

/// Throws when the formula is malformed. The empty formula selects everything.
std::vector<Criterion> ParseSelection(const QString& formula);

/// The criterion as a condition of the query dialect on `subject`, whose values are appended to `parameters`.
QString ConditionOf(const Criterion& criterion, const QString& subject, FieldType type, Parameters& parameters);

/// `text` as a literal that nothing in it can end.
QString QuotedLiteral(QString text, QChar quote = u'"');
QString DayLiteral(QDate day);
/// The literal that the whole of `text` spells, if it does.
std::optional<Criterion::Operand> ParseLiteral(const QString& text);

}
