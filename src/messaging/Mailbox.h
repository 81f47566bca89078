#pragma once

#include "foundation/data/MailCheck.h"

#include <QStringList>

#include <optional>

// Whole mailboxes: the lines of the inbox and outbox lists, deleting a message, and whether there is new mail.
namespace vm::messaging {

enum class Mailbox { Inbox, Outbox };

/// A list of a mailbox: the column titles and one line a message, each of five columns between tabs. The first
/// column is the message's number, which alone ties a line to its message.
struct MailboxList {
    QString titles;
    QStringList lines;
};

/// The current user's messages, or every user's, oldest first. None when there is no post office or it could not be
/// read; the user has been told, unless there is none. Message bodies are not read.
std::optional<MailboxList> LoadInboxList(bool allUsers);
std::optional<MailboxList> LoadOutboxList(bool allUsers);

/// The message that a list line names; 0 for none.
qint64 MessageNumberOf(const QString& line);

/// Deletes the message, but not its attachment rows or files. True also when there was no such message; false
/// without a post office or when the row could not be deleted, which has been reported.
bool DeleteMessage(Mailbox box, qint64 number);

/// For the mail poll. Reads only the current user's statuses.
MailState HasUnreadMessages();

}
