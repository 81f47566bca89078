#pragma once

#include "foundation/data/Messages.h"
#include "foundation/data/Records.h"
#include "platform/widgets/Grid.h"

namespace vm::inline windows {

/// A grid of one table's rows: its columns from Field Definitions, its stored layout, its codes' colours and pictures,
/// and the commands that every list has on its current row.
class TableGrid : public Grid {
public:
    explicit TableGrid(QWidget* parent = nullptr);

    /// Builds the columns for a table, or for a key such as "Line Items", and restores the layout kept under that name.
    void SetupGridColumns(const QString& table);
    const QString& Table() const { return m_table; }
    void SaveLayout() const;
    /// Asks from the start for the room that the rows of any of these tables may take, for a grid that is filled only
    /// when its page is turned to: its window then opens as wide as that page needs, and keeps its width.
    void ExpectRowsOf(const QStringList& tables);

    /// Shows the rows of a SELECT. When that fails, it is reported and the grid is left empty.
    bool ShowSelection(const QString& statement, const Parameters& parameters = {});
    void ShowNoRows();
    /// The record set that is shown, if the rows come from one.
    const std::optional<RecordSet>& Records() const { return m_records; }

    /// The current row as it is stored now. Without one, shows `noRow` and answers none.
    std::optional<RecordValues> RequireCurrentRow(MessageNumber noRow = Msg::NoRowSelected);
    /// Opens the current row in the table's record window.
    bool OpenCurrentRow();
    /// Asks, deletes the current row and closes its record window. The caller shows the rows again.
    bool DeleteCurrentRow();

private:
    void SetupGridValueStyles();
    void ApplyCodeStyles(int position, const QString& codeTable, bool withPictures);

    /// What the grid shows, to be read again after a repair.
    struct Shown {
        QString statement;
        Parameters parameters;
        int repairsDone = 0;
        bool isReshown = false;
    };

    QString m_table;
    std::optional<RecordSet> m_records;
    std::optional<Shown> m_shown;
};

/// " DESC" when the table's setting "Descending Sort" is on.
QString SortDirection(const QString& table);

/// The picture of a code of a code table; null when it has none that loads.
QPixmap LoadTypePicture(const QString& codeTable, const QString& code);

}
