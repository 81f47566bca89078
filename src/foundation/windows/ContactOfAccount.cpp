/*
 * Ties an account box to its contact box by running one handler, `follow`, on every signal that
 * may mean a change. The handler compares both texts with the pair it saw last, drops a contact
 * that the new account lacks, stores the new pair and then notifies the caller.
 */
#include "foundation/windows/ContactOfAccount.h"

#include "foundation/data/Databases.h"

#include <QLineEdit>

namespace vm::inline windows {
namespace {

bool IsContactOf(const QString& account, const QString& contact)
{
    return DataDb().Find(Contacts::Table, {account, contact}).has_value();
}

}

void KeepContactOfAccount(Window& window, QLineEdit& account, ChoiceBox& contact, Window::Handler changed)
{
    struct Shown {
        QString account;
        QString contact;
    };
    // The handler is copied into each connection, so the last pair seen is shared between the
    // copies. With a pair for each copy, one edit that raises two signals would count as two
    // changes.
    auto shown = std::make_shared<Shown>(Shown{account.text(), contact.currentText()});
    const auto follow = [&account, &contact, shown, changed = std::move(changed)] {
        const bool otherAccount = account.text().compare(shown->account, Qt::CaseInsensitive) != 0;
        if (otherAccount) {
            contact.ForgetList();
            // A contact typed before any account was named is nobody else's.
            if (!shown->account.isEmpty() && !contact.currentText().isEmpty() &&
                !IsContactOf(account.text(), contact.currentText()))
                contact.setEditText({});
        }
        const bool otherContact = contact.currentText().compare(shown->contact, Qt::CaseInsensitive) != 0;
        *shown = {account.text(), contact.currentText()};
        if ((otherAccount || otherContact) && changed)
            changed();
    };
    window.On(&account, &QLineEdit::editingFinished, follow);
    // What the program writes into the box counts at once; what the user types, once the box is left.
    window.On(&account, &QLineEdit::textChanged, [&account, follow] {
        if (!account.hasFocus())
            follow();
    });
    // A combo box that is not editable has no line edit.
    if (QLineEdit* typed = contact.lineEdit())
        window.On(typed, &QLineEdit::editingFinished, follow);
    window.On(&contact, &QComboBox::activated, follow);
}

}
