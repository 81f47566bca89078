#pragma once

#include "platform/database/Syntax.h"

namespace vm::inline database::engine {

/// An expression on its way to SQL.
struct Term {
    /// Empty for a constant, which is bound only once its type is settled.
    QString sql;
    /// None for Null.
    std::optional<FieldType> type;
    std::optional<Value> constant;
    bool isParameter = false;
    /// SQLite's true is 1, the dialect's -1.
    bool isCondition = false;
    /// Worked exactly by `vm_reckon`, whose text `sql` is: elsewhere than in further arithmetic it is read as the
    /// nearest double, and a column of an amount gives every digit (`ExactSql`).
    bool isExact = false;
    /// For a plain field: which one, and in which of the statement's tables.
    const FieldInfo* field = nullptr;
    int table = 0;

    /// Where `sql` ends a chain of like operations: what the next one of them extends, so that a long chain of them
    /// makes SQL as flat as the typed text, which SQLite's parser takes however long it is.
    struct Chain {
        enum Kind {
            /// `parts` is one text: a sum or difference of whole numbers, their product, or texts joined by `+` or
            /// `&`, without the brackets that `sql` puts around it.
            Sum,
            Product,
            Joined,
            Concatenated,
            /// `parts` are the arguments of `vm_reckon` or `vm_dated`.
            Reckoned,
            Dated,
        };
        Kind kind;
        QStringList parts;
    };
    std::optional<Chain> chain;
};

/// Turns the expressions of one statement into SQL, checking names and types. No text of the statement reaches the
/// SQL: names come from the catalogue and values are bound.
class Translator {
public:
    /// Throws unless there are as many parameters as the statement has marks.
    Translator(const Parameters& parameters, int markCount);

    /// Makes a table's fields known, and answers what the SQL calls it. The table must outlive the translator.
    QString AddTable(const TableInfo& table, const QString& alias);
    static QString SqlAlias(int table) { return 't' + QString::number(table); }
    /// The number of the table with that alias or name.
    int TableCalled(const QString& name) const;

    Term Translate(const Expression& expression);
    Term FieldOf(int table, int position);
    QString ValueSql(const Term& term);
    /// The exact text of a term worked exactly, else its value.
    QString ExactSql(const Term& term);
    QString ConditionSql(const Expression& expression);
    /// What an UPDATE assigns to the field of the first table.
    QString StoredSql(const FieldInfo& field, const Expression& expression);

    /// Answers the parameter's number.
    qsizetype Bind(const Value& value);
    const Parameters& Bindings() const { return m_bindings; }

    /// From now on totals may be used, and the fields that are used outside them are noted.
    void AllowTotals();
    bool HasTotals() const { return m_hasTotals; }
    const std::vector<Term>& FieldsOutsideTotals() const { return m_fieldsOutsideTotals; }

private:
    struct KnownTable {
        const TableInfo* info;
        QString name;
    };

    Term Field(const Expression& expression);
    Term Junction(const Expression& expression);
    Term Compared(const Expression& expression);
    static QString ToTheSecond(const QString& subject, const Expression& expression, const QStringList& others);
    Term Like(const Expression& expression);
    Term Arithmetic(const Expression& expression);
    Term DateArithmetic(const Term& left, const QString& sign, const Term& right);
    Term ExactArithmetic(const Term& left, const QString& sign, const Term& right, FieldType type);
    Term Total(const Expression& expression);
    QString TextSql(const Term& term);
    QString BoundSql(const Value& value) { return '?' + QString::number(Bind(value)); }

    const Parameters& m_parameters;
    Parameters m_bindings;
    std::vector<KnownTable> m_tables;
    bool m_allowsTotals = false;
    bool m_hasTotals = false;
    std::vector<Term> m_fieldsOutsideTotals;
};

}
