#pragma once

#include "platform/database/DatabaseError.h"
#include "platform/database/Value.h"

#include <QHash>

#include <array>

#include <chrono>
#include <functional>
#include <memory>
#include <span>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace vm::inline database::engine {

/// A name as SQLite reads it, whatever it holds.
QString Quoted(const QString& name);
/// A stored value as a field of `type` presents it.
Value ValueOf(sqlite3_value* stored, FieldType type);
/// A value of a query's column as its field presents it.
Value ValueOf(sqlite3_value* stored, const FieldInfo& field);

/// One run of a prepared statement. Its end resets the statement, so that none stays open.
class Statement {
public:
    explicit Statement(std::shared_ptr<sqlite3_stmt> prepared) : m_prepared(std::move(prepared)) {}
    Statement(Statement&&) = default;
    ~Statement();

    /// `number` counts from 1.
    void Bind(int number, const Value& value);
    /// Binds a column of the row that `source` stands on, exactly as it is stored.
    void BindColumn(int number, const Statement& source, int column);

    /// Moves to the next row; false after the last.
    bool Step();
    /// Runs a write and answers the number of rows that it touched.
    qint64 Run();
    /// Makes ready for another run with the same bindings.
    void Rewind();

    // Columns count from 0.
    Value Column(int column, FieldType type) const;
    qint64 Integer(int column) const;
    QString Text(int column) const { return Column(column, FieldType::Text).Text(); }
    /// The first columns, one for each field.
    Record Row(std::span<const FieldInfo> fields) const;

private:
    friend class RowReader;

    std::shared_ptr<sqlite3_stmt> m_prepared;
};

/// Makes the records of consecutive rows, one for each field. A text that a column held lately is shared with the
/// value made then instead of being made again, which spares most of the work on codes and names.
class RowReader {
public:
    explicit RowReader(std::span<const FieldInfo> fields);

    Record Read(const Statement& row);
    /// Overwrites a record, keeping what it has allocated.
    void Read(const Statement& row, Record& into);

private:
    /// A text as stored, and its value.
    struct Text {
        std::string stored;
        Value value;
    };
    struct Column {
        const FieldInfo* field;
        /// The texts met lately; `next` is the one to give up for another, `last` the one that the last row had.
        std::array<Text, 16> recent;
        size_t used = 0;
        size_t next = 0;
        size_t last = 0;
        /// A column whose texts seldom repeat is read without looking for them.
        bool shares = true;
        int hits = 0;
        int misses = 0;
    };

    std::vector<Column> m_columns;
};

/// An open SQLite file and the statements prepared on it.
class Sqlite {
public:
    static inline std::atomic<bool> durable = true;
    static inline std::atomic<std::chrono::milliseconds> patience = std::chrono::milliseconds(10'000);
    /// Told the path of a file in which SQLite meets damage, unless this thread is quiet about it.
    static inline std::function<void(const QString& path)> damageNoticed;
    static inline thread_local int quietAboutDamage = 0;

    /// A file that ends inside a page is damaged, though SQLite reads the rest as zeros and finds rows in them.
    static constexpr qint64 PageBytes = 4096;

    /// Opens an existing file, which statements call `schema`. The empty path gives a scratch file that vanishes.
    explicit Sqlite(const QString& path, const QString& schema = QStringLiteral("main"));

    /// Values beyond the statement's highest parameter are passed over.
    Statement Prepare(const QString& sql, std::span<const Value> values = {});
    qint64 Run(const QString& sql, const Parameters& values = {}) { return Prepare(sql, values).Run(); }
    /// For statements that run once, or that act while they are prepared, as pragmas do.
    void RunOnce(const QString& sql);
    /// For cleaning up, where a failure would only hide the one that is being reported.
    void Attempt(const QString& sql) noexcept;
    /// Sets the cache size and durability of the file called `schema`.
    void Tune(const QString& schema);

    bool InTransaction() const;
    qint64 LastRowId() const;
    /// How many rows the statements run on this file have inserted, changed or deleted since it was opened.
    qint64 RowsChanged() const;

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    static int WaitWhileBusy(void* self, int attempts);

    QByteArray m_schema;
    std::unique_ptr<sqlite3, Closer> m_handle;
    QHash<QString, std::shared_ptr<sqlite3_stmt>> m_prepared;
    std::chrono::steady_clock::time_point m_busySince;
};

}
