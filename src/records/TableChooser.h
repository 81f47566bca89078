#pragma once

#include "foundation/windows/Window.h"

class QListWidget;

namespace vm::records {

/// The base of the dialogs that list tables by their display names and act on the one that the user double-clicks.
class TableChooser : public Window {
protected:
    /// Each row holds a table's name at position 1 and its display name at position 2.
    TableChooser(const QString& name, const QString& caption, std::vector<Record> tables);

    virtual void Chosen(const Record& table) = 0;

private:
    void ChooseSelected();

    std::vector<Record> m_tables;
    QListWidget* m_list;
};

}
