/*
 * Finds the user a local message is meant for, and records a sent item in the activity log of its
 * account. Logging writes nothing when the customer is blank or unknown, or when no activity is
 * given for the channel.
 */
#include "messaging/SendLog.h"

#include "messaging/MessageNumbers.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Messages.h"
#include "foundation/data/Records.h"
#include "platform/system/Settings.h"

namespace vm::messaging {

std::optional<QString> ResolveLocalRecipient(const QString& contactName)
{
    if (contactName.isEmpty())
        return {};
    // Case is ignored on both sides. If two users share a name, the one with the lower user id is
    // taken, because the rows come in that order.
    const QString wanted = contactName.toLower();
    std::optional<QString> found;
    try {
        RepairingDamage([&] {
            for (const Record& user : DataDb().SelectAll(
                     "SELECT [User Id], UserName FROM [System Users] ORDER BY [User Id]", {}, Reach::AllRows)) {
                if (user[2].Text().toLower() == wanted) {
                    found = user[1].Text();
                    return;
                }
            }
        });
    } catch (const DatabaseError&) {
    }
    // A database error also ends here, so the caller sees it as no match.
    return found;
}

void LogSendActivity(const SentItem& item)
{
    if (item.customerName.isEmpty())
        return;
    // The letter has gone by now; the user is told so, lest trying again send it twice.
    Attempt(Msg::SentButNotLogged, [&] {
        const auto account = DataDb().Find(Customers::Table, {item.customerName});
        if (!account)
            return;
        // The name as the account row spells it, not as the item does.
        const QString customer = (*account)[Customers::CustomerName].Text();
        auto activity = ActivityForEvent("Send", SendKeyValue(item.channel), customer, item.contactName);
        if (!activity)
            return;
        const QString subject = item.subject.isEmpty() ? GetCaptionText("SendSelect", "PrintLetter") : item.subject;
        QString& description = (*activity)[Activities::Description];
        // A description "Fax" and a subject "Offer" give "Fax (Offer)"; without a description the
        // subject stands alone.
        description = description.isEmpty() ? subject : description + " (" + subject + ")";
        (*activity)[Activities::Campaign] = item.campaign;
        (*activity)[Activities::LetterId] = item.letterName;
        (*activity)[Activities::Notes] = item.body;
        (*activity)[Activities::Billable] = GetSwitchSetting("Options", "Bill Activities") ? "-1" : "0";
        AddAtFreeMoment(DataDb(), Activities::Table, *activity);
    });
}

}
