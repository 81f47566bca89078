#pragma once

#include "foundation/windows/TableGrid.h"
#include "foundation/windows/Window.h"
#include "records/Criteria.h"
#include "records/ListFinder.h"

namespace vm::records {

/// The list of any table's rows. Its Tag is the table.
class ListForm : public Window {
public:
    /// A preset `selectStatement` is run as it stands; without one, the whole table is listed by its last key field.
    explicit ListForm(const QString& table, const QString& selectStatement = {});

    /// Starts a new record, as the Add button does.
    void RemoteAdd();
    /// Leaves the status line showing `number` when the list is first activated, rather than clearing it: a list that
    /// opens as the outcome of another window's work keeps that work's report in view.
    void KeepStatusAtOpening(MessageNumber number) { m_statusAtOpening = number; }

protected:
    void Activated() override;
    void Closing() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenList();
    void RequeryList();
    void OpenListRecord();
    void CopyListRecord();
    void DeleteListRecord();
    void FindInList();
    void FilterList();
    void ExportList();
    QStringList ColumnCaptions() const;
    void OpenRecord(const RecordValues& values, EditMode mode);
    QToolButton* ListCommand(int index, const QString& caption, Handler handler, bool enabled = true);

    QString m_table;
    QString m_selectStatement;
    /// Replaces the statement once the user has run a filter.
    std::optional<ListFilter> m_filter;
    QString m_baseCaption;
    TableGrid* m_grid;
    ListFinder m_finder{*m_grid};
    bool m_requeryOnActivate = false;
    std::optional<MessageNumber> m_statusAtOpening;
};

/// Brings the table's list forward, or opens it. Null when the user may not see the table, or the login has ended.
ListForm* ShowListForm(const QString& table);
/// Opens a further list, of the rows that the SELECT chooses from the table. Null likewise.
ListForm* ShowListOfRows(const QString& table, const QString& selectStatement);
/// Starts a new record in each open list of the table.
void AddViaOpenList(const QString& table);

}
