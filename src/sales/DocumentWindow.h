#pragma once

#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/RecordWindow.h"
#include "foundation/windows/RowEditor.h"
#include "sales/DocumentLine.h"
#include "sales/Totals.h"

namespace vm::sales {

class LineGrid;

/// The base of the quotation, sales order and purchase order windows: a header whose fields the window lays out, and
/// lines that are edited in memory and stored with the header as one write.
class DocumentWindow : public RecordWindow {
public:
    struct DocumentSetup {
        QString detailTable;
        DocumentLayout layout;
        /// Header positions of the totals.
        int itemTotal = 0;
        int freight = 0;
        int salesTax = 0;
        int total = 0;
        /// Whether the setting "Calculate Tax On Cost" applies to the header's tax.
        bool taxOnCost = true;
        /// Whether lines can be dragged to another place.
        bool reorders = true;
        /// Whether the totals are worked out when a record comes without them.
        bool totalsWhenEmpty = true;
    };

    const std::vector<DocumentLine>& Lines() const { return m_lines.Rows(); }

protected:
    DocumentWindow(const Setup& setup, DocumentSetup document);

    /// The grid of lines with its Add, Edit and Delete buttons and the totals.
    Item LineEditor();
    QPushButton* PrintCommand(const QString& name = "ListCommand_0");

    /// Replaces the lines, as when a quotation is copied. The totals stay as they are.
    void ReplaceLines(std::vector<DocumentLine> lines);
    /// Items and tax from the lines, then the total.
    void RecalculateItemTotals();
    /// The total from the items, tax and freight that the boxes show.
    void RecalculateDocumentTotals();

    void InitRecordForm() override;
    void SaveDependents(Database& database) override;
    void Activated() override;
    void Closing() override;

private:
    /// The four totals, of which only the freight can be typed.
    Item TotalsPanel();
    TaxBase TaxBaseOfTotals() const;
    /// Whether the lines and freight give totals that can be kept; tells the user when not.
    bool TotalsFit(std::span<const DocumentLine> lines, double freight) const;
    std::optional<DocumentLine> EditLine(EditMode mode, const DocumentLine& line);

    DocumentSetup m_document;
    LineGrid* m_grid;
    RowEditor<DocumentLine> m_lines;
};

}
