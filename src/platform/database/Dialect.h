#pragma once

#include "platform/database/Value.h"

// Building statements of the query dialect from parts that users supply. docs/QUERIES.md describes the dialect.
namespace vm::inline database {

/// Whether a source is a statement rather than a table's name.
bool IsSelect(QStringView source);
/// The first table after FROM; a source that is not a statement is itself the name.
QString TableNameFromSQL(const QString& source);

/// The name in brackets. Throws for a name that brackets cannot hold.
QString Bracketed(const QString& name);
/// The value as a literal, for statements that are kept as text. Elsewhere, use a parameter.
QString Literal(const Value& value);
/// `text` as a Like pattern that matches only itself.
QString EscapeLike(const QString& text);

/// The condition that `field`, a name as it stands in the statement, has no value: Null, as we store it, or the empty
/// text that other programs leave, in a field of any type.
QString HasNoValue(const QString& field);
/// The condition that `field` has a value: it is neither Null nor the empty text.
QString HasValue(const QString& field);
/// The condition that `field` has no value or is 0, as a document number that links nothing, in a number field or as
/// the text "0".
QString HasNoValueOrZero(const QString& field);

/// Which connective binds more tightly. Users' filters read "a And b Or c" as "a And (b Or c)".
enum class Precedence { AndFirst, OrFirst };

/// Checks that typed `criteria` is one condition over the fields of `table`, and answers it fully parenthesised, safe
/// to place after WHERE or beside another condition. Throws when it is anything else.
QString CheckedCondition(const TableInfo& table, const QString& criteria, Precedence precedence = Precedence::AndFirst);

struct DateBounds {
    std::optional<Moment> lowest;
    std::optional<Moment> highest;
};
/// The dates between which `criteria` holds `field`: its comparisons and Betweens with dates that every row must
/// meet, those under Or or Not left aside. Throws for criteria that do not parse.
DateBounds BoundsOf(const QString& criteria, const QString& field, Precedence precedence = Precedence::AndFirst);

}
