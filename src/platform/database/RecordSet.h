#pragma once

#include "platform/database/Value.h"

#include <functional>
#include <memory>

namespace vm::inline database {

namespace engine {
// NOLINTNEXTLINE(bugprone-forward-declaration-namespace): defined in Connection.h, which this header need not read.
class Connection;
class Cursor;
}

/// The rows of a SELECT, read on demand. It opens at once whatever its size, keeps a bounded number of rows, and holds
/// no lock between calls. Copies share their rows. Once its database is closed, reading throws.
class RecordSet {
public:
    class Iterator;

    const std::vector<FieldInfo>& Fields() const;
    /// The first table after FROM.
    const QString& TableName() const;

    /// The row at the 0-based index, or none beyond the end. An index never comes to mean another row: one that was
    /// deleted meanwhile reads as all Null.
    std::optional<Record> At(qsizetype index) const;
    qsizetype Count() const;
    /// The count, but at most `limit`; as cheap as reading that many rows.
    qsizetype CountUpTo(qsizetype limit) const;
    bool IsEmpty() const { return CountUpTo(1) == 0; }

    // These need a SELECT on one table, without DISTINCT or totals.
    /// Where the row with that key stands.
    std::optional<qsizetype> IndexOf(const Key& key) const;
    /// The first row at or after `from` that meets the condition. The search lets go of the database between batches
    /// and calls `keepGoing` there, if given; false ends it.
    std::optional<qsizetype> FindNext(const QString& condition, const Parameters& parameters = {}, qsizetype from = 0,
                                      const std::function<bool()>& keepGoing = {}) const;
    /// Likewise, the last such row at or before `from`.
    std::optional<qsizetype> FindPrevious(const QString& condition, const Parameters& parameters, qsizetype from,
                                          const std::function<bool()>& keepGoing = {}) const;
    /// Positions are those of the set's columns.
    void Update(qsizetype index, const FieldValues& values);
    void Delete(qsizetype index);

    /// Walks all rows in batches. No lock is held while the loop's body runs, so it may write or process events.
    /// Rows that it adds are not met, and rows deleted before their batch is read are passed over.
    Iterator begin() const;
    /// Walks all rows as the file stores them, which is quicker than in order, and calls `each` with each; false ends
    /// the walk. No lock is held while `each` runs. A set that is not of one table, or has DISTINCT, totals or TOP,
    /// is walked in its order.
    void Scan(const std::function<bool(const Record&)>& each) const;
    std::default_sentinel_t end() const { return {}; }

private:
    friend class Database;
    explicit RecordSet(std::shared_ptr<engine::Cursor> cursor);

    std::shared_ptr<engine::Cursor> m_cursor;
};

class RecordSet::Iterator {
public:
    using value_type = Record;
    using difference_type = std::ptrdiff_t;

    const Record& operator*() const;
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const;

private:
    friend class RecordSet;
    class Walk;
    explicit Iterator(std::shared_ptr<Walk> walk);

    std::shared_ptr<Walk> m_walk;
};

}
