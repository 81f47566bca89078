#pragma once

#include <QString>

// Requesting a call through the desktop's handler of "tel:" addresses.
namespace vm::messaging {

/// A listed number carries its kind: " (B)" business, " (M)" mobile, " (H)" home. Any other text stays as it is.
QString WithoutNumberKind(const QString& text);

/// The "tel:" address of a number as it was typed, letters and extensions included, without the blanks and slashes
/// that only separate.
QString TelAddress(const QString& number);

enum class DialResult { Requested = -1, Failed = -2, Incomplete = 0 };

/// Checks the values and requests the call; each failure has been explained in a box titled "Dial Up Error".
DialResult DialNumber(const QString& customerName, const QString& contactName, const QString& number);

}
