#pragma once

#include "platform/database/PageCache.h"
#include "platform/database/Query.h"

namespace vm::inline database::engine {

/// What stands behind a `RecordSet`.
///
/// Opening reads the first page. The set then learns the row ids of its rows, in order and only as far as it is
/// asked, and reads pages by them. Rows of DISTINCT and of totals have no ids: they are worked out once, and all but
/// the first page go to a scratch file.
class Cursor {
public:
    static constexpr qsizetype PageSize = 64;
    static constexpr qsizetype All = std::numeric_limits<qsizetype>::max();

    /// Called inside the scope in which the query was translated.
    Cursor(Connection& connection, Query query);

    const Query& Definition() const { return m_query; }
    /// Throws once the database is closed.
    std::shared_ptr<Connection> OpenConnection() const;

    qsizetype CountUpTo(qsizetype limit);
    /// Null beyond the end.
    std::shared_ptr<const Page> PageAt(qsizetype number);
    /// Several pages' worth of rows, read in one go and not kept.
    std::shared_ptr<const Page> Batch(qsizetype first, qsizetype count);

    /// Puts into `batch` the rows after the row id `after`, in storage order, at most a batch of them; `after`
    /// becomes the last one's. The records that `batch` holds are overwritten, to spare their memory being made anew.
    /// Needs a query with `scanSql`.
    void Scan(qint64& after, std::vector<Record>& batch);

    /// The row ids known so far. Throws unless the rows are those of one table.
    std::span<const qint64> RowIds() const;

private:
    void OpenStored(Sqlite& sqlite);
    void OpenDerived(Sqlite& sqlite);
    /// Learns the ids of the first `limit` rows.
    void LearnIds(std::optional<qsizetype> limit);
    Page ReadStored(qsizetype first, qsizetype end);
    Page ReadDerived(qsizetype first, qsizetype end);
    /// A page that is kept and that no write of this connection has made doubtful.
    std::shared_ptr<const Page> KeptPage(qsizetype number);

    std::weak_ptr<Connection> m_connection;
    Query m_query;
    qsizetype m_count = 0;
    bool m_isComplete = false;
    /// `idCount` for each row. Ids are only ever appended, so that an index keeps its meaning.
    std::vector<qint64> m_ids;
    /// Made when it is first needed: most sets fit their first page.
    QString m_sqlByIds;
    PageCache m_pages{32};
    quint64 m_generation;

    Page m_firstDerivedRows;
    std::unique_ptr<Sqlite> m_scratch;
};

}
