#pragma once

#include "platform/database/DatabaseError.h"
#include "platform/database/RecordSet.h"

#include <chrono>
#include <functional>
#include <memory>

namespace vm::inline database {

/// Which rows of a restricted table an operation sees. Looking past the restriction is always asked for by name.
enum class Reach { OwnRows, AllRows };

struct RestrictedTable {
    QString TableName;
    QString OwnerField;
};

enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

struct RepairOutcome {
    /// Where the damaged file was kept.
    QString keptCopy;
    /// The tables of which some rows could not be read.
    QStringList incompleteTables;
};

/// A connection to one database file that workstations share. Every failure is a `DatabaseError`.
/// Names, keys, equality and order ignore letter case. Statements are written in the query dialect.
class Database {
public:
    /// Opens an existing file; never creates one.
    static Database Open(const QString& path);
    /// Makes an empty database; refuses a path that exists.
    static Database Create(const QString& path);
    /// Rebuilds a damaged file from its readable rows, after keeping a copy of it beside it.
    static RepairOutcome Repair(const QString& path);
    /// What a full check of the file's pages, rows and indexes finds wrong; empty for a sound file.
    static QStringList CheckIntegrity(const QString& path);

    /// Whether a commit waits for the disk, in the databases that this process opens from now on. Only files that
    /// will be thrown away, such as those of tests, can do without.
    static void SetDurable(bool durable);
    /// How long this process waits for a busy database before it reports it; ten seconds at first.
    static void SetPatience(std::chrono::milliseconds patience);
    /// Tells `noticed` the path of a file whenever the engine meets damage in it, besides throwing: also where the
    /// failure is passed over. It may be called inside a transaction, and so must not wait for the user.
    static void OnDamage(std::function<void(const QString& path)> noticed);

    /// While one lives, the damage that this thread meets goes to the caller alone: for reads that nobody asked for,
    /// such as a poll, and for the repair itself.
    class QuietAboutDamage {
    public:
        QuietAboutDamage();
        ~QuietAboutDamage();
        QuietAboutDamage(const QuietAboutDamage&) = delete;
        QuietAboutDamage& operator=(const QuietAboutDamage&) = delete;
    };

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const QString& Path() const;

    // The catalogue. Another workstation's change shows at the next call.
    QStringList TableNames() const;
    bool HasTable(const QString& table) const;
    TableInfo Table(const QString& table) const;
    void CreateTable(const TableInfo& table);
    void AppendField(const QString& table, const FieldInfo& field);
    void DropField(const QString& table, const QString& field);
    /// Rows that are already stored are not checked against the new flags.
    void SetRequired(const QString& table, const QString& field, bool required);
    void SetAllowZeroLength(const QString& table, const QString& field, bool allow);

    /// From now on each of the tables shows only the rows whose owner field holds `owner`, to every operation.
    void RestrictTo(const QString& owner, std::vector<RestrictedTable> tables);
    /// From now on the tables take their keys from one series: a key that one of them holds is refused in the others,
    /// so that a record which moves between them is in one at a time.
    void ShareKeys(const QStringList& tables);
    /// The table of `table`'s series, other than itself, that holds the key; none when none does.
    std::optional<QString> PartnerHolding(const QString& table, const Key& key) const;

    // Reading. A source is a table's name or a SELECT; without ORDER BY the rows come in key order.
    RecordSet Select(const QString& source, const Parameters& parameters = {}, Reach reach = Reach::OwnRows) const;
    /// For results known to be small.
    std::vector<Record> SelectAll(const QString& source, const Parameters& parameters = {},
                                  Reach reach = Reach::OwnRows) const;
    std::optional<Record> SelectFirst(const QString& source, const Parameters& parameters = {},
                                      Reach reach = Reach::OwnRows) const;
    /// The first field of the first row; Null when there is no row.
    Value SelectValue(const QString& source, const Parameters& parameters = {}, Reach reach = Reach::OwnRows) const;
    /// A key that its fields cannot hold finds nothing.
    std::optional<Record> Find(const QString& table, const Key& key, Reach reach = Reach::OwnRows) const;
    /// The nearest row, in the order of any field, whose value there compares so with `value`.
    std::optional<Record> Seek(const QString& table, int position, Comparison comparison, const Value& value) const;
    /// The stored text of a secret field; empty for Null, none when there is no such row.
    std::optional<QString> ReadSecret(const QString& table, const Key& key, int position) const;

    // Writing. Each call is whole or absent. The empty text is stored as Null, and Null in a yes/no field as false.
    /// Fields that are not given take their defaults. Answers the row's auto-number, or 0 when it has none.
    qint64 Insert(const QString& table, const FieldValues& values);
    /// Writes only the given fields, which may be key fields; the whole row must then hold its required fields.
    /// False when there is no such row.
    bool Update(const QString& table, const Key& key, const FieldValues& values, Reach reach = Reach::OwnRows);
    bool Delete(const QString& table, const Key& key, Reach reach = Reach::OwnRows);
    /// Runs an UPDATE or DELETE and answers the number of rows that it touched.
    qint64 Execute(const QString& statement, const Parameters& parameters = {}, Reach reach = Reach::OwnRows);

    /// Runs `work` as one write: when it throws, nothing of it remains. Transactions nest. A busy database is waited
    /// for, for a bounded time.
    void Transact(const std::function<void()>& work);
    /// Likewise, as one write to this database and `other`.
    void TransactWith(Database& other, const std::function<void()>& work);
    bool InTransaction() const;

private:
    explicit Database(std::shared_ptr<engine::Connection> connection);

    std::shared_ptr<engine::Connection> m_connection;
};

}
