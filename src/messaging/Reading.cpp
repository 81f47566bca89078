/*
 * Reads one inbox message with its file names and changes its status or owner. Each function opens
 * the post office for itself and holds it only for that call. Loading and marking read fail
 * silently, while a failed reassignment is reported through Attempt.
 */
#include "messaging/Reading.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"

namespace vm::messaging {

std::optional<InboxMessage> LoadMessageDetails(qint64 number)
{
    if (number == 0)
        return {};
    auto postOffice = OpenConfiguredPostOffice();
    if (!postOffice)
        return {};
    std::optional<InboxMessage> message;
    try {
        RepairingDamage([&] {
            // Should the block run again after a repair, it starts from nothing, so no file name
            // is listed twice.
            message.reset();
            const auto row = postOffice->Find(InboxMessages::Table, {number}, Reach::AllRows);
            if (!row)
                return;
            message = InboxMessage{*row, {}};
            // The attachment rows are read only when the message's own flag says that it has some.
            if ((*row)[InboxMessages::Attachments].Bool()) {
                // Every row of the message, in the order of its numbers, also past a gap that another program left.
                for (const Record& file : postOffice->SelectAll(
                         "SELECT FileName FROM [Inbox Attachments] WHERE MSGNO = ? ORDER BY Sequence", {number})) {
                    (IsBareFileName(file[1].Text()) ? message->attachments : message->leftOut) += file[1].Text();
                }
            }
        });
    } catch (const DatabaseError&) {
        return {};
    }
    return message;
}

void MarkMessageRead(qint64 number)
{
    if (auto postOffice = OpenConfiguredPostOffice()) {
        try {
            postOffice->Update(InboxMessages::Table, {number}, {{InboxMessages::Status, "Read"}}, Reach::AllRows);
        } catch (const DatabaseError&) {
            // The message stays unread, which its owner sees at the next poll.
        }
    }
}

bool ReassignMessage(qint64 number, const QString& userId)
{
    auto postOffice = OpenConfiguredPostOffice();
    if (!postOffice)
        return false;
    return Attempt(Msg::CannotChangeMessage, [&] {
        // Owner and status change in one update, so the new owner does not receive the message as
        // already read. Its result is not looked at, hence a missing row also counts as done.
        postOffice->Update(InboxMessages::Table, {number},
                           {{InboxMessages::UserId, userId}, {InboxMessages::Status, "Unread"}}, Reach::AllRows);
    });
}

}
