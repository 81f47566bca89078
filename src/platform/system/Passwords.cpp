/*
 * Turns a password into a salted PBKDF2 key written as text, and checks a typed password by
 * deriving the key again with the salt and iteration count read from that text.
 */
#include "platform/system/Passwords.h"

#include <QRegularExpression>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>

namespace vm::inline system {

namespace {

// Raising this affects new hashes alone, since a check uses the count in the stored text.
constexpr int Iterations = 600'000;
constexpr int SaltSize = 16;
constexpr int KeySize = 32;

uchar* Bytes(QByteArray& array)
{
    return reinterpret_cast<uchar*>(array.data());
}

std::optional<QByteArray> DeriveKey(const QString& password, QByteArray salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(KeySize, '\0');
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()), Bytes(salt), SaltSize,
                                       iterations, EVP_sha256(), KeySize, Bytes(key));
    return done == 1 ? std::optional(key) : std::nullopt;
}

}

QString HashPassword(const QString& password)
{
    QByteArray salt(SaltSize, '\0');
    const auto key = RAND_bytes(Bytes(salt), SaltSize) == 1 ? DeriveKey(password, salt, Iterations) : std::nullopt;
    // `qFatal` ends the program, so the key below is always present.
    if (!key)
        qFatal("The system's cryptography library cannot hash a password.");
    return QString("pbkdf2-sha256$%1$%2$%3").arg(Iterations).arg(salt.toHex(), key->toHex());
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    // The digit counts follow `SaltSize` and `KeySize`: 16 bytes make 32 digits, 32 make 64. If
    // either constant changes without the pattern, new hashes no longer match it.
    static const QRegularExpression hashedForm(QRegularExpression::anchoredPattern(
        R"(pbkdf2-sha256\$(0*[1-9][0-9]*)\$([[:xdigit:]]{32})\$([[:xdigit:]]{64}))"));
    const QRegularExpressionMatch parts = hashedForm.match(stored);
    if (!parts.hasMatch())
        return stored == typed;

    const auto bytes = [&](int part) { return QByteArray::fromHex(parts.captured(part).toLatin1()); };
    const auto key = DeriveKey(typed, bytes(2), parts.captured(1).toInt());
    // The comparison takes the same time wherever the keys differ.
    return key && CRYPTO_memcmp(key->constData(), bytes(3).constData(), KeySize) == 0;
}

}
