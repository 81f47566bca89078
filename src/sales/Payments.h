#pragma once

#include "platform/database/Database.h"

#include <QDate>

namespace vm::sales {

/// Whether a payment is to be logged: an amount other than 0 that differs from the one stored.
bool PaymentChanged(Money typed, Money stored);

/// Adds the activity that Activity Log Options asks for at a payment, for an account that exists, dated on the
/// payment's day (today without one) at the present time, or the next free second. Part of the caller's write.
void LogPayment(Database& database, Money amount, std::optional<QDate> paymentDate, const QString& account,
                const QString& contact, const QString& campaign);

}
