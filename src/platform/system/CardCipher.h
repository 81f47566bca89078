#pragma once

#include <QString>

#include <optional>

// Card numbers at rest: AES-256-GCM under a random key that lives in a file of its own beside the databases.
namespace vm::inline system {

/// The name of the key file in the data folder.
inline constexpr auto CardKeyFileName = "Card.key";

class CardCipher {
public:
    /// Writes a new random key that only the owner and the group can read. Refuses a file that exists.
    static void CreateKeyFile(const QString& path);
    /// None when the file is missing, unreadable or not a key.
    static std::optional<CardCipher> FromKeyFile(const QString& path);

    /// `cardvault1:` + the last four characters + `:` + the nonce, cipher text and tag in base 64.
    QString Seal(const QString& number) const;
    /// None when the text was not sealed under this key, or has been altered.
    std::optional<QString> Open(const QString& sealed) const;

private:
    explicit CardCipher(QByteArray key) : m_key(std::move(key)) {}

    QByteArray m_key;
};

}
