#include "sales/DocumentWindow.h"

#include "foundation/data/Lookups.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"
#include "sales/DocumentLines.h"
#include "sales/LineItem.h"
#include "sales/MessageNumbers.h"
#include "sales/Totals.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vm::sales {

/// The lines of a document, which the user may drag to another place among them. The drag is the grid's own, followed
/// with the mouse that pressed it, so that it takes no drop from another grid or program, and a line let go anywhere
/// but over its own grid goes nowhere.
class LineGrid : public TableGrid {
public:
    std::function<void(int from, int to)> moved;

    explicit LineGrid(bool reorders) : m_reorders(reorders)
    {
        setObjectName("TDBGrid1");
        // The reader checks each line's figures against the totals under them.
        WantRoomFor(5, true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        EndDrag();
        TableGrid::mousePressEvent(event);
        if (m_reorders && event->button() == Qt::LeftButton)
            m_source = rowAt(event->position().toPoint().y());
        m_pressedAt = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (m_source < 0 || !(event->buttons() & Qt::LeftButton)) {
            TableGrid::mouseMoveEvent(event);
            return;
        }
        if (!m_dragging && (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // Over the rows, the row under the pointer is where the line would go; below the last, the last one passed.
        const bool over = IsOver(event->globalPosition().toPoint());
        if (const int row = rowAt(at.y()); over && row >= 0 && row != m_target) {
            m_target = row;
            SetCurrentRow(row);
        }
        viewport()->setCursor(over ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool dropped =
            m_dragging && event->button() == Qt::LeftButton && IsOver(event->globalPosition().toPoint());
        const int from = m_source;
        const int row = rowAt(event->position().toPoint().y());
        const int to = row >= 0 ? row : m_target;
        const bool dragged = m_dragging;
        EndDrag();
        TableGrid::mouseReleaseEvent(event);
        if (dropped && to >= 0 && moved)
            moved(from, to);
        else if (dragged && from >= 0)
            SetCurrentRow(from);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Esc lets go of the line where it was, and leaves the window open.
        if (m_dragging && event->key() == Qt::Key_Escape) {
            const int from = m_source;
            EndDrag();
            SetCurrentRow(from);
            event->accept();
            return;
        }
        TableGrid::keyPressEvent(event);
    }

private:
    /// Whether the point of the screen lies over the rows of this grid, and not over a window in front of them.
    bool IsOver(QPoint point) const
    {
        const QWidget* under = QApplication::widgetAt(point);
        return under && (under == viewport() || viewport()->isAncestorOf(under));
    }

    void EndDrag()
    {
        if (m_dragging)
            viewport()->unsetCursor();
        m_dragging = false;
        m_source = -1;
        m_target = -1;
    }

    bool m_reorders = false;
    /// The row pressed, which a drag moves, and the row that it would go to.
    int m_source = -1;
    int m_target = -1;
    bool m_dragging = false;
    QPoint m_pressedAt;
};

DocumentWindow::DocumentWindow(const Setup& setup, DocumentSetup document)
    : RecordWindow(setup), m_document(std::move(document)), m_grid(new LineGrid(m_document.reorders)),
      m_lines(*this, m_grid,
              {.columns = "Line Items",
               .dialog = [this](EditMode mode, const DocumentLine& line) { return EditLine(mode, line); },
               .newRow = [this](int number) { return DocumentLine{.documentNo = Text(1), .lineNo = number}; },
               .shown =
                   [](const DocumentLine& line) {
                       // An amount beyond what money holds shows as the number it is, never as the largest amount.
                       const auto amount = [](double number) {
                           const auto money = Money::FromNumber(number);
                           return money ? Value(*money) : Value(number);
                       };
                       return Record({line.documentNo, line.lineNo, line.productCode, line.description, line.quantity,
                                      amount(line.unitPrice), line.discountRate, line.taxRate, amount(line.lineValue)});
                   },
               .describe = [](const DocumentLine& line) { return "\n" + line.productCode; },
               .accepts =
                   [this](const std::vector<DocumentLine>& lines) {
                       return TotalsFit(lines, LeadingNumber(Text(m_document.freight)));
                   },
               .changed = [this] { RecalculateItemTotals(); },
               .noRowToDelete = std::nullopt})
{
    m_grid->moved = [this](int from, int to) {
        if (!MayChangeRecord())
            return;
        Guarded([&] {
            std::vector<DocumentLine> lines = m_lines.Rows();
            MoveLine(lines, from, to);
            m_lines.Replace(std::move(lines));
            m_grid->SetCurrentRow(to);
        });
    };
}

Item DocumentWindow::LineEditor()
{
    // The line buttons stand beside the totals, which leaves the grid the height of both.
    return m_lines.Editor(TotalsPanel());
}

QPushButton* DocumentWindow::PrintCommand(const QString& name)
{
    return Command({.name = name, .tag = "Print", .caption = "&Print", .icon = "document-print"},
                   [this] { PrintDocument(m_document.layout, Text(1).trimmed(), windowTitle()); });
}

Item DocumentWindow::TotalsPanel()
{
    // Freight that would take the total past what can be kept is refused where it is typed.
    const auto beyond = [this](double freight) {
        return TotalLines(m_lines.Rows(), freight, TaxBaseOfTotals()) ? QString()
                                                                      : QStringLiteral("the document's total");
    };
    // clang-format off
    Item panel = Row{
        Stretch(),
        Form{Field(m_document.itemTotal, {.name = "ItemTotal", .locked = true}),
             Field(m_document.freight, {.name = "FreightTotal", .beyond = beyond})},
        Form{Field(m_document.salesTax, {.name = "SalesTax", .locked = true}),
             Field(m_document.total, {.name = "TotalOrder", .locked = true})}};
    // clang-format on
    // The freight is worked in when it is left.
    OnEdited(m_document.freight, [this] { RecalculateDocumentTotals(); });
    return panel;
}

void DocumentWindow::InitRecordForm()
{
    m_lines.Replace({});
    const qint64 number = LeadingInteger(Text(1));
    if (!IsNew() || number != 0)
        ReplaceLines(LoadDocumentLines(DataDb(), m_document.detailTable, number));
    // A window that does not reckon its totals on activation shows their design text on a new document.
    if (IsNew() && !m_document.totalsWhenEmpty) {
        for (const int total : {m_document.itemTotal, m_document.freight, m_document.salesTax, m_document.total}) {
            if (Text(total).isEmpty())
                SetText(total, "0.00");
        }
    }
}

void DocumentWindow::ReplaceLines(std::vector<DocumentLine> lines)
{
    m_lines.Replace(std::move(lines));
}

std::optional<DocumentLine> DocumentWindow::EditLine(EditMode mode, const DocumentLine& line)
{
    // A new line comes to the dialog with its document and number only.
    RecordValues texts = mode == EditMode::New ? RecordValues() : TextsOfLine(line);
    texts[1] = line.documentNo;
    texts[2] = QString::number(line.lineNo);
    // A line that would take the totals past what can be kept stays in the dialog, as typed.
    const auto edited = LineItem::EditLine(
        {.mode = mode, .sourceTable = m_document.detailTable, .line = texts, .accepts = [&](const RecordValues& typed) {
             return typed[2].isEmpty() || m_lines.WouldTake(LineFromTexts(typed, line));
         }});
    if (!edited || (*edited)[2].isEmpty())
        return {};
    return LineFromTexts(*edited, line);
}

TaxBase DocumentWindow::TaxBaseOfTotals() const
{
    return m_document.taxOnCost ? CurrentTaxBase() : TaxBase{};
}

bool DocumentWindow::TotalsFit(std::span<const DocumentLine> lines, double freight) const
{
    if (TotalLines(lines, freight, TaxBaseOfTotals()))
        return true;
    ShowMessage(Msg::TotalTooLarge);
    return false;
}

void DocumentWindow::RecalculateItemTotals()
{
    // Totals that money cannot hold are shown as none, and the document is not saved with them.
    const auto totals = TotalLines(m_lines.Rows(), LeadingNumber(Text(m_document.freight)), TaxBaseOfTotals());
    if (!totals) {
        for (const int total : {m_document.itemTotal, m_document.salesTax, m_document.total})
            SetText(total, QString());
        return;
    }
    SetText(m_document.itemTotal, totals->itemTotal.Text());
    SetText(m_document.salesTax, totals->salesTax.Text());
    RecalculateDocumentTotals();
}

void DocumentWindow::RecalculateDocumentTotals()
{
    // The total adds the parts as the boxes show them, in money's exact units.
    const auto amount = [this](int position) { return Cents(LeadingNumber(Text(position))); };
    const auto items = amount(m_document.itemTotal);
    const auto tax = amount(m_document.salesTax);
    const auto freight = amount(m_document.freight);
    if (!items || !tax || !freight || !(*items + *tax + *freight).IsHeld()) {
        SetText(m_document.total, QString());
        return;
    }
    SetText(m_document.itemTotal, items->Text());
    SetText(m_document.salesTax, tax->Text());
    SetText(m_document.freight, freight->Text());
    SetText(m_document.total, (*items + *tax + *freight).Text());
}

void DocumentWindow::SaveDependents(Database& database)
{
    RequireTotalsHeld(TotalLines(m_lines.Rows(), LeadingNumber(Text(m_document.freight)), TaxBaseOfTotals()));
    SaveDocumentLines(database, m_document.detailTable, LeadingInteger(Text(1)), m_lines.Rows());
}

void DocumentWindow::Activated()
{
    RecordWindow::Activated();
    if (m_document.totalsWhenEmpty && Text(m_document.itemTotal).isEmpty())
        RecalculateItemTotals();
}

void DocumentWindow::Closing()
{
    m_grid->SaveGridLayout("Line Items");
    RecordWindow::Closing();
}

}
