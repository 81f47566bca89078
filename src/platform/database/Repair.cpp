#include "platform/database/Repair.h"

#include "platform/database/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <unistd.h>

namespace vm::inline database::engine {
namespace {

const QString Main = QStringLiteral("main");
const QByteArray Signature("SQLite format 3", 16);

[[noreturn]] void ThrowFileError(const QFile& file)
{
    throw DatabaseError(file.error() == QFile::ResourceError ? DatabaseError::DiskFull : DatabaseError::Failed,
                        QStringLiteral("Could not use the file '%1': %2.").arg(file.fileName(), file.errorString()));
}

void Open(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.open(mode | QIODevice::Unbuffered))
        ThrowFileError(file);
}

void CopyContents(QFile& from, QFile& to)
{
    from.seek(0);
    to.seek(0);
    for (qint64 left = from.size(); left > 0;) {
        const QByteArray block = from.read(1 << 20);
        if (block.isEmpty())
            ThrowFileError(from);
        if (to.write(block) != block.size())
            ThrowFileError(to);
        left -= block.size();
    }
    if (!to.resize(from.size()) || (Sqlite::durable && fsync(to.handle()) != 0))
        ThrowFileError(to);
}

QString KeepCopy(QFile& damaged)
{
    QFile copy(damaged.fileName() + ".damaged");
    for (int number = 2; copy.exists(); ++number)
        copy.setFileName(damaged.fileName() + ".damaged" + QString::number(number));
    Open(copy, QIODevice::WriteOnly | QIODevice::NewOnly);
    copy.setPermissions(damaged.permissions());
    try {
        CopyContents(damaged, copy);
    } catch (const DatabaseError&) {
        copy.remove();
        throw;
    }
    return copy.fileName();
}

/// Runs `read`; false when it met damage. Any other failure ends the repair.
bool Survives(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const DatabaseError& error) {
        if (!error.MeansDamagedFile())
            throw;
        return false;
    }
}

QStringList LeftoversOf(const QString& path)
{
    const QFileInfo file(path);
    QStringList found;
    for (const QString& name : file.dir().entryList({file.fileName() + ".repair-??????"}, QDir::Files | QDir::Hidden))
        found += file.dir().filePath(name);
    return found;
}

/// A repair holds the file's exclusive lock while it works, so what is left beside the file when that lock is had
/// belongs to a repair that was stopped.
void RemoveLeftovers(const QString& path)
{
    for (const QString& leftover : LeftoversOf(path))
        QFile::remove(leftover);
}

/// Lets SQLite read a file that is shorter than its header says, or some of whose definitions are garbled.
void Tolerate(Sqlite& sqlite)
{
    sqlite.RunOnce(QStringLiteral("PRAGMA writable_schema = ON"));
}

/// Copies one table's readable rows under their row ids.
class TableSalvage {
public:
    TableSalvage(Sqlite& from, Sqlite& to, const StoredTable& table) : m_from(from), m_to(to)
    {
        for (const FieldInfo& field : table.fields) {
            if (!field.autoNumber)
                m_columns << Quoted(field.name);
        }
        const QString columns = m_columns.join(',');
        m_selectSql = QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE _rowid_ >= ?").arg(columns, table.sqlName);
        m_insertSql = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                          .arg(table.sqlName, columns, QStringList(m_columns.size(), "?").join(','));
    }

    /// False when rows could not be read, or were not taken.
    bool Run()
    {
        // Past a damaged page, rows are found again by asking for later and later row ids.
        qint64 next = std::numeric_limits<qint64>::min();
        for (int misses = 0; misses < SingleSteps + 48; ++misses) {
            const qint64 start = next;
            if (Survives([&] { CopyFrom(next); }))
                break;
            m_isWhole = false;
            if (next != start)
                misses = 0;
            next = std::max<qint64>(next, 0) + (qint64{1} << std::max(0, misses - SingleSteps));
        }
        return m_isWhole;
    }

    qint64 Copied() const { return m_copied; }

private:
    /// So many ids are tried one by one, so that no readable page is leapt over; then the steps double.
    static constexpr int SingleSteps = 100'000;

    /// Copies the rows from the id `next` on, moving it along.
    void CopyFrom(qint64& next)
    {
        Statement rows = m_from.Prepare(m_selectSql, Parameters{next});
        Statement insertion = m_to.Prepare(m_insertSql);
        while (rows.Step()) {
            for (int column = 0; column < m_columns.size(); ++column)
                insertion.BindColumn(column + 1, rows, column);
            if (insertion.Run() == 0)
                m_isWhole = false;
            else
                ++m_copied;
            next = std::max(next, std::min(rows.Integer(0), qint64{1} << 62) + 1);
        }
    }

    Sqlite& m_from;
    Sqlite& m_to;
    QStringList m_columns{QStringLiteral("_rowid_")};
    QString m_selectSql;
    QString m_insertSql;
    bool m_isWhole = true;
    qint64 m_copied = 0;
};

