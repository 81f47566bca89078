/*
 * Encrypts card numbers with AES-256-GCM and decrypts them again, using a key kept as Base64 in a
 * file. A sealed number is a prefix, the last four characters in clear, a colon, and the Base64 of
 * nonce, cipher text and tag in that order. Opening cuts the parts out by their fixed sizes, so
 * both directions must agree on this layout.
 */
#include "platform/system/CardCipher.h"

#include "platform/values/CardNumbers.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace vm::inline system {
namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context frees itself on each way out, including the exceptions.
CipherContext NewContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::runtime_error("No cipher is available.");
    return context;
}

// Writing through data() is limited to the array's current size, so callers size the array first.
unsigned char* Bytes(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

}

void CardCipher::CreateKeyFile(const QString& path)
{
    QByteArray key(KeySize, '\0');
    // The key is drawn before the file is opened, so a failure here leaves no file behind.
    if (RAND_bytes(Bytes(key), KeySize) != 1)
        throw std::runtime_error("No random key could be made.");
    QFile file(path);
    if (file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(QString("%1 cannot be created.").arg(path).toStdString());
    // The permissions come first, so that the key is never readable by others.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Writing is buffered, so an error such as a full disk may only show in the flush.
    if (file.write(key.toBase64() + '\n') < 0 || !file.flush())
        throw std::runtime_error(QString("%1 cannot be written.").arg(path).toStdString());
}

std::optional<CardCipher> CardCipher::FromKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
    // An unreadable file and a key of the wrong length both give an empty result.
    if (key.size() != KeySize)
        return {};
    return CardCipher(key);
}

QString CardCipher::Seal(const QString& number) const
{
    const QByteArray plain = number.toUtf8();
    // A new nonce for each call is essential, as GCM breaks down when one is repeated under the
    // same key.
    QByteArray nonce(NonceSize, '\0');
    if (RAND_bytes(Bytes(nonce), NonceSize) != 1)
        throw std::runtime_error("No random nonce could be made.");
    // GCM keeps the length, so a number of 16 digits gives 16 bytes and 16 more for the tag; with
    // the nonce that makes 44.
    QByteArray sealed(plain.size() + TagSize, '\0');
    const CipherContext context = NewContext();
    int length = 0;
    int final = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), Bytes(sealed), &length, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), Bytes(sealed) + length, &final) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, Bytes(sealed) + plain.size()) != 1)
        throw std::runtime_error("The card number could not be encrypted.");
    return SealedCardPrefix + number.right(4) + ':' + QString::fromLatin1((nonce + sealed).toBase64());
}

std::optional<QString> CardCipher::Open(const QString& sealed) const
{
    if (!IsSealedCardNumber(sealed))
        return {};
    // Takes what follows the second colon, so the prefix has to contain exactly one.
    const QByteArray data = QByteArray::fromBase64(sealed.section(':', 2).toLatin1());
    if (data.size() < NonceSize + TagSize)
        return {};
    const QByteArray nonce = data.left(NonceSize);
    QByteArray tag = data.right(TagSize);
    const QByteArray cipherText = data.mid(NonceSize, data.size() - NonceSize - TagSize);
    QByteArray plain(cipherText.size(), '\0');
    const CipherContext context = NewContext();
    int length = 0;
    int final = 0;
    // The tag must be set before the final step, which compares it. A wrong key or altered data
    // fails there, and the decrypted bytes are not returned.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(m_key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(cipherText),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &final) != 1)
        return {};
    return QString::fromUtf8(plain);
}

}
