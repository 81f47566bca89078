#pragma once

#include "bench/Bench.h"

#include <QStringList>

#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vm::bench {

/// SQLite with nothing on top, for floors. Like the engine it keeps its prepared statements, has 16 MB of cache and
/// waits for the disk. Throws `std::runtime_error`.
class BareSqlite {
public:
    explicit BareSqlite(const QString& path);

    /// Runs SQLite's own SQL, fetches every column of every row in its stored form, and answers the number of rows.
    qint64 Run(const std::string& sql, const QStringList& parameters = {});

private:
    void Check(bool succeeded) const;

    std::shared_ptr<sqlite3> m_handle;
    std::map<std::string, std::shared_ptr<sqlite3_stmt>> m_prepared;
};

/// The floor that is one statement on the business database.
Measurement FloorOf(const std::string& sql, const QStringList& parameters = {});

}
