/*
 * Wraps SQLite's C interface: it opens a file, prepares and runs statements, and turns stored
 * values into field values and result codes into DatabaseError. Sqlite::Prepare hands out a
 * Statement from a cache keyed by the SQL text; the caller steps it and reads its columns, and its
 * destructor resets it for the next use. Values come out through ValueOf, directly or by way of
 * RowReader, which keeps texts that it met lately. After a failed bind, step or preparation,
 * ErrorOf reads the handle at once, since SQLite holds only its latest error.
 */
#include "platform/database/Sqlite.h"

#include "platform/database/Conversion.h"
#include "platform/database/SqlFunctions.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>
#include <sqlite3.h>
#include <thread>

namespace vm::inline database::engine {
namespace {

constexpr qsizetype MostPreparedStatements = 400;
constexpr int CacheKilobytes = 16'384;

/// Qt's hash of a text leaves the upper halves of the vector registers in use, and until they are cleared every
/// plain SSE instruction after it waits on them: SQLite then reads rows at half its speed. Clearing them costs a cycle.
void ClearVectorUppers()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper");
#endif
}

DatabaseError ErrorOfStatement(const QString& detail)
{
    // SQLite's parser holds less nesting than the dialect's own; past that, it is the same mistake.
    if (detail == u"parser stack overflow" || detail.startsWith(u"Expression tree is too large"))
        return {DatabaseError::Syntax, QStringLiteral("Syntax error in the query: it is nested too deeply.")};
    // SQLite files these under its general error code, so the wording of its message is what tells
    // them apart: 'no such column: Nmae' becomes UnknownField.
    const int number = detail.startsWith(u"no such column")  ? DatabaseError::UnknownField
                       : detail.startsWith(u"no such table") ? DatabaseError::UnknownTable
                                                             : DatabaseError::Failed;
    return {number, QStringLiteral("The database could not carry out the request: %1.").arg(detail)};
}

DatabaseError ErrorOfConstraint(int code, const QString& detail)
{
    switch (code) {
    case SQLITE_CONSTRAINT_FUNCTION:
        return ErrorFromFunction(detail);
    // SQLite's message ends in table and field, as in 'NOT NULL constraint failed: Orders.Name';
    // what follows the first dot is the field, here 'Name'.
    case SQLITE_CONSTRAINT_NOTNULL:
        return {DatabaseError::Required, QStringLiteral("The field '%1' needs a value.").arg(detail.section('.', 1))};
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return {DatabaseError::DuplicateKey, QStringLiteral("A record with the same key already exists.")};
    default:
        return {DatabaseError::Refused, QStringLiteral("The database refused the change: %1").arg(detail)};
    }
}

void NoticeDamage(const QString& file)
{
    if (Sqlite::damageNoticed && Sqlite::quietAboutDamage == 0)
        Sqlite::damageNoticed(file);
}

DatabaseError ErrorOf(sqlite3* handle)
{
    const int code = sqlite3_extended_errcode(handle);
    const QString detail = QString::fromUtf8(sqlite3_errmsg(handle));
    const auto about = [file = QString::fromUtf8(sqlite3_db_filename(handle, nullptr))](int number, const char* text) {
        return DatabaseError(number, QString::fromUtf8(text).arg(file));
    };
    // The low byte is the primary code: a duplicate in a unique index gives 2067, and 2067 & 0xff
    // is 19, SQLITE_CONSTRAINT. The full code goes on to ErrorOfConstraint, which needs the finer
    // distinction.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        return ErrorOfConstraint(code, detail);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return about(DatabaseError::Busy, "The database '%1' is kept busy by another workstation. Try again shortly.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return about(DatabaseError::ReadOnly, "The database '%1' or its folder is read-only.");
    case SQLITE_CORRUPT:
        NoticeDamage(QString::fromUtf8(sqlite3_db_filename(handle, nullptr)));
        return about(DatabaseError::Damaged, "The database '%1' is damaged.");
    case SQLITE_NOTADB:
        NoticeDamage(QString::fromUtf8(sqlite3_db_filename(handle, nullptr)));
        return about(DatabaseError::UnknownFormat, "The file '%1' is not a Velmora database, or it is damaged.");
    case SQLITE_IOERR:
        // A used-up quota is reported as a failed write.
        if (code == SQLITE_IOERR_WRITE)
            return about(DatabaseError::DiskFull, "Could not write to '%1': the disk is full or out of reach.");
        return about(DatabaseError::Failed, "The disk or network failed while the database '%1' was in use.");
    case SQLITE_FULL:
        return about(DatabaseError::DiskFull, "There is not enough room on the disk for the database '%1'.");
    default:
        return ErrorOfStatement(detail);
    }
}