/// Whether a table of which some pages could not be read lost rows by them: a whole index of it that is still
/// readable counts the rows it had. Without one, what the pages held cannot be told, and rows count as lost.
bool LostRows(Sqlite& from, const StoredTable& table, qint64 copied)
{
    QStringList indexes;
    Survives([&] {
        Statement listed = from.Prepare(QStringLiteral("SELECT name FROM main.pragma_index_list(?) WHERE partial = 0"),
                                        Parameters{table.name});
        while (listed.Step())
            indexes << listed.Text(0);
    });
    for (const QString& index : indexes) {
        std::optional<qint64> held;
        Survives([&] {
            // A condition keeps SQLite from counting the table's own pages instead.
            Statement count = from.Prepare(
                QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2 WHERE true").arg(table.sqlName, Quoted(index)));
            if (count.Step())
                held = count.Integer(0);
        });
        if (held)
            return *held > copied;
    }
    return true;
}

/// Keeps auto-numbers and row ids from being handed out again.
void CarryCountersOver(Sqlite& from, Sqlite& to, const StoredTable& table)
{
    const bool isNumbered = table.autoNumberPosition != 0;
    Statement highest = from.Prepare(isNumbered ? "SELECT seq FROM sqlite_sequence WHERE name = ?"
                                                : "SELECT RetiredRowId FROM vm_Tables WHERE Name = ?",
                                     Parameters{table.name});
    if (highest.Step()) {
        to.Run(isNumbered ? "INSERT INTO sqlite_sequence (seq, name) VALUES (?, ?)"
                          : "UPDATE vm_Tables SET RetiredRowId = ? WHERE Name = ?",
               {highest.Integer(0), table.name});
    }
}

/// Answers the tables that lost rows.
QStringList Rebuild(Sqlite& from, const Schema& schema, const QString& path)
{
    Sqlite to(path);
    to.RunOnce(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN"));
    Schema rebuilt(Main);
    rebuilt.Establish(to);
    QStringList incomplete;
    for (const QString& name : schema.TableNames()) {
        const auto table = schema.Table(name);
        rebuilt.CreateTable(to, *table);
        Survives([&] { CarryCountersOver(from, to, *table); });
        TableSalvage salvage(from, to, *table);
        if (!salvage.Run() && LostRows(from, *table, salvage.Copied()))
            incomplete << name;
    }
    // Workstations that have the file open must find that its layout has changed.
    to.RunOnce(QStringLiteral("PRAGMA schema_version = %1; COMMIT").arg(QRandomGenerator::system()->bounded(1 << 30)));
    return incomplete;
}

}

RepairOutcome RepairFile(const QString& path)
{
    // Closing any descriptor of a file drops the process's locks on it, so this one outlives the lock.
    QFile damaged(path);
    Open(damaged, QIODevice::ReadWrite | QIODevice::ExistingOnly);
    Sqlite lock(path);
    Tolerate(lock);
    if (Survives([&] { lock.RunOnce(QStringLiteral("BEGIN EXCLUSIVE")); }))
        RemoveLeftovers(path);

    // The salvage reads a copy of its own, in which a lost signature is put back and a partial last page left out.
    const bool hasSignature = damaged.read(Signature.size()) == Signature;
    QTemporaryFile workingCopy(path + ".repair-XXXXXX");
    Open(workingCopy, QIODevice::ReadWrite);
    CopyContents(damaged, workingCopy);
    if (!workingCopy.seek(0) || workingCopy.write(Signature) != Signature.size() ||
        !workingCopy.resize(damaged.size() - damaged.size() % Sqlite::PageBytes))
        ThrowFileError(workingCopy);

    Sqlite from(workingCopy.fileName());
    Tolerate(from);
    Schema schema(Main);
    bool isOurs = hasSignature;
    const bool isReadable = Survives([&] {
        from.RunOnce(QStringLiteral("BEGIN"));
        if ((isOurs = schema.IsEstablished(from)))
            schema.Refresh(from);
    });
    if (!isOurs) {
        throw DatabaseError(DatabaseError::UnknownFormat,
                            QStringLiteral("The file '%1' is not a Velmora database and was left as it is.").arg(path));
    }
    if (!isReadable) {
        throw DatabaseError(DatabaseError::Damaged,
                            QStringLiteral("The database '%1' is beyond repair. Restore it from a backup.").arg(path));
    }

    RepairOutcome outcome{.keptCopy = KeepCopy(damaged)};
    QTemporaryFile rebuilt(path + ".repair-XXXXXX");
    Open(rebuilt, QIODevice::ReadWrite);
    outcome.incompleteTables = Rebuild(from, schema, rebuilt.fileName());
    // Written in place, the file keeps its owner and rights, and stays the one that other workstations have open.
    CopyContents(rebuilt, damaged);
    return outcome;
}

void RemoveStoppedRepairs(const QString& path)
{
    if (LeftoversOf(path).isEmpty())
        return;
    try {
        const Database::QuietAboutDamage quiet;
        Sqlite lock(path);
        lock.RunOnce(QStringLiteral("BEGIN EXCLUSIVE"));
        RemoveLeftovers(path);
        lock.Attempt(QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError&) {
        // Somebody holds the file, perhaps to repair it; the next opening looks again.
    }
}

}
