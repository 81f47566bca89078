#pragma once

#include "foundation/windows/TableGrid.h"
#include "records/Finding.h"

namespace vm::records {

/// The Find command of a grid: asks what to find, and leads the user from match to match.
class ListFinder {
public:
    explicit ListFinder(TableGrid& grid);
    Q_DISABLE_COPY_MOVE(ListFinder)
    ~ListFinder();

    /// True when the user wants to open the row that was found, which is then the grid's current one.
    [[nodiscard]] bool FindInList();
    /// The grid has new rows: the next search starts at the first.
    void Restart() { m_row = 0; }

private:
    bool SearchList(const RecordSet& records, const FindRequest& request);
    /// Moves `m_row` to the next match, or past the end. False when the user cancelled.
    bool MoveToMatch(const RecordSet& records, const FindRequest& request);

    TableGrid& m_grid;
    /// Where the next search starts; none once a search has run off an end.
    std::optional<qsizetype> m_row = 0;
    QMetaObject::Connection m_following;
};

}
