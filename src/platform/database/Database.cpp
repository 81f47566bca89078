/*
 * Opens, creates, checks and repairs database files, and forwards reads, writes and catalogue
 * changes to the engine. Reads hold a Connection::Scope with Intent::Read while they work. Single
 * writes go through WriteOnce, which commits once the work has returned, while catalogue changes
 * and transactions are left to the Connection. Durability, patience and the damage callback are
 * static state of Sqlite, shared by the databases of the process.
 */
#include "platform/database/Database.h"

#include "platform/database/Cursor.h"
#include "platform/database/Dialect.h"
#include "platform/database/Repair.h"
#include "platform/database/Rows.h"

#include <QDir>
#include <QFile>

namespace vm::inline database {
namespace {

using engine::Connection;
using engine::Rows;
using engine::Schema;
using engine::Sqlite;
using engine::Statement;
using Intent = Connection::Intent;

void CheckFolderOf(const QString& path)
{
    if (const QDir folder = QFileInfo(path).dir(); !folder.exists()) {
        throw DatabaseError(DatabaseError::PathNotFound,
                            QStringLiteral("The folder '%1' does not exist.").arg(folder.path()));
    }
}

// The folder is checked first, so FileNotFound is reported only where the folder exists. A
// directory at the path counts as no file.
void CheckFile(const QString& path)
{
    CheckFolderOf(path);
    if (!QFileInfo(path).isFile())
        throw DatabaseError(DatabaseError::FileNotFound, QStringLiteral("Could not find the file '%1'.").arg(path));
}

// Translation, preparing and stepping happen under one read scope, and the rows are collected
// before it ends. Without a limit the whole result is held in memory.
std::vector<Record> ReadRows(Connection& connection, const QString& source, const Parameters& parameters, Reach reach,
                             std::optional<qint64> limit)
{
    const Connection::Scope scope(connection, Intent::Read);
    const engine::Query query = engine::TranslateSelect(connection, source, parameters, reach);
    engine::Statement rows = connection.Sql().Prepare(query.Sql(query.columnsSql, limit), query.bindings);
    std::vector<Record> records;
    while (rows.Step())
        records.push_back(rows.Row(query.fields));
    return records;
}

// A write that throws skips Commit, and the Scope is destroyed uncommitted. One that answers false
// has not failed: its scope is still committed.
template <typename Write>
auto WriteOnce(Connection& connection, const Write& write)
{
    Connection::Scope scope(connection, Intent::WriteOnce);
    const auto outcome = write();
    scope.Commit();
    return outcome;
}

}

Database Database::Open(const QString& path)
{
    CheckFile(path);
    engine::RemoveStoppedRepairs(path);
    auto connection = std::make_shared<Connection>(path);
    connection->CheckFormat();
    return Database(std::move(connection));
}

Database Database::Create(const QString& path)
{
    CheckFolderOf(path);
    QFile file(path);
    // NewOnly makes the test for an existing file and the creation one step: when two workstations
    // create the same path at once, one of them fails here instead of both filling the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw DatabaseError(DatabaseError::Failed,
                            QStringLiteral("Could not create the database '%1': %2.").arg(path, file.errorString()));
    }
    file.close();
    try {
        auto connection = std::make_shared<Connection>(path);
        connection->EstablishCatalogue();
        return Database(std::move(connection));
    } catch (const DatabaseError&) {
        // A half-made file left behind would make NewOnly refuse the next attempt. The connection
        // was local to the try block, so its reference is already released when the handler runs.
        file.remove();
        throw;
    }
}

RepairOutcome Database::Repair(const QString& path)
{
    CheckFile(path);
    const QuietAboutDamage quiet;
    return engine::RepairFile(path);
}

