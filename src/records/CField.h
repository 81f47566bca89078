#pragma once

#include "foundation/windows/Window.h"

class QListWidget;

namespace vm::records {

/// Lists, adds and deletes the custom fields of the business tables.
class CField : public Window {
public:
    CField();

private:
    void Activated() override;
    void LoadCustomFields();
    void AddCustomField();
    void DeleteCustomField();

    QComboBox* m_table;
    QListWidget* m_fields;
};

}
