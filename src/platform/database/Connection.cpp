/*
 * Runs work on a database file in nested scopes, of which the outermost is a real transaction and
 * an inner Write is a savepoint. The nesting depth is kept on the host, so a guest's scopes count
 * towards the host's transaction. Transact wraps work in a scope; TransactWith first attaches one
 * file to the other's connection, and the guests are let go when the depth is back at 0. The
 * catalogue is read when it is asked for and marked stale at the start of every outermost scope.
 */
#include "platform/database/Connection.h"

#include "platform/database/Rows.h"
#include "platform/system/LastingWork.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace vm::inline database::engine {
namespace {

QString NewSchemaName()
{
    // Counted across the whole process, so that a guest's name cannot clash with its host's when
    // it is attached.
    static std::atomic<int> count = 0;
    return "file" + QString::number(++count);
}

}

// An owner has a large share of the rows. Told so, the planner prefers any other index that the statement can use.
QString OwnerCondition::Sql(const QString& alias, qsizetype number) const
{
    return QStringLiteral("likelihood(%1.%2 = ?%3, 0.1)").arg(alias, Quoted(field), QString::number(number));
}

Connection::Scope::Scope(Connection& connection, Intent intent)
    : m_host(connection.Host()), m_intent(intent), m_isOutermost(m_host.m_depth == 0)
{
    Sqlite& sqlite = m_host.m_sqlite;
    if (m_isOutermost) {
        // IMMEDIATE takes the write lock at the start, so a write does not begin as a reader and
        // then fail to become a writer.
        sqlite.Run(intent == Intent::Read ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        m_rowsChangedBefore = sqlite.RowsChanged();
        // Others may have changed the catalogue since the last transaction.
        m_host.Forget(false);
    } else if (!sqlite.InTransaction()) {
        // SQLite gives a transaction up when the disk fails; what follows must not be stored on its own.
        throw DatabaseError(DatabaseError::Failed, QStringLiteral("The changes were undone after an earlier failure."));
    } else if (intent == Intent::Write) {
        // Nested savepoints can share the name: SQLite takes the innermost one.
        sqlite.Run(QStringLiteral("SAVEPOINT nested"));
    }
    // Counted only once the statements above have succeeded, because a constructor that throws
    // gets no destructor call to count down again.
    ++m_host.m_depth;
    if (intent != Intent::Read)
        ++connection.m_generation;
}

Connection::Scope::~Scope()
{
    if (!m_isCommitted && (m_isOutermost || m_intent == Intent::Write)) {
        // ROLLBACK TO leaves the savepoint in place, hence the RELEASE.
        m_host.m_sqlite.Attempt(m_isOutermost ? QStringLiteral("ROLLBACK")
                                              : QStringLiteral("ROLLBACK TO nested; RELEASE nested"));
        // A read scope that is not committed also ends here, but it has changed no rows, so only
        // the catalogue is forgotten.
        m_host.Forget(m_intent != Intent::Read);
    }
    if (--m_host.m_depth == 0)
        m_host.DismissGuests();
}

void Connection::Scope::Commit()
{
    if (m_isOutermost) {
        m_host.m_sqlite.Run(QStringLiteral("COMMIT"));
        // What a transaction stored stays stored, whatever fails after it.
        if (m_host.m_sqlite.RowsChanged() != m_rowsChangedBefore)
            NoteLastingWork(LastingWork::Stored);
    } else if (m_intent == Intent::Write)
        m_host.m_sqlite.Run(QStringLiteral("RELEASE nested"));
    // Set last, so that a COMMIT that throws is still rolled back by the destructor.
    m_isCommitted = true;
}

Connection::Connection(const QString& path)
    : m_path(path), m_name(NewSchemaName()), m_sqlite(path, m_name), m_schema(m_name)
{
    m_sqlite.Tune(m_name);
}

const Schema& Connection::Catalogue()
{
    if (!m_isSchemaCurrent) {
        m_schema.Refresh(Sql());
        m_isSchemaCurrent = true;
    }
    return m_schema;
}

void Connection::EstablishCatalogue()
{
    Transact([this] { m_schema.Establish(Sql()); });
}

void Connection::CheckFormat()
{
    const Scope scope(*this, Intent::Read);
    if (!m_schema.IsEstablished(Sql())) {
        throw DatabaseError(DatabaseError::UnknownFormat,
                            QStringLiteral("The file '%1' is not a Velmora database.").arg(m_path));
    }
    // An SQLite file is a whole number of pages, so a remainder means that its end is missing.
    if (QFileInfo(m_path).size() % Sqlite::PageBytes != 0)
        throw DatabaseError(DatabaseError::Damaged, QStringLiteral("The database '%1' is cut short.").arg(m_path));
    Catalogue();
}

void Connection::ChangeCatalogue(const std::function<void(Schema&, Sqlite&)>& change)
{
    Transact([&] {
        Catalogue();
        change(m_schema, Sql());
        // The next use reads back what was stored. If the change throws, the rollback marks the
        // catalogue stale instead.
        m_isSchemaCurrent = false;
    });
}

void Connection::RestrictTo(const QString& owner, std::vector<RestrictedTable> tables)
{
    m_owner = owner;
    m_restricted = std::move(tables);
}

std::optional<OwnerCondition> Connection::RestrictionOf(const TableInfo& table, Reach reach) const
{
    if (reach == Reach::AllRows)
        return {};
    for (const RestrictedTable& restricted : m_restricted) {
        if (restricted.TableName.compare(table.name, Qt::CaseInsensitive) == 0)
            return OwnerCondition{table.Field(PositionIn(table, restricted.OwnerField)).name, m_owner};
    }
    return {};
}

std::optional<QString> Connection::PartnerHolding(const QString& table, const Key& key)
{
    // Looks at all rows, because a key in a row of another owner is taken as well.
    for (const QStringList& series : m_keySeries) {
        if (!series.contains(table, Qt::CaseInsensitive))
            continue;
        for (const QString& partner : series) {
            if (partner.compare(table, Qt::CaseInsensitive) != 0 && Rows(*this, partner, Reach::AllRows).RowIdOf(key))
                return partner;
        }
    }
    return {};
}

void Connection::Transact(const std::function<void()>& work)
{
    // The work may drop the last outside reference. Declared before the scope, this one outlives
    // the scope's destructor.
    const auto keptOpen = shared_from_this();
    Scope scope(*this, Intent::Write);
    work();
    scope.Commit();
}

void Connection::TransactWith(Connection& other, const std::function<void()>& work)
{
    if (&Host() == &other.Host())
        return Transact(work);
    // Two transactions that began apart cannot be made one any more; each still undoes the work if it throws.
    if (InTransaction() && other.InTransaction())
        return Transact([&] { other.Transact(work); });

    // A running transaction cannot move to another SQLite connection, so the side that has one
    // must be the host.
    Connection& host = other.InTransaction() ? other.Host() : Host();
    Connection& guest = other.InTransaction() ? *this : other;
    const auto keptOpen = host.shared_from_this();
    // Covers a failure before any scope has begun, when no scope's end would detach the guest.
    const auto dismissal = qScopeGuard([&host] {
        if (host.m_depth == 0)
            host.DismissGuests();
    });
    host.Admit(guest);
    host.Transact([&] {
        // A transaction that was already running has yet to take the guest's write lock.
        host.m_sqlite.RunOnce(QStringLiteral("DELETE FROM %1.vm_Tables WHERE 0").arg(guest.m_name));
        work();
    });
}

void Connection::Admit(Connection& guest)
{
    m_sqlite.Run("ATTACH ? AS " + guest.m_name, {QFileInfo(guest.m_path).absoluteFilePath()});
    m_guests.push_back(guest.shared_from_this());
    // From here on the guest's Sql() and InTransaction() answer for the host.
    guest.m_host = this;
    guest.m_isSchemaCurrent = false;
    m_sqlite.Tune(guest.m_name);
}

void Connection::DismissGuests() noexcept
{
    // Emptied first; the exchanged list keeps the guests alive until the loop ends.
    for (const auto& guest : std::exchange(m_guests, {})) {
        m_sqlite.Attempt("DETACH " + guest->m_name);
        guest->m_host = nullptr;
    }
}

void Connection::Forget(bool alsoRows) noexcept
{
    m_isSchemaCurrent = false;
    // A new generation makes open cursors drop their kept pages.
    if (alsoRows)
        ++m_generation;
    for (const auto& guest : m_guests)
        guest->Forget(alsoRows);
}

}