void Check(sqlite3_stmt* statement, int result)
{
    if (result != SQLITE_OK)
        throw ErrorOf(sqlite3_db_handle(statement));
}

int BindText(sqlite3_stmt* statement, int number, const QByteArray& text)
{
    // SQLITE_TRANSIENT has SQLite copy the bytes before it returns. Callers pass temporaries such
    // as `toUtf8()`, which are gone by the time the statement steps.
    return sqlite3_bind_text64(statement, number, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Value NumberOf(sqlite3_value* stored, FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return sqlite3_value_double(stored) != 0;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return qint64{sqlite3_value_int64(stored)};
    case FieldType::Currency: {
        // An amount that another program stored beyond what money holds reads as the number it is, never cut down.
        const double amount = sqlite3_value_double(stored);
        if (const auto money = Money::FromNumber(amount))
            return *money;
        return amount;
    }
    default:
        return sqlite3_value_double(stored);
    }
}

}

QString Quoted(const QString& name)
{
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

Value ValueOf(sqlite3_value* stored, FieldType type)
{
    // The type is read before the text, because `sqlite3_value_text` may convert the value in
    // place, and its type is then no longer defined.
    const int storedAs = sqlite3_value_type(stored);
    if (storedAs == SQLITE_NULL || storedAs == SQLITE_BLOB)
        return {};
    // Relies on the order of FieldType, where the numeric types run up to Double. A number stored
    // in a text or date field passes this by and is turned into text below.
    if (storedAs != SQLITE_TEXT && type <= FieldType::Double)
        return NumberOf(stored, type);

    // What another program stored against the field's type is shown as the text it is.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    const int length = sqlite3_value_bytes(stored);
    if (type == FieldType::Date) {
        if (const auto moment = FromStoredForm({text, static_cast<size_t>(length)}))
            return *moment;
    }
    return QString::fromUtf8(text, length);
}

Value ValueOf(sqlite3_value* stored, const FieldInfo& field)
{
    // Exact results arrive as text, as vm_reckon and vm_sum give them, and keep their digits here;
    // a double could round them.
    if (field.isExactAmount && sqlite3_value_type(stored) == SQLITE_TEXT)
        return ExactAmount{
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(stored)), sqlite3_value_bytes(stored))};
    return ValueOf(stored, field.type);
}

Statement::~Statement()
{
    // A moved-from Statement has nothing to reset. The reset ends the read that an unfinished
    // SELECT keeps open. The bindings are cleared because the cache hands the same statement out
    // again, and a later Prepare with fewer values would otherwise run with the old ones.
    if (m_prepared) {
        sqlite3_reset(m_prepared.get());
        sqlite3_clear_bindings(m_prepared.get());
    }
}

void Statement::Bind(int number, const Value& value)
{
    sqlite3_stmt* const statement = m_prepared.get();
    const Value::Data& held = value.Held();
    if (value.IsNull())
        Check(statement, sqlite3_bind_null(statement, number));
    else if (const auto* text = std::get_if<QString>(&held))
        Check(statement, BindText(statement, number, text->toUtf8()));
    else if (const auto* moment = std::get_if<Moment>(&held))
        Check(statement, BindText(statement, number, StoredForm(*moment)));
    else if (std::holds_alternative<qint64>(held) || std::holds_alternative<bool>(held))
        Check(statement, sqlite3_bind_int64(statement, number, value.Integer()));
    else
        Check(statement, sqlite3_bind_double(statement, number, value.Number()));
}

void Statement::BindColumn(int number, const Statement& source, int column)
{
    sqlite3_stmt* const statement = m_prepared.get();
    Check(statement, sqlite3_bind_value(statement, number, sqlite3_column_value(source.m_prepared.get(), column)));
}

