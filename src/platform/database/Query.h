#pragma once

#include "platform/database/Connection.h"

// Whole statements of the dialect as SQL, with the connection's restriction on every table. They are made inside a
// scope of the connection.
namespace vm::inline database::engine {

/// Statements that fetch rows by their ids take this many at a time, as the table `ids`. Starting a statement costs
/// more than finding a row does.
constexpr qsizetype RowsAtATime = 64;
/// A scan reads this many rows at a time.
constexpr qsizetype ScanBatch = 4096;

/// Fills `ids`, whose parameters follow the statement's `bindingCount` others, with rows of `width` ids each.
void BindIds(Statement& statement, size_t bindingCount, std::span<const qint64> ids, int width);

struct Query {
    std::vector<FieldInfo> fields;
    /// For each field, its name in the first table; empty for one that comes from elsewhere or is computed.
    QStringList storedNames;
    QString tableName;
    /// What the statement calls its first table, if it gives it an alias.
    QString tableAlias;
    Reach reach = Reach::OwnRows;
    Parameters bindings;

    /// The number of row ids that name a row of the result: one for each table, or 0 for DISTINCT and totals.
    int idCount = 0;
    QString columnsSql;
    QString idsSql;
    /// From FROM to the end of ORDER BY.
    QString bodySql;
    /// Joins the statement's tables to `ids`.
    QString joinsByIdsSql;
    std::optional<qint64> top;
    /// Selects the columns and then the row id of the rows after the row id bound last, in storage order, a batch at
    /// a time. Empty unless the statement reads one table without DISTINCT, totals or TOP.
    QString scanSql;

    /// Selects `what` of the result's rows, of at most `limit` of them.
    QString Sql(const QString& what, std::optional<qint64> limit = {}) const;
    /// Selects the columns of the rows in `ids`, then each row's place there.
    QString SqlByIds() const;
};

Query TranslateSelect(Connection& connection, const QString& source, const Parameters& parameters, Reach reach);

/// A statement with the values that it binds.
struct BoundSql {
    QString sql;
    Parameters bindings;
};

/// Selects the places of the rows in `ids` that meet the condition, in order.
BoundSql TranslateRowTest(Connection& connection, const Query& query, const QString& condition,
                          const Parameters& parameters);

/// Runs an UPDATE or DELETE and answers the number of rows that it touched.
qint64 RunChange(Connection& connection, const QString& statement, const Parameters& parameters, Reach reach);

}