QStringList Database::CheckIntegrity(const QString& path)
{
    CheckFile(path);
    const QuietAboutDamage quiet;
    Sqlite sqlite(path);
    QStringList problems;
    try {
        Statement check = sqlite.Prepare(QStringLiteral("PRAGMA integrity_check"));
        while (check.Step()) {
            // SQLite answers the single row "ok" when it finds nothing, and otherwise a row for
            // each problem, so dropping "ok" leaves the list empty for a sound file.
            if (const QString line = check.Text(0); line != QLatin1String("ok"))
                problems += line;
        }
    } catch (const DatabaseError& error) {
        // Damage that stops the check is its finding.
        if (!error.MeansDamagedFile())
            throw;
        problems += error.Text();
    }
    // An SQLite file is a whole number of pages, so a remainder means an incomplete last page. If
    // a page had 4096 bytes, 8192 would pass, while 10000 would leave 1808 and be reported.
    if (QFileInfo(path).size() % Sqlite::PageBytes != 0)
        problems += QStringLiteral("The file is cut short.");
    return problems;
}

void Database::SetDurable(bool durable)
{
    Sqlite::durable = durable;
}

void Database::SetPatience(std::chrono::milliseconds patience)
{
    Sqlite::patience = patience;
}

void Database::OnDamage(std::function<void(const QString& path)> noticed)
{
    Sqlite::damageNoticed = std::move(noticed);
}

Database::QuietAboutDamage::QuietAboutDamage()
{
    // A count rather than a flag, so that guards can nest: when an inner one ends, 2 becomes 1 and
    // the outer one still holds.
    ++Sqlite::quietAboutDamage;
}

Database::QuietAboutDamage::~QuietAboutDamage()
{
    --Sqlite::quietAboutDamage;
}

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}
// A move leaves the source without a connection. The other methods dereference m_connection
// unchecked, so a moved-from Database may only be assigned to or destroyed.
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

const QString& Database::Path() const
{
    return m_connection->Path();
}

QStringList Database::TableNames() const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    return m_connection->Catalogue().TableNames();
}

bool Database::HasTable(const QString& table) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    return m_connection->Catalogue().Has(table);
}

TableInfo Database::Table(const QString& table) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    // Copied out under the scope, so the caller's TableInfo does not follow later catalogue
    // changes.
    return *m_connection->Table(table);
}

void Database::CreateTable(const TableInfo& table)
{
    m_connection->ChangeCatalogue([&](Schema& schema, Sqlite& sqlite) { schema.CreateTable(sqlite, table); });
}

void Database::AppendField(const QString& table, const FieldInfo& field)
{
    m_connection->ChangeCatalogue([&](Schema& schema, Sqlite& sqlite) { schema.AppendField(sqlite, table, field); });
}

void Database::DropField(const QString& table, const QString& field)
{
    m_connection->ChangeCatalogue([&](Schema& schema, Sqlite& sqlite) { schema.DropField(sqlite, table, field); });
}

void Database::SetRequired(const QString& table, const QString& field, bool required)
{
    m_connection->ChangeCatalogue(
        [&](Schema& schema, Sqlite& sqlite) { schema.SetFlag(sqlite, table, field, &FieldInfo::required, required); });
}

void Database::SetAllowZeroLength(const QString& table, const QString& field, bool allow)
{
    m_connection->ChangeCatalogue([&](Schema& schema, Sqlite& sqlite) {
        schema.SetFlag(sqlite, table, field, &FieldInfo::allowZeroLength, allow);
    });
}

void Database::RestrictTo(const QString& owner, std::vector<RestrictedTable> tables)
{
    m_connection->RestrictTo(owner, std::move(tables));
}

void Database::ShareKeys(const QStringList& tables)
{
    m_connection->ShareKeys(tables);
}

std::optional<QString> Database::PartnerHolding(const QString& table, const Key& key) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    return m_connection->PartnerHolding(table, key);
}

RecordSet Database::Select(const QString& source, const Parameters& parameters, Reach reach) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    // The scope covers the translation and the making of the cursor, and ends on return; rows
    // fetched later through the RecordSet are not covered by it.
    return RecordSet(std::make_shared<engine::Cursor>(
        *m_connection, engine::TranslateSelect(*m_connection, source, parameters, reach)));
}

