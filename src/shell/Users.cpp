/*
 * Edits one row of the system users table, with the password and the access rows handled apart
 * from the other fields. On a save AdjustWrite puts in a password hash where one is due,
 * SaveDependents carries the access rows along to a changed id, and Saved resets the password box.
 */
#include "shell/Users.h"

#include "platform/system/Passwords.h"
#include "platform/values/Numbers.h"
#include "shell/Login.h"
#include "shell/MessageNumbers.h"
#include "shell/Security.h"
#include "shell/UserAccess.h"

#include <QLineEdit>

namespace vm::shell {

Users::Users()
    : RecordWindow({.table = SystemUsers::Table,
                    .name = "Users",
                    .windowKey = "User",
                    .caption = "System Users",
                    .icon = "user-identity",
                    .size = Twips{7815, 6345},
                    .savedStatus = Msg::UserSaved})
{
    QLineEdit* password = PasswordBox("Password", {});
    // textEdited fires for typing but not for text set by code, so filling the box leaves the flag
    // alone.
    connect(password, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });

    using enum SystemUsers::Position;
    // clang-format off
    Lay(Column{
        Row{Form{Field(UserId, {.name = "UserID"}), Field(UserName), Field(Title), Field(EmailAddress),
                 Field(Password, password)},
            Form{Field(WorkNo), Field(HomeNo), Field(MobileNo), Field(PagerNo)}},
        Row{Form{Field(ChargeRate)},
            Form{Field(Administrator), Field(Workflow), Field(BillingAccess)}},
        Form{Field(Comments)},
        Commands{Command({"Securityf", "Security", "&Access Levels...", "security-medium"},
                         [this] { Security::ShowFor(Text(SystemUsers::UserId)); }),
                 Stretch(), SaveCommand("SaveDetails"), CloseCommand("Cancelf")}});
    // clang-format on

    OnEdited(ChargeRate, [this] { SetText(ChargeRate, FormatNumber(LeadingNumber(Text(ChargeRate)), u"0.00")); });
}

void Users::InitRecordForm()
{
    m_passwordTyped = false;
}

void Users::AdjustWrite(FieldValues& fields)
{
    // The plain text of the box is dropped in every case; a new user gets a hash even when nothing
    // was typed.
    fields.erase(SystemUsers::Password);
    if (m_passwordTyped || IsNew())
        fields[SystemUsers::Password] = HashPassword(Text(SystemUsers::Password));
}

void Users::SaveDependents(Database& data)
{
    // A new user has no former id whose rows could move.
    if (!IsNew())
        MoveAccessRows(data, OriginalKey().at(0).Text(), Text(SystemUsers::UserId));
}

void Users::Saved(EditMode)
{
    // Without this the next save would hash the box again and replace the password just stored.
    m_passwordTyped = false;
    SetStoredText(SystemUsers::Password, {});
}

}
