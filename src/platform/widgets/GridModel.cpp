/*
 * Serves a table view with rows from a vector or from a record set, behind one cached record.
 * `SetRecords` stores the rows and resets the view; a record set first shows only what `CountUpTo`
 * finds, and `CountAll` inserts the rest. `data` takes all cells of a row from the cached record.
 * A read error caught here turns every row empty until the next reset. Columns go in before a
 * record set, which gives them their kinds.
 */
#include "platform/widgets/GridModel.h"

#include "platform/richtext/Rtf.h"
#include "platform/values/Shortened.h"
#include "platform/widgets/Look.h"

namespace vm::inline widgets {
namespace {

constexpr qsizetype FirstRows = 100;
constexpr qsizetype LongestCellText = 300;

}

QString GridColumn::TextOf(const Value& value) const
{
    // A memo's lines go on one line; the spaces that a stored name holds stay as they are.
    if (const auto* text = std::get_if<QString>(&value.Held()))
        return PlainTextOf(*text).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
    if (const auto* truth = std::get_if<bool>(&value.Held()); truth && numberFormat.isEmpty())
        return *truth ? "Yes" : "No";
    return value.Format(numberFormat);
}

void GridModel::SetColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void GridModel::ReplaceColumn(int index, GridColumn column)
{
    m_columns.at(index) = std::move(column);
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
}

void GridModel::SetRecords(RecordSet records)
{
    const std::vector<FieldInfo>& fields = records.Fields();
    // A column beyond the last field keeps the kind it had.
    for (size_t index = 0; index < std::min(m_columns.size(), fields.size()); ++index)
        m_columns[index].kind = KindOf(fields[index]);
    // Counted in a statement of its own, since `records` is moved from in the call below.
    const qsizetype count = records.CountUpTo(FirstRows);
    Reset(std::move(records), count);
}

void GridModel::SetRecords(std::vector<Record> records)
{
    const qsizetype count = std::ssize(records);
    Reset(std::move(records), count);
}

void GridModel::Reset(std::variant<std::vector<Record>, RecordSet> records, qsizetype rowCount)
{
    beginResetModel();
    m_records = std::move(records);
    m_rowCount = static_cast<int>(rowCount);
    m_failed = false;
    // Without this, row 0 of the new rows could be answered with the old row 0.
    m_lastRow = -1;
    endResetModel();
}

void GridModel::CountAll()
{
    const auto* records = std::get_if<RecordSet>(&m_records);
    // Fewer than `FirstRows` means that the first count reached the end: 37 rows are all there
    // are.
    if (!records || m_rowCount < FirstRows || m_failed)
        return;
    try {
        // The last index is inclusive: 100 rows known and 250 counted insert 100 to 249. Counting
        // comes before `beginInsertRows`, so an error leaves no insertion half open.
        if (const int count = static_cast<int>(records->Count()); count > m_rowCount) {
            beginInsertRows({}, m_rowCount, count - 1);
            m_rowCount = count;
            endInsertRows();
        }
    } catch (const DatabaseError& error) {
        Fail(error);
    }
}

std::optional<Record> GridModel::RecordAt(qsizetype row) const
{
    if (row < 0 || m_failed)
        return {};
    if (const auto* records = std::get_if<std::vector<Record>>(&m_records))
        return row < std::ssize(*records) ? std::optional((*records)[row]) : std::nullopt;
    try {
        return std::get<RecordSet>(m_records).At(row);
    } catch (const DatabaseError& error) {
        Fail(error);
        return {};
    }
}

void GridModel::Fail(const DatabaseError& error) const
{
    // Set before the signal, so that a slot which reads the model again gets nothing instead of a
    // second failure.
    m_failed = true;
    Q_EMIT ReadFailed(error.Description());
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The row is noted before it is read, so a failed read is remembered as well and not tried
    // again for each cell.
    if (std::exchange(m_lastRow, index.row()) != index.row())
        m_lastRecord = RecordAt(index.row());
    if (!m_lastRecord)
        return {};

    const GridColumn& column = m_columns[index.column()];
    // Column 0 shows position 1; no column shows position 0.
    const Value& value = (*m_lastRecord)[index.column() + 1];
    switch (role) {
    case Qt::DisplayRole:
        return Shortened(column.TextOf(value), LongestCellText);
    case Qt::TextAlignmentRole:
        return (column.alignment | Qt::AlignVCenter).toInt();
    case Qt::DecorationRole:
        if (column.pictures.isEmpty())
            return {};
        return column.pictures.value(value.Text().toCaseFolded());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The key comes from the value itself, not from `TextOf`, so a number format does not
        // change the match.
        const QColor colour = column.colours.isEmpty() ? QColor() : column.colours.value(value.Text().toCaseFolded());
        if (!colour.isValid())
            return {};
        return role == Qt::BackgroundRole ? colour : TextColourOn(colour);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == Qt::TextAlignmentRole)
        return (m_columns[section].alignment | Qt::AlignVCenter).toInt();
    return {};
}

}
