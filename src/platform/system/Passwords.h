#pragma once

#include <QString>

namespace vm::inline system {

/// The stored form of a password: `pbkdf2-sha256$600000$<salt>$<key>`, with a fresh salt.
QString HashPassword(const QString& password);
/// A stored value that is not in the hashed form is an older plain password, and must equal the typed one exactly.
bool PasswordMatches(const QString& stored, const QString& typed);

}
