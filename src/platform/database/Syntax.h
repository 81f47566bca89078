#pragma once

#include "platform/database/Dialect.h"

// The query dialect as a tree, and the parser that makes it.
namespace vm::inline database::engine {

struct Expression {
    enum Kind {
        Constant,
        /// `value` is its 0-based number.
        Parameter,
        /// `text` is its name, `qualifier` that of its table, if given.
        Field,
        /// And or Or, by `text`, over two or more operands.
        Junction,
        Not,
        Comparison,
        Between,
        In,
        IsNull,
        Like,
        /// + - * / or &, by `text`.
        Arithmetic,
        /// COUNT, SUM, MIN, MAX or AVG, by `text`; COUNT(*) has no operand.
        Total,
    };

    Kind kind = Constant;
    QString text;
    std::vector<Expression> operands;
    QString qualifier;
    Value value;
};

struct SelectedColumn {
    /// None for `*`.
    std::optional<Expression> expression;
    /// The column's alias, or the table before `.*`.
    QString name;
};

struct TableReference {
    QString name;
    QString alias;
    bool isLeftJoined = false;
    std::optional<Expression> joinCondition;
};

struct Ordering {
    Expression expression;
    bool isDescending = false;
};

struct SelectSyntax {
    bool isDistinct = false;
    std::optional<qint64> top;
    std::vector<SelectedColumn> columns;
    std::vector<TableReference> tables;
    std::optional<Expression> where;
    std::vector<Expression> groupBy;
    std::optional<Expression> having;
    std::vector<Ordering> orderBy;
    int parameterCount = 0;
};

struct Assignment {
    Expression field;
    Expression value;
};

/// An UPDATE or, without assignments, a DELETE.
struct ChangeSyntax {
    TableReference table;
    std::vector<Assignment> assignments;
    std::optional<Expression> where;
    int parameterCount = 0;
};

struct ConditionSyntax {
    Expression expression;
    int parameterCount = 0;
};

/// A table's name stands for the selection of all its rows and fields.
SelectSyntax ParseSource(const QString& source);
ChangeSyntax ParseChange(const QString& statement);
ConditionSyntax ParseCondition(const QString& condition, Precedence precedence = Precedence::AndFirst);

}
