#pragma once

#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/RecordWindow.h"

class QToolButton;

namespace vm::inline windows {
class TableGrid;
}

namespace vm::careplans {

/// A record window that edits a named record with its numbered lines, such as a plan with its steps: the record's
/// fields, then a frame with the lines and their Add, Edit and Delete, then Print, Save and Close. A rename takes
/// the lines along. The lines are written by the window's line dialog, and read again when it has closed.
class LinesWindow : public RecordWindow {
public:
    struct Lines {
        QString table;
        /// Where the lines' captions and the grid's layout are kept.
        QString definitionsKey;
        QString gridTag;
        QString groupCaption;
        /// Asked before a line is changed on a record that was never saved.
        MessageNumber saveFirst;
        DocumentLayout printout;
    };

    /// The line grid, for tests that look at it.
    TableGrid& Grid() { return *m_grid; }
    /// The lines are written at once: by the edit right, or by the add right on a record added here or not yet saved.
    bool MayChangeRecord() const override;

protected:
    LinesWindow(const Setup& setup, Lines lines);

    /// The frame with the lines and their buttons.
    Item LinesGroup();
    QPushButton* PrintCommand(const QString& name);

    /// The dialogs that write one line, new with the number offered or stored as read.
    virtual void AddLine(qint64 number) = 0;
    virtual void EditLine(const RecordValues& line) = 0;

    /// The record's name, as the window shows it.
    QString Owner() const { return Text(1); }
    /// Reads the lines of the record that the window shows.
    void ShowLines();

    void InitRecordForm() override;
    void SaveDependents(Database& database) override;
    void Saved(EditMode former) override;
    void Closing() override;

private:
    /// A new record is saved first, when the user agrees; then the right to change the lines is tested.
    bool ReadyForLines();
    void EditCurrentLine();
    void DeleteLine();

    Lines m_lines;
    TableGrid* m_grid;
    /// Whether the window has added the record that it holds, so that the add right suffices for its lines.
    bool m_createdHere = false;
};

}
