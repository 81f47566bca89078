/*
 * Shows a table's rows in a grid, with commands that work on the selected row or on the whole
 * list. ShowListForm and ShowListOfRows open the window, whose constructor builds the buttons and
 * columns and then calls OpenList to fetch the rows by the preset statement or the user's filter.
 * Records are edited in a form of their own: OpenRecord opens it and sets m_requeryOnActivate, and
 * Activated fetches the rows again when the user comes back. The window's tag is its table name,
 * by which AddViaOpenList picks the lists it needs.
 */
#include "records/ListForm.h"

#include "foundation/data/NewRecords.h"
#include "foundation/data/Rights.h"
#include "foundation/data/Session.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/WindowTexts.h"
#include "foundation/windows/Workspace.h"
#include "platform/database/Dialect.h"
#include "platform/system/FileWriter.h"
#include "platform/system/LastingWork.h"
#include "platform/widgets/Progress.h"
#include "records/Filter.h"
#include "records/ListExport.h"
#include "records/MessageNumbers.h"
#include "records/PrintList.h"

#include <QKeyEvent>
#include <QToolButton>

namespace vm::records {
namespace {

class ListGrid : public TableGrid {
public:
    // Room for 14 lines, each the height of the font plus 8 pixels: a font 16 high gives 14 * 24 =
    // 336.
    QSize sizeHint() const override { return {760, 14 * (fontMetrics().height() + 8)}; }
};

bool IsTextTable(const QString& table)
{
    return table == FormCaptions::Table || table == FieldDefinitions::Table;
}

QString StandardSelect(const QString& table)
{
    const TableInfo info = DatabaseOf(table).Table(table);
    // A table with a key of three fields is sorted by the third, and one without a key by its
    // first field.
    const QString order = IsTextTable(table) ? "1,2,3" : Bracketed(info.Field(std::max(info.keyFieldCount, 1)).name);
    return "SELECT * FROM " + Bracketed(table) + " ORDER BY " + order + SortDirection(table);
}

/// Rows of some tables are not meant to be added or deleted by hand, unless the user's own rights say so.
TableAccess ListAccess(const QString& table)
{
    const bool byHand = table != CompletedRequests::Table && !IsTextTable(table);
    // The defaults apply only when AccessTo has no answer for the table. They leave CanEdit at the
    // value TableAccess itself gives it.
    return AccessTo(table).value_or(TableAccess{.CanAdd = byHand, .CanDelete = byHand});
}

}

// m_finder is initialised in the class from *m_grid, so m_grid must stay declared before it.
ListForm::ListForm(const QString& table, const QString& selectStatement)
    : Window({.name = "ListForm",
              .caption = "Listing Form",
              .icon = "view-list-details",
              .place = {.key = table, .isList = true},
              .size = Twips{8055, 4305}}),
      m_table(table), m_selectStatement(selectStatement.isEmpty() ? StandardSelect(table) : selectStatement),
      m_grid(new ListGrid)
{
    SetTag(*this, table);
    const TableAccess access = ListAccess(table);
    Lay(Column{Row{ListCommand(
                       1, "Add", [this] { RemoteAdd(); }, access.CanAdd),
                   ListCommand(
                       2, "Edit", [this] { OpenListRecord(); }, access.CanEdit),
                   ListCommand(
                       9, "Copy", [this] { CopyListRecord(); }, access.CanAdd),
                   ListCommand(
                       3, "Delete", [this] { DeleteListRecord(); }, access.CanDelete),
                   ListCommand(4, "Find", [this] { FindInList(); }), ListCommand(5, "Filter", [this] { FilterList(); }),
                   ListCommand(6, "Print", [this] { PrintListRecords(*m_grid, m_baseCaption); }),
                   ListCommand(10, "Export", [this] { ExportList(); }),
                   ListCommand(7, "Refresh", [this] { RequeryList(); }), Stretch(),
                   ListCommand(8, "Close", [this] { Close(); })},
               m_grid});
    // The table's own rows come last, so that each list carries its own title.
    ApplyFormDefinitions(*this, table);
    // Read only now, because the definitions just applied can change the title. Later titles are
    // built from this text, so that row counts do not pile up in it.
    m_baseCaption = windowTitle();

    OnPress(m_grid, &Grid::RowActivated, [this] { OpenListRecord(); });
    // Connected before OpenList runs, so that the first count reaches the title too: "Orders"
    // becomes "Orders (120)".
    connect(m_grid, &Grid::Counted, this,
            [this](qsizetype rows) { setWindowTitle(m_baseCaption + " (" + QString::number(rows) + ")"); });
    m_grid->SetupGridColumns(table);
    m_grid->setFocus();
    OpenList();
}

QToolButton* ListForm::ListCommand(int index, const QString& caption, Handler handler, bool enabled)
{
    // Each button first clears the status line, so that the report of an earlier command does not
    // stand beside the outcome of this one.
    auto* button =
        ToolCommand({QString("ListCommand_%1").arg(index), caption, caption}, [handler = std::move(handler)] {
            ClearStatusMessage();
            handler();
        });
    button->setEnabled(enabled);
    return button;
}

void ListForm::Activated()
{
    if (const auto kept = std::exchange(m_statusAtOpening, std::nullopt))
        SetStatusMessage(*kept);
    else
        ClearStatusMessage();
    // The flag is cleared before the query runs. OpenList may show a message, and the list being
    // activated again after it must not start another query.
    if (std::exchange(m_requeryOnActivate, false))
        RequeryList();
}

void ListForm::Closing()
{
    m_grid->SaveLayout();
}

void ListForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F2 || event->modifiers() != Qt::NoModifier)
        Window::keyPressEvent(event);
    else if (Confirm(Msg::ResetListLayout))
        m_grid->ResetGridLayout(m_table);
}

