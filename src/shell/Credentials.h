#pragma once

#include "platform/database/Database.h"

// A user's password, as the login checks it and the user replaces it. Only its hash is stored.
namespace vm::shell {

enum class PasswordCheck { Accepted, UnknownUser, WrongPassword };
/// Whether the user exists and the password is theirs. Throws when the users cannot be read.
PasswordCheck CheckPassword(const Database& data, const QString& userId, const QString& password);

/// Stores the password's hash for the user; false when there is no such user. Throws when the write fails.
bool ReplacePassword(Database& data, const QString& userId, const QString& password);

}
