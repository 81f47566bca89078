#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::inline widgets {
class ChoiceBox;
class DateBox;
}

namespace vm::careplans {

/// Starts a care plan for an account: schedules its steps from a start date on.
class CarePlan final : public Window {
public:
    struct FormArgs {
        QString customerName;
    };

    static void Start(const FormArgs& args);

private:
    explicit CarePlan(const FormArgs& args);
    void Apply();

    QLineEdit* m_customer;
    ChoiceBox* m_contact;
    ChoiceBox* m_plan;
    DateBox* m_startDate;
};

}
