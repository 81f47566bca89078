#pragma once

#include "foundation/windows/Window.h"

class QComboBox;
class QLineEdit;

namespace vm::messaging {

/// Calls one of a contact's numbers, or a typed one, through the desktop's dialler.
class DialUp final : public Window {
public:
    struct FormArgs {
        QString customerName;
        QString contactName;
    };

    explicit DialUp(const FormArgs& args);

private:
    void GetContactNumbers();
    void Dial();

    QLineEdit* m_customer;
    QLineEdit* m_contact;
    QComboBox* m_number;
};

}
