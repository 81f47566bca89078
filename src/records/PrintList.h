#pragma once

#include "foundation/windows/TableGrid.h"
#include "foundation/windows/Window.h"
#include "platform/printing/PagePrinter.h"

class QLineEdit;

namespace vm::records {

/// The dialog that prints rows as a table, with the columns of a grid as the user sees them. Show it with `ShowModal`.
class PrintList : public Window {
public:
    /// The grid's column n prints the value at position n + 1 of each row; beyond the row it stays blank.
    using Rows = std::variant<std::vector<Record>, RecordSet>;

    struct FormArgs {
        QString tableName;
        qsizetype recordCount = 0;
        QString reportHeading;
        Rows rows;
        /// Lines that say what the rows are, printed above them on the first page.
        QStringList introduction;
    };

    PrintList(const Grid& grid, FormArgs args);

private:
    void Print();

    const Grid& m_grid;
    FormArgs m_args;
    QComboBox* m_orientation;
    QComboBox* m_borders;
    QLineEdit* m_heading;
};

/// Offers to print the rows that the grid has selected, under the caption of its window.
void PrintListRecords(const TableGrid& grid, const QString& caption);

/// Prints the rows with those of the grid's columns that fit the page. False when the user cancelled.
bool PrintRows(const PageSetup& setup, const Grid& grid, const PrintList::Rows& rows, qsizetype rowCount,
               const QStringList& introduction = {});

}
