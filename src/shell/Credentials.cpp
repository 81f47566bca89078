/*
 * Checks a user's password against the stored hash and replaces that hash, finding the user's row
 * by its key.
 */
#include "shell/Credentials.h"

#include "foundation/Tables.h"
#include "platform/system/Passwords.h"

namespace vm::shell {

PasswordCheck CheckPassword(const Database& data, const QString& userId, const QString& password)
{
    const auto stored = data.ReadSecret(SystemUsers::Table, {userId}, SystemUsers::Password);
    // No stored value means no such user, which callers can tell from a wrong password.
    if (!stored)
        return PasswordCheck::UnknownUser;
    return PasswordMatches(*stored, password) ? PasswordCheck::Accepted : PasswordCheck::WrongPassword;
}

bool ReplacePassword(Database& data, const QString& userId, const QString& password)
{
    return data.Update(SystemUsers::Table, {userId}, {{SystemUsers::Password, HashPassword(password)}}, Reach::AllRows);
}

}
