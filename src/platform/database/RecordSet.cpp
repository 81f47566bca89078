/*
 * Serves the rows of a SELECT by position from a shared cursor, and searches, changes and walks
 * them. A position is a place in the cursor's list of row ids, which grows as CountUpTo asks for
 * more, so the code calls CountUpTo before it relies on an entry of RowIds. Searches and writes
 * open a connection scope for one step and leave it again, and the iterator hands out rows from
 * batches that it holds itself.
 */
#include "platform/database/RecordSet.h"

#include "platform/database/Cursor.h"
#include "platform/database/Rows.h"

namespace vm::inline database {
namespace {

using engine::Connection;
using engine::Cursor;
using Intent = Connection::Intent;

constexpr qsizetype WalkBatch = 256;
// A search opens one scope for each batch, so this bounds the work between two calls of
// `keepGoing`.
constexpr qsizetype SearchBatch = 4096;

/// The place in `rowIds` of the first row that meets the condition.
std::optional<qsizetype> FindAmong(const Cursor& cursor, const QString& condition, const Parameters& parameters,
                                   std::span<const qint64> rowIds)
{
    const auto connection = cursor.OpenConnection();
    const Connection::Scope scope(*connection, Intent::Read);
    const auto test = engine::TranslateRowTest(*connection, cursor.Definition(), condition, parameters);
    engine::Statement matches = connection->Sql().Prepare(test.sql, test.bindings);
    // The test answers places within the portion just bound, in order, so the first step gives the
    // earliest match. With portions of 64, place 6 in the third one is 128 + 6 = 134.
    for (qsizetype first = 0; first < std::ssize(rowIds); first += engine::RowsAtATime) {
        engine::BindIds(matches, test.bindings.size(), rowIds.subspan(first), 1);
        if (matches.Step())
            return first + matches.Integer(0);
    }
    return {};
}

/// Runs a write on the row at `index`; `change` answers whether the row was still there.
void ChangeRow(Cursor& cursor, qsizetype index, const std::function<bool(engine::Rows&, qint64)>& change)
{
    // CountUpTo must run before RowIds, because the list may not reach as far as `index` yet.
    const bool isInSet = index >= 0 && index < cursor.CountUpTo(index + 1);
    const auto rowIds = cursor.RowIds();
    const auto connection = cursor.OpenConnection();
    Connection::Scope scope(*connection, Intent::WriteOnce);
    engine::Rows rows(*connection, cursor.Definition().tableName, cursor.Definition().reach);
    // The order of the tests keeps `rowIds[index]` from being read for an index outside the set.
    // Commit is reached only when the row was there and changed.
    if (!isInSet || !change(rows, rowIds[index]))
        throw DatabaseError(DatabaseError::RowNotFound, QStringLiteral("The record has been deleted."));
    scope.Commit();
}

}

// The state of one walk. Between calls, either `m_batch` is null and the walk is over, or
// `m_place` stands on a row that exists.
class RecordSet::Iterator::Walk {
public:
    explicit Walk(std::shared_ptr<Cursor> cursor) : m_cursor(std::move(cursor))
    {
        // The full count is taken before the first batch, so that rows added by the loop's body
        // are not met.
        m_cursor->CountUpTo(Cursor::All);
        m_batch = m_cursor->Batch(0, WalkBatch);
        Settle();
    }

    bool IsOver() const { return !m_batch; }
    // Needs a walk that is not over. The reference holds until Advance lets go of the batch.
    const Record& Current() const { return *(*m_batch)[m_place]; }

    void Advance()
    {
        ++m_place;
        Settle();
    }

private:
    /// Moves on to the nearest row that still exists.
    void Settle()
    {
        while (m_batch) {
            if (m_place == m_batch->size()) {
                m_batch.reset();
                // The end is recognised by a null batch, not by a short one. For 300 rows, the
                // batches start at 0 and 256, and the request at 512 ends the walk.
                m_batch = m_cursor->Batch(m_first += WalkBatch, WalkBatch);
                m_place = 0;
            } else if ((*m_batch)[m_place]) {
                return;
            } else {
                ++m_place;
            }
        }
    }

