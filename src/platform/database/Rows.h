#pragma once

#include "platform/database/Connection.h"

namespace vm::inline database::engine {

/// The single rows of one table, as far as they are within reach. Lives inside a scope of the connection.
class Rows {
public:
    Rows(Connection& connection, const QString& table, Reach reach);

    std::optional<Record> Find(const Key& key) const;
    std::optional<QString> ReadSecret(const Key& key, int position) const;
    std::optional<qint64> RowIdOf(const Key& key) const;

    qint64 Insert(const FieldValues& values);
    /// False when there is no such row.
    bool Update(qint64 rowId, const FieldValues& values);
    bool Delete(qint64 rowId);

    const TableInfo& Table() const { return *m_table; }

private:
    /// Stands on the row's `columns`, if there is such a row.
    std::optional<Statement> SelectByKey(const QString& columns, const Key& key) const;
    std::optional<Statement> SelectByRowId(const QString& columns, qint64 rowId) const;
    std::optional<Statement> SelectWhere(const QString& columns, QString condition, Parameters values) const;
    Value Storable(int position, const Value& value) const;
    /// Refuses a key that another table of the series holds.
    void CheckKeyUnshared(const Key& key) const;
    /// Checks the required fields that `written` leaves alone. False when there is no such row.
    bool CheckRestOfRow(qint64 rowId, const FieldValues& written) const;

    Connection& m_connection;
    std::shared_ptr<const StoredTable> m_table;
    Reach m_reach;
};

}
