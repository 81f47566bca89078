#pragma once

#include "foundation/windows/Window.h"

class QCheckBox;
class QLineEdit;

namespace vm::records {

/// The dialog that adds one custom field to a table.
class CField2 : public Window {
public:
    explicit CField2(const QString& table);

private:
    bool IsText() const;
    void TypeChosen();
    bool CheckSize();
    void SaveCustomField();

    QString m_table;
    QLineEdit* m_name;
    QComboBox* m_type;
    QLineEdit* m_size;
    QLineEdit* m_caption;
    QLineEdit* m_toolTip;
    QCheckBox* m_mandatory;
};

}