bool Statement::Step()
{
    ClearVectorUppers();
    const int result = sqlite3_step(m_prepared.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw ErrorOf(sqlite3_db_handle(m_prepared.get()));
    return result == SQLITE_ROW;
}

qint64 Statement::Run()
{
    Step();
    Rewind();
    // SQLite reports the rows of the latest completed INSERT, UPDATE or DELETE, so after any other
    // statement this is still the number of the one before.
    return sqlite3_changes64(sqlite3_db_handle(m_prepared.get()));
}

void Statement::Rewind()
{
    sqlite3_reset(m_prepared.get());
}

Value Statement::Column(int column, FieldType type) const
{
    return ValueOf(sqlite3_column_value(m_prepared.get(), column), type);
}

qint64 Statement::Integer(int column) const
{
    return sqlite3_column_int64(m_prepared.get(), column);
}

Record Statement::Row(std::span<const FieldInfo> fields) const
{
    std::vector<Value> values;
    values.reserve(fields.size());
    int column = 0;
    for (const FieldInfo& field : fields)
        values.push_back(ValueOf(sqlite3_column_value(m_prepared.get(), column++), field));
    return Record(std::move(values));
}

RowReader::RowReader(std::span<const FieldInfo> fields)
{
    // Only the address of each field is kept, so the span's storage must outlive the reader.
    m_columns.reserve(fields.size());
    for (const FieldInfo& field : fields)
        m_columns.push_back({.field = &field});
}

Record RowReader::Read(const Statement& row)
{
    Record record;
    Read(row, record);
    return record;
}

void RowReader::Read(const Statement& row, Record& into)
{
    sqlite3_stmt* const statement = row.m_prepared.get();
    std::vector<Value>& values = into.m_values;
    values.resize(m_columns.size());
    for (size_t number = 0; number < m_columns.size(); ++number) {
        Column& column = m_columns[number];
        sqlite3_value* const stored = sqlite3_column_value(statement, static_cast<int>(number));
        // A date is made as quickly as it is compared, and seldom repeats.
        if (column.field->type == FieldType::Date || !column.shares || sqlite3_value_type(stored) != SQLITE_TEXT) {
            values[number] = ValueOf(stored, *column.field);
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        const std::string_view bytes(text, static_cast<size_t>(sqlite3_value_bytes(stored)));
        // Rows in a row often have the same text.
        auto met = column.recent.begin() + column.last;
        if (column.used == 0 || std::string_view(met->stored) != bytes) {
            met = std::ranges::find(column.recent.begin(), column.recent.begin() + column.used, bytes,
                                    [](const Text& recent) { return std::string_view(recent.stored); });
        }
        if (met != column.recent.begin() + column.used) {
            column.last = met - column.recent.begin();
            values[number] = met->value;
            ++column.hits;
            continue;
        }
        // From the 64th miss on, sharing continues only while hits exceed an eighth of the misses.
        // At 64 misses, 9 hits keep it (64 < 72) and 8 end it (64 < 64 fails). Once off it stays
        // off for this reader, as only this branch sets it.
        column.shares = ++column.misses < 64 || column.misses < 8 * column.hits;
        Text& fresh = column.recent[column.next];
        column.last = column.next;
        // The kept texts form a ring: after slot 15 comes slot 0 again, which holds the oldest.
        // `used` follows `next` until the first wrap and is 16 from then on.
        column.next = (column.next + 1) % column.recent.size();
        column.used = std::max(column.used, column.next == 0 ? column.recent.size() : column.next);
        fresh.stored.assign(bytes);
        fresh.value = ValueOf(stored, *column.field);
        values[number] = fresh.value;
    }
}

Sqlite::Sqlite(const QString& path, const QString& schema) : m_schema(schema.toUtf8())
{
    // An absolute path cannot be taken for a URI or for ":memory:".
    const QByteArray file = path.isEmpty() ? QByteArray("") : QFile::encodeName(QFileInfo(path).absoluteFilePath());
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails, so it is owned before the result is
    // looked at and is closed if the constructor throws. Without SQLITE_OPEN_CREATE a missing file
    // is an error, and with SQLITE_OPEN_NOMUTEX the callers must see to it that no two threads use
    // the handle at once.
    m_handle.reset(handle);
    if (result != SQLITE_OK)
        throw DatabaseError(DatabaseError::FileNotFound, QStringLiteral("Could not open the file '%1'.").arg(path));

    // SQLite keeps this pointer without copying the name. `m_schema` is declared before `m_handle`
    // and is therefore destroyed after it.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_MAINDBNAME, m_schema.constData());
    // Otherwise SQLite would take a double-quoted name that matches no column for a text, and a
    // misspelt field written by Quoted would yield its own name instead of an error.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // SQLite keeps `this` for the handler, so the object must stay at its address while the handle
    // is open.
    sqlite3_busy_handler(handle, &Sqlite::WaitWhileBusy, this);
    RegisterFunctions(handle);
}

void Sqlite::Closer::operator()(sqlite3* handle) const
{
    // The v2 form allows for a Statement that outlives its Sqlite: the connection is freed once
    // its last statement is finalized.
    sqlite3_close_v2(handle);
}

// Short, uneven pauses give every waiting workstation the same chance; SQLite's own grow, and starve the earliest.
int Sqlite::WaitWhileBusy(void* self, int attempts)
{
    auto& since = static_cast<Sqlite*>(self)->m_busySince;
    const auto now = std::chrono::steady_clock::now();
    // Attempts start at 0 for each new wait, which sets the clock anew. Returning 0 gives up, and
    // the call then fails with SQLITE_BUSY; any other answer makes SQLite try again.
    if (attempts == 0)
        since = now;
    if (now - since >= patience.load())
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::system()->bounded(200, 4000)));
    return 1;
}

