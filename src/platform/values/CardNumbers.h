#pragma once

#include <QString>

// The stored form of a sealed card number, which shows its last four digits without the key.
namespace vm::inline values {

inline const QString SealedCardPrefix = QStringLiteral("cardvault1:");

inline bool IsSealedCardNumber(QStringView stored)
{
    return stored.startsWith(SealedCardPrefix) && stored.indexOf(u':', SealedCardPrefix.size()) > 0;
}

/// The last four characters of the number that `stored` holds, sealed or plain.
inline QString CardNumberLastFour(const QString& stored)
{
    if (IsSealedCardNumber(stored))
        return stored.section(u':', 1, 1);
    return stored.right(4);
}

}
