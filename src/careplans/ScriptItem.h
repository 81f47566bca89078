#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"

class QComboBox;
class QTreeWidget;

namespace vm::careplans {

/// One item of a call script with its responses and the items that they lead to. The dialog stores the item
/// itself, and keeps its input when that is refused.
class ScriptItem final : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        RecordValues item;
    };

    /// The item as stored; none when the dialog was closed without saving.
    static std::optional<RecordValues> Edit(const FormArgs& args);

private:
    explicit ScriptItem(const FormArgs& args);

    void LoadResponseList(const RecordValues& item);
    void AddResponseRow(int row, const QString& response, const QString& branch);
    QString BranchPrompt(const QString& branch) const;
    /// Asks for a response and its branch, starting from those of the row; -1 for a new row.
    void EditResponse(int row);
    void Save();
    RecordValues Collected() const;

    EditMode m_mode;
    qint64 m_storedNumber = 0;
    QComboBox* m_type;
    QTreeWidget* m_responses;
};

}
