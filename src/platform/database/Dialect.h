#pragma once

#include "platform/database/Value.h"

#include <functional>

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
/// One date literal of a statement: the text between its "#" marks, trimmed, and the moment that it stands for.
struct DateLiteral {
    QString text;
    Moment moment;

    /// Written in figures with the month first, which the dialect reads alike in every locale.
    bool IsMonthFirst() const;
};
/// `text` with each date literal written anew by `write`, which answers what is to stand between its "#" marks. A
/// literal that is no date stays as it stands, and texts and bracketed names are passed over.
QString WithDatesWritten(const QString& text, const std::function<QString(const DateLiteral&)>& write);
/// `text` for another workstation: each date literal that the locale reads its own way, as one with a month's name,
/// written as every locale reads it, "2027-03-01" or "2027-03-01 17:30:00"; one with the month first stays.
QString WithLocaleFreeDates(const QString& text);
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
