#pragma once

#include "foundation/windows/RecordWindow.h"

class QLineEdit;

namespace vm::accounts {

/// One contact person of an account: numbers, address, profile, personal details and contact dates.
class Contact : public RecordWindow {
public:
    Contact();

protected:
    void Activated() override;

private:
    Item BirthdayField();
    void SwitchToContact(const QString& name);
    void SuggestSalutation();

    QLineEdit* m_birthday;
    /// The birthday as stored, which stands while the box shows it unchanged.
    QString m_storedBirthday;
};

}
