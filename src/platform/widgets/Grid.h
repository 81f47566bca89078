#pragma once

#include "platform/widgets/GridModel.h"

#include <QTableView>

namespace vm::inline widgets {

/// The one grid of the program: read-only rows under columns that the user may move and size.
/// It has no current row until the user, or `SetCurrentRow`, chooses one. Room beyond what its columns take goes to
/// the columns fitted to their rows that cut their texts, as far as those reach; where the columns overflow the view
/// all the same, those may fill up to half of it. That room is never stored, and a width that the user or a stored
/// layout gave a column stays exactly as given.
class Grid : public QTableView {
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);

    const std::vector<GridColumn>& Columns() const { return m_model->Columns(); }
    /// Starts afresh: no rows, every column shown and in order, widths to be fitted to the rows that come.
    void SetColumns(std::vector<GridColumn> columns);
    void ReplaceColumn(int index, GridColumn column);
    /// The indexes of the shown columns, from left to right.
    QList<int> ShownColumns() const;

    void ShowRecords(RecordSet records);
    void ShowRecords(std::vector<Record> records);
    void Clear() { ShowRecords(std::vector<Record>()); }
    /// The number of all rows; counting them is put off until this is called or the user scrolls.
    qsizetype Count();
    bool HasRows() const { return m_model->rowCount() > 0; }
    /// Whether the rows shown now are those that could not all be read (`ReadFailed`).
    bool ReadHasFailed() const { return m_model->HasFailed(); }
    std::optional<Record> RecordAt(qsizetype row) const { return m_model->RecordAt(row); }

    std::optional<qsizetype> CurrentRow() const;
    std::optional<Record> CurrentRecord() const;
    /// The column that the user was last in, or else the first one shown.
    int CurrentColumn() const;
    /// Selects the row and scrolls to it.
    void SetCurrentRow(qsizetype row);
    /// The first row in view; setting it counts the rows when it has to.
    int TopRow() const { return std::max(rowAt(0), 0); }
    void SetTopRow(int row);

    /// Applies the widths, order and row height that are stored under `key`.
    void LoadGridLayout(const QString& key);
    /// Stores what the user has changed since the layout was loaded, and what is not stored yet; the rest stays as it
    /// is stored, which another grid of the same layout may have changed meanwhile. A width that the grid fitted to its
    /// rows is stored as its own, which the next grid of the layout fits afresh to its rows, never as the user's.
    void SaveGridLayout(const QString& key) const;
    /// Forgets the stored layout and goes back to the standard one.
    void ResetGridLayout(const QString& key);

    /// Whether the column's width is the grid's own, fitted to its rows, and so may take room to spare; otherwise the
    /// user or a stored layout gave it.
    bool IsFitted(int column) const;

    /// The room that the grid asks of its window: so many rows, and either all of its columns with their texts uncut
    /// (as it does unless told otherwise) or the standard width.
    void WantRoomFor(int rows, bool allColumns);
    /// The width that its columns ask for at least, such as what those of rows still to come may take, so that a
    /// window that shows the grid only on a page turned to later opens as wide as it needs and keeps that width.
    void ReserveColumnsWidth(int pixels);
    QSize sizeHint() const override;

Q_SIGNALS:
    /// A double-click on a row, or Enter.
    void RowActivated();
    void CurrentRowChanged();
    void Counted(qsizetype rows);
    void ReadFailed(const QString& description);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void RowsArrived();
    void FitColumns();
    void SetRowHeight(int twips);
    /// The row height of the grid's own design, in twips: that of its text.
    int DesignRowHeight() const;
    void PutColumnsInOrder();
    /// For each column, its place from the left.
    QList<int> VisualOrder() const;
    /// Gives the width that the columns leave over to those that cut their texts, and takes it back when it is gone.
    void ShareRoom();
    int ColumnsWidth() const;
    /// From now on the column keeps the width that it is given, as the user or a stored layout gave it.
    void KeepWidth(int column);

    GridModel* m_model;
    bool m_counted = false;
    /// Whether the columns fitted to their rows have had rows to fit since they were set.
    bool m_fittedToRows = false;
    /// In twips.
    int m_rowHeight = 0;
    /// For each column: the width that its heading and first rows would take uncut, and what `ShareRoom` gave it.
    std::vector<int> m_natural;
    std::vector<int> m_given;
    std::vector<bool> m_fitted;
    /// For each column whose width the stored layout gave as the user's: that width, in twips as it was stored; -1 for
    /// the others.
    std::vector<qint64> m_storedWidths;
    /// The stored row height as it was written, and the height in twips that it gave; stored again while that stays.
    struct {
        QString text;
        int shown = 0;
    } m_storedRowHeight;
    /// The places of the columns as the stored layout left them.
    QList<int> m_loadedOrder;
    bool m_sharing = false;
    int m_rowsWanted = 4;
    bool m_allColumnsWanted = true;
    int m_reservedWidth = 0;
};

}
