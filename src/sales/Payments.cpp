/*
 * Decides whether an order's payment is worth logging and writes it as an activity of the
 * customer. The write goes to the database passed in, and does nothing when the account is empty
 * or unknown or when no activity is set up for payments.
 */
#include "sales/Payments.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

namespace vm::sales {

bool PaymentChanged(Money typed, Money stored)
{
    // With 50 stored, typing 80 is a change; typing 50 again, or clearing the amount to 0, is not.
    return typed != Money() && typed != stored;
}

void LogPayment(Database& database, Money amount, std::optional<QDate> paymentDate, const QString& account,
                const QString& contact, const QString& campaign)
{
    const auto customer = account.isEmpty() ? std::nullopt : database.Find(Customers::Table, {account}, Reach::AllRows);
    if (!customer)
        return;
    auto activity = ActivityForEvent("Other", "Payments", (*customer)[Customers::CustomerName].Text(), contact);
    if (!activity)
        return;
    // A little after now, so that the payment follows the order's own activity.
    const Moment now = Now().AddSeconds(2);
    (*activity)[Activities::DateTime] = GeneralDate(paymentDate ? Moment(*paymentDate, now.Time()) : now);
    (*activity)[Activities::Description] += '(' + FormatNumber(amount.Number(), u"Currency") + ')';
    (*activity)[Activities::Campaign] = campaign;
    AddAtFreeMoment(database, Activities::Table, *activity);
}

}