std::vector<Record> Database::SelectAll(const QString& source, const Parameters& parameters, Reach reach) const
{
    return ReadRows(*m_connection, source, parameters, reach, {});
}

std::optional<Record> Database::SelectFirst(const QString& source, const Parameters& parameters, Reach reach) const
{
    std::vector<Record> rows = ReadRows(*m_connection, source, parameters, reach, 1);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

Value Database::SelectValue(const QString& source, const Parameters& parameters, Reach reach) const
{
    // Fields are counted from 1. When there is no row, an empty Record takes its place and its
    // first field reads as Null.
    return SelectFirst(source, parameters, reach).value_or(Record())[1];
}

std::optional<Record> Database::Find(const QString& table, const Key& key, Reach reach) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    return Rows(*m_connection, table, reach).Find(key);
}

std::optional<Record> Database::Seek(const QString& table, int position, Comparison comparison,
                                     const Value& value) const
{
    // Indexed by the value of Comparison, so the order here must match the enum's.
    static constexpr const char* signs[] = {"=", "<", "<=", ">", ">="};
    const bool looksDown = comparison == Comparison::Less || comparison == Comparison::LessOrEqual;
    // Held over both the field lookup and the query. SelectFirst opens a second scope inside this
    // one through ReadRows, so scopes must be able to nest.
    const Connection::Scope scope(*m_connection, Intent::Read);
    const QString field = Bracketed(m_connection->Table(table)->Field(position).name);
    // The sort direction puts the nearest row first: with 1, 4 and 9 stored, Less than 5 sorts
    // downwards and finds 4, while Greater than 5 sorts upwards and finds 9. One arg call fills
    // all the places, so a "%2" within a table's name is not taken for a marker.
    return SelectFirst(QStringLiteral("SELECT * FROM %1 WHERE %2 %3 ? ORDER BY %2 %4")
                           .arg(Bracketed(table), field, signs[static_cast<int>(comparison)], looksDown ? "DESC" : ""),
                       {value});
}

std::optional<QString> Database::ReadSecret(const QString& table, const Key& key, int position) const
{
    const Connection::Scope scope(*m_connection, Intent::Read);
    return Rows(*m_connection, table, Reach::OwnRows).ReadSecret(key, position);
}

qint64 Database::Insert(const QString& table, const FieldValues& values)
{
    return WriteOnce(*m_connection, [&] { return Rows(*m_connection, table, Reach::AllRows).Insert(values); });
}

bool Database::Update(const QString& table, const Key& key, const FieldValues& values, Reach reach)
{
    // The key is resolved to a row id before the write, because the new values may change the key
    // fields. Lookup and write share one write scope. When the key finds no row within reach, the
    // answer is false and Rows::Update is not called.
    return WriteOnce(*m_connection, [&] {
        Rows rows(*m_connection, table, reach);
        const auto rowId = rows.RowIdOf(key);
        return rowId && rows.Update(*rowId, values);
    });
}

bool Database::Delete(const QString& table, const Key& key, Reach reach)
{
    return WriteOnce(*m_connection, [&] {
        Rows rows(*m_connection, table, reach);
        const auto rowId = rows.RowIdOf(key);
        return rowId && rows.Delete(*rowId);
    });
}

qint64 Database::Execute(const QString& statement, const Parameters& parameters, Reach reach)
{
    return WriteOnce(*m_connection, [&] { return engine::RunChange(*m_connection, statement, parameters, reach); });
}

void Database::Transact(const std::function<void()>& work)
{
    m_connection->Transact(work);
}

void Database::TransactWith(Database& other, const std::function<void()>& work)
{
    m_connection->TransactWith(*other.m_connection, work);
}

bool Database::InTransaction() const
{
    return m_connection->InTransaction();
}

}
