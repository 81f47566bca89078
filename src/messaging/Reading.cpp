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
            message.reset();
            const auto row = postOffice->Find(InboxMessages::Table, {number}, Reach::AllRows);
            if (!row)
                return;
            message = InboxMessage{*row, {}};
            if ((*row)[InboxMessages::Attachments].Bool()) {
                // A message's attachments are numbered 1, 2, 3 and so on; the first number missing ends them.
                qint64 expected = 1;
                for (const Record& file : postOffice->SelectAll("SELECT Sequence, FileName FROM [Inbox Attachments] "
                                                                "WHERE MSGNO = ? AND Sequence >= 1 ORDER BY Sequence",
                                                                {number})) {
                    if (file[1].Integer() != expected++)
                        break;
                    (IsBareFileName(file[2].Text()) ? message->attachments : message->leftOut) += file[2].Text();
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
        postOffice->Update(InboxMessages::Table, {number},
                           {{InboxMessages::UserId, userId}, {InboxMessages::Status, "Unread"}}, Reach::AllRows);
    });
}

}
