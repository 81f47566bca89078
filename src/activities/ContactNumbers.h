#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::activities {

/// The telephone numbers of the contact in hand, shown only.
class ContactNumbers {
public:
    ContactNumbers();
    Item Contents(QWidget* beside = nullptr) const;
    void Show(const QString& account, const QString& contact);

private:
    QLineEdit* m_home;
    QLineEdit* m_business;
    QLineEdit* m_mobile;
};

}
