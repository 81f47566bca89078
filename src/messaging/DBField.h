#pragma once

#include "foundation/windows/Window.h"

class QTreeWidget;

namespace vm::messaging {

/// The picker of a merge token: a field of a merge table, or a fixed token.
class DBField final : public Window {
public:
    enum class Mode { Fields, Constants };

    struct FormArgs {
        Mode mode = Mode::Fields;
        /// Puts a token, with its brackets, into the editor that opened the picker; a double-click calls it.
        std::function<void(const QString&)> insert;
    };

    explicit DBField(FormArgs args);

    /// The reference without its outer brackets; a whole table's fields come as "T:A] [T:B". None when cancelled.
    static std::optional<QString> Pick(FormArgs args);

private:
    void LoadTables();
    void LoadConstants();
    std::optional<QString> SelectedReference();
    void Select();

    FormArgs m_args;
    QTreeWidget* m_tree;
    std::optional<QString> m_chosen;
};

}
