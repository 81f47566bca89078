#pragma once

#include "platform/database/Value.h"

// One message of the inbox: reading it, marking it read and handing it to another user.
namespace vm::messaging {

struct InboxMessage {
    /// The INBOX row, by position.
    Record row;
    /// The names of its files in the Temp folder, in the order of their numbers, gaps and all.
    QStringList attachments;
    /// What its rows name that is no bare file name: no file of the post office, so neither listed nor filed.
    QStringList leftOut;
};

/// None when there is no post office, no such message, or it could not be read.
std::optional<InboxMessage> LoadMessageDetails(qint64 number);
void MarkMessageRead(qint64 number);
/// Gives the message to the user as unread. True also when there is no such message; false without a post office or
/// when the row could not be changed, which has been reported.
bool ReassignMessage(qint64 number, const QString& userId);

}
