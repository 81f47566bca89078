/*
 * Asks for a new password twice and stores it for one user. Change runs the modal window; Store
 * compares the two entries, writes through ReplacePassword and closes the window only on success,
 * so Change hands back a password only after it has been stored. The old password is filled in
 * from the caller and not checked again here.
 */
#include "shell/ChangePW.h"

#include "foundation/data/Databases.h"
#include "shell/Credentials.h"
#include "shell/Login.h"
#include "shell/MessageNumbers.h"

#include <QLineEdit>

namespace vm::shell {
namespace {

/// The longest password that may be set.
constexpr int MaxPasswordLength = 10;

}

std::optional<QString> ChangePW::Change(const QString& userId, const QString& oldPassword)
{
    ChangePW window(userId, oldPassword);
    if (!window.ShowModal())
        return {};
    return window.m_boxes[1]->text();
}

ChangePW::ChangePW(const QString& userId, const QString& oldPassword)
    : Window({.name = "ChangePW", .caption = "Change Password", .icon = "dialog-password", .size = Twips{5400, 2400}}),
      m_userId(userId)
{
    const QString keys[] = {"Old Password", "New Password", "Confirm"};
    for (int index = 0; index < 3; ++index) {
        m_boxes[index] = PasswordBox(QString("DataField_%1").arg(index), keys[index]);
    }
    // A password longer than a password may be is refused, never cut: the user would not know what it had become.
    for (int index = 1; index < 3; ++index) {
        // The box and its name are captured by value, because index and keys end with the
        // constructor while the check outlives it.
        CheckEntry(*m_boxes[index], [box = m_boxes[index], name = QString(keys[index])] {
            return TooLong(name, box->text(), MaxPasswordLength);
        });
    }
    m_boxes[0]->setText(oldPassword);
    // clang-format off
    Lay(Column{
        Form{Labelled("Old Password:", m_boxes[0], keys[0]),
             Labelled("New Password:", m_boxes[1], keys[1]),
             Labelled("Confirm Password:", m_boxes[2], keys[2])},
        Commands{Command({"okf", "Save", "&OK", "dialog-ok", true}, [this] { Store(); }),
                 CloseCommand("Closef", "Cancel", "&Cancel")}});
    // clang-format on
    m_boxes[1]->setFocus();
}

void ChangePW::Store()
{
    if (m_boxes[1]->text() != m_boxes[2]->text()) {
        m_boxes[2]->setFocus();
        m_boxes[2]->selectAll();
        ShowMessage(Msg::PasswordsDiffer);
        return;
    }
    // Starts as true so that a write that throws brings only the message from Attempt, and not
    // also the one for an unknown user.
    bool found = true;
    const bool stored =
        Attempt(Msg::CannotUpdate, [&] { found = ReplacePassword(DataDb(), m_userId, m_boxes[1]->text()); });
    if (!found)
        ShowMessage(Msg::UserNotFound, m_userId);
    if (stored && found)
        accept();
}

}
