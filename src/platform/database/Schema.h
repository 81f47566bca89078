#pragma once

#include "platform/database/Sqlite.h"

#include <map>

namespace vm::inline database::engine {

/// A table of the catalogue, with what its rows' statements need worked out once.
struct StoredTable : TableInfo {
    /// The table as SQL names it.
    QString sqlName;
    /// What each field holds in a new row that gives it no value.
    std::vector<Value> defaults;
    /// 0 when the table has no auto-number.
    int autoNumberPosition = 0;
    /// Takes every field, in order.
    QString insertSql;
    /// The condition on the table `t0` that takes the key's values as its first parameters.
    QString keySql;
    /// What every read sees of all fields of `t0`.
    QString columnsSql;
};

/// The field of the table called `alias` as reads and conditions see it, its secrecy applied.
QString VisibleSql(const QString& alias, const FieldInfo& field);

/// The catalogue of one file, which lives in the tables `vm_Tables` and `vm_Fields`. Every change to it gives the
/// file a new stamp, by which other workstations notice. All calls are made inside a transaction.
class Schema {
public:
    /// `name` is what statements call the file.
    explicit Schema(QString name) : m_name(std::move(name)) {}

    /// Adds the catalogue's tables to an empty file.
    void Establish(Sqlite& sqlite);
    bool IsEstablished(Sqlite& sqlite) const;
    /// Reads the catalogue again if its stamp has changed.
    void Refresh(Sqlite& sqlite);

    QStringList TableNames() const;
    bool Has(const QString& table) const { return m_tables.contains(table.toCaseFolded()); }
    /// Throws when there is no such table.
    std::shared_ptr<const StoredTable> Table(const QString& table) const;

    void CreateTable(Sqlite& sqlite, TableInfo table);
    void AppendField(Sqlite& sqlite, const QString& tableName, const FieldInfo& field);
    void DropField(Sqlite& sqlite, const QString& tableName, const QString& fieldName);
    void SetFlag(Sqlite& sqlite, const QString& tableName, const QString& fieldName, bool FieldInfo::*flag, bool on);

    /// Called before rows are deleted, so that their row ids are not given to later rows.
    void RetireRowIds(Sqlite& sqlite, const StoredTable& table) const;

private:
    void Load(Sqlite& sqlite);
    /// Writes the table's rows of the catalogue.
    void Describe(Sqlite& sqlite, const TableInfo& table);
    void CreateIndex(Sqlite& sqlite, const QString& table, const QStringList& fields, bool isKey);
    void Restamp(Sqlite& sqlite);
    QString Qualified(const QString& name) const { return m_name + '.' + Quoted(name); }

    QString m_name;
    QString m_stampSql = QStringLiteral("PRAGMA %1.user_version").arg(m_name);
    std::optional<qint64> m_stamp;
    std::map<QString, std::shared_ptr<const StoredTable>> m_tables;
};

/// The position of a field that must exist.
int PositionIn(const TableInfo& table, const QString& field);

}
