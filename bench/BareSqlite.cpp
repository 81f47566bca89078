/*
 * Runs SQL straight against SQLite and reads each column of the result, as the lower bound for the
 * timed work. The constructor opens the file and sets the cache, Run prepares a statement once for
 * each SQL text and reuses it, and Check turns failures into exceptions. FloorOf wraps a single
 * statement as a measurement.
 */
#include "bench/BareSqlite.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vm::bench {
namespace {

void Fetch(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_TEXT:
        benchmark::DoNotOptimize(sqlite3_column_text(row, column));
        // Asked after the text, because the length belongs to the form that the previous call left
        // the value in.
        benchmark::DoNotOptimize(sqlite3_column_bytes(row, column));
        break;
    default:
        benchmark::DoNotOptimize(sqlite3_column_double(row, column));
    }
}

}

BareSqlite::BareSqlite(const QString& path)
{
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Takes the handle before the check, since SQLite may hand one out even when opening fails. It
    // must then be closed, and Check reads its error message.
    m_handle.reset(handle, sqlite3_close_v2);
    Check(result == SQLITE_OK);
    // A negative size counts in KiB: 16384 KiB are 16 MB.
    Run("PRAGMA cache_size = -16384");
}

qint64 BareSqlite::Run(const std::string& sql, const QStringList& parameters)
{
    // A new SQL text puts an empty pointer in the map, which is filled below.
    std::shared_ptr<sqlite3_stmt>& prepared = m_prepared[sql];
    if (!prepared) {
        sqlite3_stmt* fresh = nullptr;
        Check(sqlite3_prepare_v2(m_handle.get(), sql.c_str(), -1, &fresh, nullptr) == SQLITE_OK);
        prepared.reset(fresh, sqlite3_finalize);
    }
    sqlite3_stmt* const statement = prepared.get();
    // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the text, because the
    // UTF-8 bytes are gone after this line.
    for (int index = 0; index < parameters.size(); ++index)
        sqlite3_bind_text(statement, index + 1, parameters[index].toUtf8().constData(), -1, SQLITE_TRANSIENT);

    const int columnCount = sqlite3_column_count(statement);
    qint64 rowCount = 0;
    for (; sqlite3_step(statement) == SQLITE_ROW; ++rowCount) {
        for (int column = 0; column < columnCount; ++column)
            Fetch(statement, column);
    }
    // The loop ends on an error as well as on the last row. Reset reports the error of the last
    // step, so a failed read is caught here, and it readies the statement for its next run.
    Check(sqlite3_reset(statement) == SQLITE_OK);
    return rowCount;
}

void BareSqlite::Check(bool succeeded) const
{
    if (!succeeded)
        throw std::runtime_error(sqlite3_errmsg(m_handle.get()));
}

Measurement FloorOf(const std::string& sql, const QStringList& parameters)
{
    return [=](benchmark::State& state, const Office& office) {
        BareSqlite data(office.DataFile());
        for (auto _ : state)
            data.Run(sql, parameters);
    };
}

}