Statement Sqlite::Prepare(const QString& sql, std::span<const Value> values)
{
    std::shared_ptr<sqlite3_stmt> prepared = m_prepared.value(sql);
    // The cache and this local copy are two owners; a third is a Statement still using the same
    // SQL. Sharing it would disturb that one's rows and values, so another is prepared and takes
    // its place in the cache, while the first lives on through its Statement.
    const bool isInUse = prepared.use_count() > 2;
    if (!prepared || isInUse) {
        sqlite3_stmt* fresh = nullptr;
        if (sqlite3_prepare_v2(m_handle.get(), sql.toUtf8().constData(), -1, &fresh, nullptr) != SQLITE_OK)
            throw ErrorOf(m_handle.get());
        prepared.reset(fresh, sqlite3_finalize);
        if (m_prepared.size() >= MostPreparedStatements)
            m_prepared.clear();
        m_prepared.insert(sql, prepared);
    }

    const int count = std::min(static_cast<int>(values.size()), sqlite3_bind_parameter_count(prepared.get()));
    Statement statement(std::move(prepared));
    for (int index = 0; index < count; ++index)
        statement.Bind(index + 1, values[index]);
    return statement;
}

void Sqlite::RunOnce(const QString& sql)
{
    // Goes past the cache. `sqlite3_exec` also runs several statements separated by semicolons,
    // where Prepare compiles just the first; rows that they return are dropped.
    if (sqlite3_exec(m_handle.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ErrorOf(m_handle.get());
}

void Sqlite::Attempt(const QString& sql) noexcept
{
    // This replaces the handle's last error, so the error to report has to be made from it
    // beforehand.
    sqlite3_exec(m_handle.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void Sqlite::Tune(const QString& schema)
{
    // A negative size counts kibibytes, a positive one pages: 16,384 makes 16 MiB. The schema goes
    // in unquoted and has to be a plain name.
    RunOnce(QStringLiteral("PRAGMA %1.cache_size = -%2").arg(schema).arg(CacheKilobytes));
    // Inside a transaction SQLite keeps its default, which is durable.
    if (!InTransaction())
        RunOnce(QStringLiteral("PRAGMA %1.synchronous = %2").arg(schema, durable ? "FULL" : "OFF"));
}

bool Sqlite::InTransaction() const
{
    // Asks SQLite instead of keeping a flag, because some errors, such as a full disk, can roll a
    // transaction back without a ROLLBACK.
    return !sqlite3_get_autocommit(m_handle.get());
}

qint64 Sqlite::LastRowId() const
{
    return sqlite3_last_insert_rowid(m_handle.get());
}

qint64 Sqlite::RowsChanged() const
{
    return sqlite3_total_changes64(m_handle.get());
}

}
