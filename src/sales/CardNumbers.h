#pragma once

#include "foundation/windows/Binder.h"

class QLineEdit;

namespace vm::sales {

/// The card number box of an order: it shows the stored number's last four digits, the whole number while the user
/// edits it, and hands a typed number to the save sealed.
class CardNumberBox {
public:
    CardNumberBox(Binder& binder, QString table, int position);

    Item Field();
    /// Before a save: false, after telling the user, when a typed number cannot be sealed. It also decides whether a
    /// stored plain number is to be sealed now.
    bool PrepareSave(const Key& storedKey);
    /// Inside the save: the sealed number in place of the typed one, or of a plain stored one.
    void AdjustWrite(FieldValues& fields) const;

private:
    void Reveal();
    void Cover();

    Binder& m_binder;
    QString m_table;
    int m_position;
    QLineEdit* m_box;
    /// The stored number, shown while the box is edited.
    std::optional<QString> m_revealed;
    std::optional<QString> m_sealed;
};

}
