#pragma once

#include "foundation/windows/Window.h"

class QTreeWidget;

namespace vm::records {

/// Lets an administrator decide which fields of a business table must be filled in.
class Mandatory : public Window {
public:
    Mandatory();

private:
    void ListFields();
    void ToggleCurrent();
    void Save();

    QComboBox* m_table;
    QTreeWidget* m_fields;
};

}
