#pragma once

#include <QDir>

#include <benchmark/benchmark.h>

#include <functional>

// The rows of the speed table that scripts/bench prints. A feature lists its rows in one file of this folder.
namespace vm::bench {

/// The sample office that a measurement works on; tools/sample/Sample.h names what it holds.
struct Office {
    QString folder;

    QString DataFile() const { return QDir(folder).filePath(QStringLiteral("Data.mdb")); }
    QString DefinitionsFile() const { return QDir(folder).filePath(QStringLiteral("Definitions.mdb")); }
};

/// Prepares, then does the timed work in `for (auto _ : state)`. It runs in a process of its own, under a
/// `QApplication` without a display and with empty settings, and is called several times there.
using Measurement = std::function<void(benchmark::State& state, const Office& office)>;

/// All that is given must hold. The limits are for the large office.
struct Target {
    /// At most twice as slow on the large office as on the small one.
    bool flat = false;
    double timesFloor = 0;
    double milliseconds = 0;
    int megabytes = 0;
};

struct Row {
    QString name;
    Target target;
    /// Each process then gets a copy of the office.
    bool writes = false;
    Measurement work;
    /// The same reads or writes through `BareSqlite`.
    Measurement floor;
};

std::vector<Row>& AllRows();

/// A constant of this type adds its rows to the table.
struct Rows {
    Rows(std::initializer_list<Row> rows) { AllRows().insert(AllRows().end(), rows); }
};

}
