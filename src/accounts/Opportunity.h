#pragma once

#include "foundation/windows/RecordWindow.h"

class QLineEdit;

namespace vm::accounts {

/// A possible sale to an account: its value, likely month and chance, and the contact's numbers for reference.
class Opportunity : public RecordWindow {
public:
    Opportunity();

private:
    void Activated() override;
    void ShowContactNumbers();

    QLineEdit* m_business;
    QLineEdit* m_home;
    QLineEdit* m_mobile;
};

}
