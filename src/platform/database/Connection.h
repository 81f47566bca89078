#pragma once

#include "platform/database/Database.h"
#include "platform/database/Schema.h"

namespace vm::inline database::engine {

/// The own-row condition of a table: `field` must hold `owner`.
struct OwnerCondition {
    QString field;
    QString owner;

    /// The condition on the table called `alias`, with the owner as parameter `number`.
    QString Sql(const QString& alias, qsizetype number) const;
};

/// What stands behind a `Database`: the file, its catalogue, its restriction and its transactions.
///
/// For a transaction across two files, one connection hosts the other: it attaches the guest's file, and the guest's
/// statements run on the host until the outermost transaction ends. Each connection has its own name for its file,
/// and is attached under that name, so that its SQL is the same in both places.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class Intent {
        Read,
        /// A write that is whole or absent by itself.
        WriteOnce,
        Write,
    };

    /// Holds the file for the length of one call. Unless it is committed, its end undoes what was written. The commit
    /// of an outermost write that changed rows is noted as lasting work.
    class Scope {
    public:
        Scope(Connection& connection, Intent intent);
        ~Scope();
        Q_DISABLE_COPY_MOVE(Scope)

        void Commit();

    private:
        Connection& m_host;
        Intent m_intent;
        bool m_isOutermost;
        bool m_isCommitted = false;
        qint64 m_rowsChangedBefore = 0;
    };

    explicit Connection(const QString& path);

    const QString& Path() const { return m_path; }
    /// Where this file's statements run at present.
    Sqlite& Sql() { return Host().m_sqlite; }

    /// The catalogue as it stands in the current scope.
    const Schema& Catalogue();
    std::shared_ptr<const StoredTable> Table(const QString& name) { return Catalogue().Table(name); }
    void EstablishCatalogue();
    /// Throws unless the file is one of ours.
    void CheckFormat();
    void ChangeCatalogue(const std::function<void(Schema&, Sqlite&)>& change);

    void RestrictTo(const QString& owner, std::vector<RestrictedTable> tables);
    std::optional<OwnerCondition> RestrictionOf(const TableInfo& table, Reach reach) const;

    void ShareKeys(const QStringList& tables) { m_keySeries.push_back(tables); }
    /// The table of `table`'s series, other than itself, that holds the key. Inside a scope.
    std::optional<QString> PartnerHolding(const QString& table, const Key& key);

    void Transact(const std::function<void()>& work);
    void TransactWith(Connection& other, const std::function<void()>& work);
    bool InTransaction() { return Host().m_depth > 0; }

    /// Changes whenever this connection may have changed what its reads see.
    quint64 Generation() const { return m_generation; }

private:
    Connection& Host() { return m_host ? *m_host : *this; }
    void Admit(Connection& guest);
    void DismissGuests() noexcept;
    /// Makes this connection and its guests look at their files afresh.
    void Forget(bool alsoRows) noexcept;

    QString m_path;
    QString m_name;
    Sqlite m_sqlite;
    Schema m_schema;
    bool m_isSchemaCurrent = false;
    quint64 m_generation = 0;

    QString m_owner;
    std::vector<RestrictedTable> m_restricted;
    std::vector<QStringList> m_keySeries;

    int m_depth = 0;
    Connection* m_host = nullptr;
    std::vector<std::shared_ptr<Connection>> m_guests;
};

}
