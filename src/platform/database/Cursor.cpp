/*
 * Serves the rows of a query by position, in pages of 64. PageAt looks among the kept pages and
 * otherwise goes to Batch, which has CountUpTo learn enough ids and then reads the rows by them,
 * or from memory and the scratch table when the query has no ids. Ids once learnt keep their
 * positions, while kept pages are dropped as soon as the connection's generation moves on. Scan
 * stands apart: it walks a table by row id and touches neither ids nor pages.
 */
#include "platform/database/Cursor.h"

#include <set>

namespace vm::inline database::engine {
namespace {

/// Each attempt to learn more ids runs the statement anew, so each asks for many times as many, and soon for all.
constexpr qsizetype Growth = 16;
constexpr qsizetype MostLearntInPart = 50'000;

/// What a left-joined table that has no row contributes. It is the id of no row.
constexpr qint64 NoRow = std::numeric_limits<qint64>::min();

qint64 IdAt(const Statement& row, int column, bool mayBeMissing)
{
    // The first table always has a row; only those joined to it can be missing.
    return mayBeMissing && row.Column(column, FieldType::Long).IsNull() ? NoRow : row.Integer(column);
}

std::unique_ptr<Sqlite> NewScratch(qsizetype columnCount)
{
    // The columns have no type, so SQLite stores the values as they come, without converting them.
    QStringList columns;
    for (qsizetype column = 0; column < columnCount; ++column)
        columns << 'c' + QString::number(column);
    auto scratch = std::make_unique<Sqlite>(QString());
    // The transaction is left open on purpose, as the table is only scratch, and one transaction
    // spares a commit for every insert.
    scratch->RunOnce("PRAGMA journal_mode = OFF; BEGIN; CREATE TABLE Result (" + columns.join(',') + ')');
    return scratch;
}

}

Cursor::Cursor(Connection& connection, Query query)
    : m_connection(connection.weak_from_this()), m_query(std::move(query)), m_generation(connection.Generation())
{
    if (m_query.idCount > 0)
        OpenStored(connection.Sql());
    else
        OpenDerived(connection.Sql());
}

void Cursor::OpenStored(Sqlite& sqlite)
{
    // The ids follow the fields, so that one statement yields both the first page and its ids.
    Statement rows = sqlite.Prepare(m_query.Sql(m_query.columnsSql + ',' + m_query.idsSql, PageSize), m_query.bindings);
    auto page = std::make_shared<Page>();
    for (; rows.Step(); ++m_count) {
        page->emplace_back(rows.Row(m_query.fields));
        for (int table = 0; table < m_query.idCount; ++table)
            m_ids.push_back(IdAt(rows, static_cast<int>(m_query.fields.size()) + table, table > 0));
    }
    // A full page leaves open whether more rows follow.
    m_isComplete = m_count < PageSize;
    m_pages.Keep(0, std::move(page));
}

void Cursor::OpenDerived(Sqlite& sqlite)
{
    m_isComplete = true;
    Statement rows = sqlite.Prepare(m_query.Sql(m_query.columnsSql), m_query.bindings);
    bool hasRow = rows.Step();
    // Stops with row 65 already stepped to but not stored; the loop below starts with that row.
    for (; hasRow && m_count < PageSize; hasRow = rows.Step(), ++m_count)
        m_firstDerivedRows.emplace_back(rows.Row(m_query.fields));
    if (!hasRow)
        return;

    const int columnCount = static_cast<int>(m_query.fields.size());
    m_scratch = NewScratch(columnCount);
    Statement insertion =
        m_scratch->Prepare("INSERT INTO Result VALUES (" + QStringList(columnCount, "?").join(',') + ')');
    for (; hasRow; hasRow = rows.Step(), ++m_count) {
        for (int column = 0; column < columnCount; ++column)
            insertion.BindColumn(column + 1, rows, column);
        insertion.Run();
    }
}

std::shared_ptr<Connection> Cursor::OpenConnection() const
{
    // The reference is weak, so an open record set does not keep the database open.
    if (auto connection = m_connection.lock())
        return connection;
    throw DatabaseError(DatabaseError::Failed, QStringLiteral("The database has been closed."));
}

qsizetype Cursor::CountUpTo(qsizetype limit)
{
    if (!m_isComplete && m_count < limit) {
        // With 64 rows known, the next steps are 1,024 and 16,384; the one after would be 262,144,
        // above the limit, so all the rest is learnt at once.
        const qsizetype wanted = std::max(limit, m_count * Growth);
        LearnIds(wanted <= MostLearntInPart ? std::optional(wanted) : std::nullopt);
    }
    return std::clamp<qsizetype>(limit, 0, m_count);
}

// Others may have added, moved or deleted rows since the known ones were read. Those keep their places, and the rest
// follow in their present order.
void Cursor::LearnIds(std::optional<qsizetype> limit)
{
    const auto connection = OpenConnection();
    const Connection::Scope scope(*connection, Connection::Intent::Read);
    Statement rows = connection->Sql().Prepare(m_query.Sql(m_query.idsSql, limit), m_query.bindings);

    const int width = m_query.idCount;
    // Works on a copy: the known ids stay as they are for comparison, and also if reading fails.
    std::vector<qint64> ids = m_ids;
    std::vector<qint64> row(width);
    std::set<std::vector<qint64>> displaced;
    qsizetype read = 0;
    for (bool isInStep = true; rows.Step(); ++read) {
        for (int table = 0; table < width; ++table)
            row[table] = IdAt(rows, table, table > 0);
        // With 1, 2, 3 known and 1, 3, 4 read, the second row is out of step, so 2 and 3 become
        // displaced. Then 3 is recognised and skipped, 4 is appended, and the result is 1, 2, 3,
        // 4.
        if (isInStep && read < m_count) {
            if (std::equal(row.begin(), row.end(), m_ids.begin() + read * width))
                continue;
            isInStep = false;
            for (auto known = m_ids.begin() + read * width; known != m_ids.end(); known += width)
                displaced.emplace(known, known + width);
        }
        if (displaced.empty() || displaced.erase(row) == 0)
            ids.insert(ids.end(), row.begin(), row.end());
    }
    m_isComplete = !limit || read < *limit;
    // Displaced rows that kept their places may push the total beyond the query's TOP.
    m_count = std::min<qsizetype>(std::ssize(ids) / width, m_query.top.value_or(All));
    ids.resize(m_count * width);
    m_ids = std::move(ids);
}

std::shared_ptr<const Page> Cursor::KeptPage(qsizetype number)
{
    const quint64 generation = OpenConnection()->Generation();
    // The new generation is noted at once, so the pages are cleared once for each change.
    if (std::exchange(m_generation, generation) != generation)
        m_pages.Clear();
    return m_pages.Find(number);
}

std::shared_ptr<const Page> Cursor::PageAt(qsizetype number)
{
    auto page = KeptPage(number);
    if (!page && (page = Batch(number * PageSize, PageSize)))
        m_pages.Keep(number, page);
    return page;
}

std::shared_ptr<const Page> Cursor::Batch(qsizetype first, qsizetype count)
{
    // Written this way so that `first + count` cannot overflow when the count is All.
    const qsizetype end = CountUpTo(first + std::min(count, All - first));
    if (first >= end)
        return {};
    // A set that fits its first page is served from it without another read.
    if (auto page = KeptPage(0); page && first == 0 && end == std::ssize(*page))
        return page;
    return std::make_shared<Page>(m_query.idCount > 0 ? ReadStored(first, end) : ReadDerived(first, end));
}

Page Cursor::ReadStored(qsizetype first, qsizetype end)
{
    const auto connection = OpenConnection();
    const Connection::Scope scope(*connection, Connection::Intent::Read);
    if (m_sqlByIds.isEmpty())
        m_sqlByIds = m_query.SqlByIds();
    Statement rows = connection->Sql().Prepare(m_sqlByIds, m_query.bindings);

    const int width = m_query.idCount;
    const auto ids = std::span(m_ids).subspan(first * width, (end - first) * width);
    // Made at full length, so a row deleted since leaves an empty record and the others keep their
    // positions.
    Page page(end - first);
    for (qsizetype start = 0; start < std::ssize(page); start += RowsAtATime) {
        BindIds(rows, m_query.bindings.size(), ids.subspan(start * width), width);
        // The column behind the fields tells the row's place within this round of ids, so the
        // statement may return rows in any order.
        while (rows.Step())
            page[start + rows.Integer(static_cast<int>(m_query.fields.size()))] = rows.Row(m_query.fields);
    }
    return page;
}

Page Cursor::ReadDerived(qsizetype first, qsizetype end)
{
    Page page;
    for (; first < std::min(end, PageSize); ++first)
        page.push_back(m_firstDerivedRows[first]);
    if (first < end) {
        // Row 64, counted from 0, was inserted first and has rowid 1. Rows 64 to 127 are therefore
        // rowids above 0 and up to 64.
        Statement rows = m_scratch->Prepare(QStringLiteral("SELECT * FROM Result WHERE rowid > ? AND rowid <= ?"),
                                            Parameters{first - PageSize, end - PageSize});
        while (rows.Step())
            page.emplace_back(rows.Row(m_query.fields));
    }
    return page;
}

void Cursor::Scan(qint64& after, std::vector<Record>& batch)
{
    const auto connection = OpenConnection();
    const Connection::Scope scope(*connection, Connection::Intent::Read);
    Parameters bindings = m_query.bindings;
    // Bound last, so `scanSql` must take the row id as its final parameter.
    bindings.emplace_back(after);
    Statement rows = connection->Sql().Prepare(m_query.scanSql, bindings);
    const int rowId = static_cast<int>(m_query.fields.size());
    RowReader reader(m_query.fields);
    size_t count = 0;
    for (; rows.Step(); ++count) {
        if (count < batch.size())
            reader.Read(rows, batch[count]);
        else
            batch.push_back(reader.Read(rows));
        after = rows.Integer(rowId);
    }
    // Cuts off records left from a longer batch; an empty batch means that no rows follow.
    batch.resize(count);
}

std::span<const qint64> Cursor::RowIds() const
{
    if (m_query.idCount != 1) {
        throw DatabaseError(DatabaseError::ReadOnly,
                            QStringLiteral("Only the records of a single table can be searched or changed."));
    }
    // The span points into the id list, so it must not be used after a call that may learn more
    // ids.
    return m_ids;
}

}