    std::shared_ptr<Cursor> m_cursor;
    std::shared_ptr<const engine::Page> m_batch;
    qsizetype m_first = 0;
    size_t m_place = 0;
};

RecordSet::RecordSet(std::shared_ptr<Cursor> cursor) : m_cursor(std::move(cursor)) {}

const std::vector<FieldInfo>& RecordSet::Fields() const
{
    return m_cursor->Definition().fields;
}

const QString& RecordSet::TableName() const
{
    return m_cursor->Definition().tableName;
}

std::optional<Record> RecordSet::At(qsizetype index) const
{
    const auto page = index >= 0 ? m_cursor->PageAt(index / Cursor::PageSize) : nullptr;
    const qsizetype place = index % Cursor::PageSize;
    if (!page || place >= std::ssize(*page))
        return {};
    // A deleted row keeps its place but has no record, so one Null for each field stands in.
    return (*page)[place] ? (*page)[place] : Record(std::vector<Value>(Fields().size()));
}

qsizetype RecordSet::Count() const
{
    return m_cursor->CountUpTo(Cursor::All);
}

qsizetype RecordSet::CountUpTo(qsizetype limit) const
{
    return m_cursor->CountUpTo(limit);
}

std::optional<qsizetype> RecordSet::IndexOf(const Key& key) const
{
    const auto rowId = [&] {
        const auto connection = m_cursor->OpenConnection();
        const Connection::Scope scope(*connection, Intent::Read);
        return engine::Rows(*connection, TableName(), m_cursor->Definition().reach).RowIdOf(key);
    }();
    // Each pass asks for one row more than was searched and looks only through the ids that are
    // new. It ends when the list stops growing, as for a row that the SELECT leaves out.
    for (qsizetype searched = 0; rowId && CountUpTo(searched + 1) > searched;) {
        const auto known = m_cursor->RowIds();
        if (const auto found = std::find(known.begin() + searched, known.end(), *rowId); found != known.end())
            return found - known.begin();
        searched = std::ssize(known);
    }
    return {};
}

std::optional<qsizetype> RecordSet::FindNext(const QString& condition, const Parameters& parameters, qsizetype from,
                                             const std::function<bool()>& keepGoing) const
{
    for (qsizetype index = std::max<qsizetype>(from, 0);;) {
        const qsizetype end = CountUpTo(index + SearchBatch);
        // `from` may lie beyond the end. With 3000 rows and `from` 5000, `end` is 3000, the batch
        // is empty, `index` stays 5000 and the search ends below.
        const auto batch = m_cursor->RowIds().first(end).subspan(std::min(index, end));
        if (const auto found = FindAmong(*m_cursor, condition, parameters, batch))
            return index + *found;
        index = std::max(index, end);
        // `keepGoing` is asked only while rows are left.
        if (CountUpTo(index + 1) <= index || (keepGoing && !keepGoing()))
            return {};
    }
}

std::optional<qsizetype> RecordSet::FindPrevious(const QString& condition, const Parameters& parameters, qsizetype from,
                                                 const std::function<bool()>& keepGoing) const
{
    for (qsizetype end = from < 0 ? 0 : CountUpTo(from + 1); end > 0; end -= SearchBatch) {
        const auto batch = m_cursor->RowIds().first(end).last(std::min(end, SearchBatch));
        // The batch is handed over backwards, so the first match that FindAmong meets is the last
        // one in the set. With `end` 10000, the batch covers 5904 to 9999, and a match at place 3
        // is row 9996.
        if (const auto found = FindAmong(*m_cursor, condition, parameters, std::vector(batch.rbegin(), batch.rend())))
            return end - 1 - *found;
        if (keepGoing && !keepGoing())
            break;
    }
    return {};
}

void RecordSet::Update(qsizetype index, const FieldValues& values)
{
    ChangeRow(*m_cursor, index, [&](engine::Rows& rows, qint64 rowId) {
        FieldValues inTable;
        for (const auto& [column, value] : values) {
            // `value` answers an empty name for a position out of range, so such a column fails in
            // the same way as a computed one.
            const QString name = m_cursor->Definition().storedNames.value(column - 1);
            if (name.isEmpty()) {
                throw DatabaseError(DatabaseError::UnknownField,
                                    QStringLiteral("Column %1 is not a field that can be changed.").arg(column));
            }
            // Positions in the set become positions in the table: if the set selects the table's
            // second field first, column 1 is written as 2.
            inTable[engine::PositionIn(rows.Table(), name)] = value;
        }
        return rows.Update(rowId, inTable);
    });
}

void RecordSet::Delete(qsizetype index)
{
    ChangeRow(*m_cursor, index, [](engine::Rows& rows, qint64 rowId) { return rows.Delete(rowId); });
}

RecordSet::Iterator RecordSet::begin() const
{
    // Copies of an iterator share this walk, so advancing one moves them all.
    return Iterator(std::make_shared<Iterator::Walk>(m_cursor));
}

void RecordSet::Scan(const std::function<bool(const Record&)>& each) const
{
    if (m_cursor->Definition().scanSql.isEmpty()) {
        for (const Record& row : *this) {
            if (!each(row))
                return;
        }
        return;
    }
    qint64 after = std::numeric_limits<qint64>::min();
    std::vector<Record> batch;
    batch.reserve(engine::ScanBatch);
    do {
        m_cursor->Scan(after, batch);
        for (const Record& row : batch) {
            if (!each(row))
                return;
        }
    } while (std::ssize(batch) == engine::ScanBatch);
}

RecordSet::Iterator::Iterator(std::shared_ptr<Walk> walk) : m_walk(std::move(walk)) {}

const Record& RecordSet::Iterator::operator*() const
{
    return m_walk->Current();
}

RecordSet::Iterator& RecordSet::Iterator::operator++()
{
    m_walk->Advance();
    return *this;
}

bool RecordSet::Iterator::operator==(std::default_sentinel_t) const
{
    return m_walk->IsOver();
}

}
