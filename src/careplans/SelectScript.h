#pragma once

#include "foundation/windows/Window.h"

class QCheckBox;
class QLineEdit;

namespace vm::inline widgets {
class ChoiceBox;
}

namespace vm::careplans {

/// Where a call starts: the customer, the person called and the script, and perhaps dialling. It stays open for
/// the next call.
class SelectScript final : public Window {
public:
    struct FormArgs {
        QString customerName;
    };

    static void Start(const FormArgs& args);

private:
    explicit SelectScript(const FormArgs& args);

    void SearchCustomer();
    void ShowContactNumbers(const QString& contact);
    void Run();

    QLineEdit* m_customer;
    QToolButton* m_search;
    ChoiceBox* m_contact;
    QLineEdit* m_business;
    QLineEdit* m_home;
    QLineEdit* m_mobile;
    ChoiceBox* m_script;
    QCheckBox* m_autoDial;
};

}
