#pragma once

#include "platform/database/Connection.h"

// Whole statements of the dialect as SQL, with the connection's restriction on every table. They are made inside a
// scope of the connection.
namespace vm::inline database::engine {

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
    /// The FROM and WHERE that find one row of the result by its ids, which are the parameters after `bindings`.
    QString oneRowSql;
    std::optional<qint64> top;

    /// Selects `what` of the result's rows, of at most `limit` of them.
    QString Sql(const QString& what, std::optional<qint64> limit = {}) const;
};

Query TranslateSelect(Connection& connection, const QString& source, const Parameters& parameters, Reach reach);

/// A statement with the values that it binds.
struct BoundSql {
    QString sql;
    Parameters bindings;
};

/// Answers a row when the one whose id is the parameter after `bindings` meets the condition.
BoundSql TranslateRowTest(Connection& connection, const Query& query, const QString& condition,
                          const Parameters& parameters);

/// Runs an UPDATE or DELETE and answers the number of rows that it touched.
qint64 RunChange(Connection& connection, const QString& statement, const Parameters& parameters, Reach reach);

}
