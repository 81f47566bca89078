#pragma once

#include "foundation/windows/Window.h"

class QCheckBox;
class QLineEdit;

namespace vm::records {

/// Lets an administrator change one field in every row of a business table that matches a text.
class Replace : public Window {
public:
    Replace();

private:
    void ListFields();
    std::optional<MessageNumber> Objection() const;
    void Run();

    QComboBox* m_table;
    QComboBox* m_field;
    QLineEdit* m_oldText;
    QLineEdit* m_newText;
    QCheckBox* m_caseSensitive;
    QCheckBox* m_partial;
};

}
