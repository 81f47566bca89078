#pragma once

#include "platform/database/DatabaseError.h"
#include "platform/database/RecordSet.h"
#include "platform/values/Numbers.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>

namespace vm::inline widgets {

/// The column at index n shows the field at position n + 1.
struct GridColumn {
    QString caption;
    QString numberFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
    /// From the field that the column shows, when its rows come from a record set; else as the caller says.
    ValueKind kind = ValueKind::Text;
    /// Backgrounds and pictures, by the case-folded text of the whole cell.
    QHash<QString, QColor> colours;
    QHash<QString, QPixmap> pictures;

    /// The value as the column shows it, on one line.
    QString TextOf(const Value& value) const;
};

/// The rows behind a `Grid`: a record set read on demand, or rows held in memory.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<GridColumn>& Columns() const { return m_columns; }
    void SetColumns(std::vector<GridColumn> columns);
    void ReplaceColumn(int index, GridColumn column);

    /// Offers only the first rows until `CountAll` is called, so that a set of any size opens at once.
    void SetRecords(RecordSet records);
    void SetRecords(std::vector<Record> records);
    void CountAll();
    /// Whether a row could not be read since the rows were set.
    bool HasFailed() const { return m_failed; }

    /// Whether every row is held in memory, and so may be read without the database.
    bool HoldsRows() const { return std::holds_alternative<std::vector<Record>>(m_records); }
    /// None beyond the end, and when the row cannot be read.
    std::optional<Record> RecordAt(qsizetype row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    /// The first failure to read since the rows were set. It may come while the grid paints.
    void ReadFailed(const QString& description) const;

private:
    void Reset(std::variant<std::vector<Record>, RecordSet> records, qsizetype rowCount);
    void Fail(const DatabaseError& error) const;

    std::vector<GridColumn> m_columns;
    std::variant<std::vector<Record>, RecordSet> m_records;
    int m_rowCount = 0;
    mutable bool m_failed = false;
    /// A view asks for one row many times running.
    mutable qsizetype m_lastRow = -1;
    mutable std::optional<Record> m_lastRecord;
};

}