void ListForm::OpenList()
{
    // Takes the old count out of the title; the grid's Counted signal adds the new one.
    setWindowTitle(m_baseCaption);
    // A filter selects from the whole table, so once one has been run the preset statement no
    // longer limits the rows.
    if (!m_filter) {
        m_grid->ShowSelection(m_selectStatement);
    } else {
        const TableInfo table = DatabaseOf(m_table).Table(m_table);
        try {
            m_grid->ShowSelection(FilterSelect(table, m_filter->criteria, m_filter->order));
        } catch (const DatabaseError& error) {
            // The criteria never reach the database unless they are one condition over the table.
            ShowMessage(Msg::CannotOpenRecords, "\n\nSELECT * FROM " + Bracketed(table.name) + " WHERE " +
                                                    m_filter->criteria + "\n\n" + error.Description());
            // Otherwise rows of the previous selection could stay in view as if they met the new
            // criteria.
            m_grid->ShowNoRows();
        }
    }
    // The finder remembers a row number, which means nothing among the new rows.
    m_finder.Restart();
}

void ListForm::RequeryList()
{
    // Has to be read before OpenList replaces the rows; putting it back keeps the user's place in
    // a long list.
    const int top = m_grid->TopRow();
    OpenList();
    m_grid->SetTopRow(top);
}

void ListForm::OpenRecord(const RecordValues& values, EditMode mode)
{
    SetStatusMessage(Msg::OpeningRecord);
    OpenRecordForm(m_table, values, mode);
    ClearStatusMessage();
    // Set after the form has opened: if the list were activated during the opening, it would use
    // up the flag before anything had been edited. The rows are fetched again even if the user
    // changes nothing.
    m_requeryOnActivate = true;
}

void ListForm::RemoteAdd()
{
    OpenRecord(NewRecordDefaults(m_table), EditMode::New);
}

void ListForm::OpenListRecord()
{
    if (const auto values = m_grid->RequireCurrentRow())
        OpenRecord(*values, EditMode::Existing);
}

void ListForm::CopyListRecord()
{
    if (const auto values = m_grid->RequireCurrentRow(Msg::NoRowToCopy))
        OpenRecord(CopyOfRecord(m_table, *values), EditMode::New);
}

void ListForm::DeleteListRecord()
{
    if (m_grid->DeleteCurrentRow())
        RequeryList();
}

void ListForm::FindInList()
{
    if (m_finder.FindInList())
        OpenListRecord();
}

void ListForm::FilterList()
{
    // Closing the dialog gives nothing and leaves the present filter in force. No other method
    // changes m_filter, so a filter lasts until the next one is run or the list is closed.
    if (const auto select = Filter(m_table, ColumnCaptions()).Ask()) {
        m_filter = *select;
        OpenList();
    }
}

// The captions keep the order of the columns. The export relies on this: it writes caption 0 above
// the values of position 1.
QStringList ListForm::ColumnCaptions() const
{
    QStringList captions;
    for (const GridColumn& column : m_grid->Columns())
        captions += column.caption;
    return captions;
}

void ListForm::ExportList()
{
    const auto records = m_grid->Records();
    if (!records)
        return;
    const auto path = Prompts().AskFile({.kind = FileQuestion::Save,
                                         .title = GetCaptionText("ExportText", "Caption"),
                                         .filter = "All Files (*);;Text Files (*.txt);;Comma Separated Files (*.csv)",
                                         .defaultSuffix = "txt"});
    if (!path)
        return;

    try {
        FileWriter file(*path);
        bool cancelled = false;
        // The lambda limits the life of `progress`, which is gone before any of the messages below
        // appears.
        const bool written = [&] {
            Progress progress(MessageText(Msg::ExportingList));
            const auto keepGoing = [&] {
                // WriteCommaSeparated returns false both for a cancel and for a failed write, so
                // the cancel is noted separately.
                cancelled = !progress.Advance();
                return !cancelled;
            };
            return WriteCommaSeparated(file, ColumnCaptions(), *records, keepGoing);
        }();
        // A write that failed is told by the commit; a cancelled export leaves the file as it was.
        if (!written && cancelled)
            return;
        file.Commit();
        NoteLastingWork(LastingWork::FileWritten);
        ShowMessage(Msg::ListExported);
    } catch (const FileError& error) {
        ShowMessage(Msg::CannotWriteExport, *path + "\n\n" + error.Reason());
    }
}

ListForm* ShowListOfRows(const QString& table, const QString& selectStatement)
{
    // The right to see the table is checked before the login, so a refusal here leaves the program
    // running, whereas a failed login ends it.
    if (!MayView(table))
        return nullptr;
    if (!CheckLogin()) {
        EndProgram();
        return nullptr;
    }
    SetStatusMessage(Msg::OpeningList);
    const BusyPointer busy;
    return &ShowChild<ListForm>(table, selectStatement);
}

ListForm* ShowListForm(const QString& table)
{
    ListForm* open = ActivateOpenForm<ListForm>(table);
    // The empty statement makes the new list use StandardSelect.
    return open ? open : ShowListOfRows(table, {});
}

void AddViaOpenList(const QString& table)
{
    for (ListForm* list : OpenWindows<ListForm>()) {
        if (TagOf(*list) == table)
            list->RemoteAdd();
    }
}

}
