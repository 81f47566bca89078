#pragma once

#include "foundation/windows/Window.h"
#include "records/CodeForm.h"

class QListWidget;

namespace vm::records {

/// The codes of one code table, with the commands that keep them. Its Tag is the table.
class LookupTable : public Window {
public:
    explicit LookupTable(CodeTable table);

private:
    void FillCodes();
    std::optional<QString> SelectedCode() const;
    void EditCode(const std::optional<QString>& code);
    void EditSelected();
    void DeleteSelected();
    void PrintLookupTable();

    CodeTable m_table;
    QListWidget* m_list;
};

/// Asks which code table to keep, and opens its window or brings it forward.
void ShowLookupTables();

}
