/*
 * Sends a message by writing it into the inbox or outbox table of the post office. The two public
 * senders differ only in the row they build; Post does the rest for both, in a fixed order: locate
 * and open the database, copy the files, then write the message and its attachment rows in one
 * transaction. If that write fails, the copies just made are deleted again. The user sees the sent
 * status only after the transaction has gone through.
 */
#include "messaging/Posting.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "platform/system/Clock.h"
#include "platform/system/LastingWork.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vm::messaging {
namespace {

// One attachment row to be written: its number within the message, counted from 1, and its name in
// the Temp folder.
struct StoredAttachment {
    int sequence;
    QString fileName;
};

/// The files of a message as they lie in the Temp folder, and those that were copied there for it.
struct AttachmentFiles {
    // Everything the message refers to, including files that already lay in the Temp folder.
    std::vector<StoredAttachment> stored;
    // Full paths of the files created for this message, a subset of those stored. Only these may
    // be deleted when sending fails, as the others were there before.
    QStringList copies;

    void RemoveCopies() const
    {
        for (const QString& copy : copies)
            QFile::remove(copy);
    }
};

/// Copies each file under a name that no other file has, so that nothing of another message is replaced. None when
/// the user withdrew the message after a failed copy.
std::optional<AttachmentFiles> CopyAttachments(const QString& postOffice, const QStringList& paths)
{
    const QString temp = PathIn(postOffice, "Temp");
    // Empty when the folder does not exist. Links are resolved here and for the source, so the
    // same folder is recognised however its path is spelled.
    const QString tempFolder = QFileInfo(temp).canonicalFilePath();
    AttachmentFiles files;
    // Shared by all the files of the message, so the numbers put before taken names go on from
    // file to file.
    int counter = 0;
    // Only the files that are there are numbered, 1, 2, 3 and so on, so that a reader that stops at a gap finds them
    // all.
    const auto next = [&files] { return static_cast<int>(files.stored.size()) + 1; };
    // With three paths of which the second has no file, the first and third are stored as 1 and 2.
    for (const QString& path : paths) {
        const QFileInfo source(RealPath(path));
        if (path.isEmpty() || !source.isFile())
            continue;
        // A file already in the Temp folder is referred to where it lies, without a second copy,
        // and is not entered in copies.
        if (!tempFolder.isEmpty() && source.canonicalPath() == tempFolder) {
            files.stored.push_back({next(), source.fileName()});
            continue;
        }
        QString reason;
        if (const auto name = CopyToFreeName(source.filePath(), temp, source.fileName(), counter, reason)) {
            files.stored.push_back({next(), *name});
            files.copies += QDir(temp).filePath(*name);
            continue;
        }
        // Yes withdraws the whole message and removes what was copied so far. No goes on without
        // this file, and the next one takes its number.
        if (Confirm(Msg::AttachmentNotCopied, source.filePath() + "\n\n" + reason)) {
            files.RemoveCopies();
            SetStatusMessage(Msg::MessageWithdrawn);
            return {};
        }
    }
    return files;
}

// Empty for an id that is not among the users, so the message is still written, with a blank name.
QString UserNameOf(const QString& userId)
{
    const auto user = DataDb().Find(SystemUsers::Table, {userId}, Reach::AllRows);
    return user ? (*user)[SystemUsers::UserName].Text() : QString();
}

/// Writes the message and its attachment rows as one.
bool Post(const QString& messages, const QString& attachments, const std::function<FieldValues()>& row,
          const QStringList& paths)
{
    const auto folder = LocatePostOffice();
    if (!folder)
        return false;
    auto postOffice = OpenPostOffice(*folder);
    if (!postOffice)
        return false;
    const auto files = CopyAttachments(*folder, paths);
    if (!files)
        return false;
    try {
        // The row is built here rather than by the caller, so that a database error while looking
        // up user names is caught below and the copies are removed. The time in it is also taken
        // after the copying.
        const FieldValues values = row();
        postOffice->Transact([&] {
            // Insert answers the number of the new message, which ties the attachment rows to it.
            const qint64 number = postOffice->Insert(messages, values);
            for (const StoredAttachment& file : files->stored) {
                const Key key{number, file.sequence};
                // A row may already be there under this number and sequence; it is then
                // overwritten, and only otherwise is one inserted. The inbox positions serve for
                // the outbox attachments as well, so both tables must keep the same column order.
                if (!postOffice->Update(attachments, key, {{InboxAttachments::FileName, file.fileName}}))
                    postOffice->Insert(attachments, {{InboxAttachments::MsgNo, number},
                                                     {InboxAttachments::Sequence, file.sequence},
                                                     {InboxAttachments::FileName, file.fileName}});
            }
        });
    } catch (const DatabaseError& error) {
        files->RemoveCopies();
        ShowMessage(Msg::CannotPostMessage, "\n\n" + error.Description());
        return false;
    }
    NoteLastingWork(LastingWork::Sent);
    SetStatusMessage(Msg::MessageSent);
    return true;
}

}

QString SendKeyValue(Channel channel)
{
    switch (channel) {
    case Channel::LocalEmail:
        return "Local Email";
    case Channel::InternetEmail:
        return "Internet Email";
    case Channel::Fax:
        return "Fax";
    case Channel::Printer:
        // Leaves the switch for the return below, which also gives a result for a value outside
        // the enumeration.
        break;
    }
    return "Printer";
}

// The sender's user id goes in as the address and the user's name as the contact. The row starts
// as "Unread", the state that MarkMessageRead later changes.
bool DeliverLocalMessage(const OutgoingMessage& message, const QString& recipientId)
{
    using enum InboxMessages::Position;
    const auto row = [&] {
        return FieldValues{{Received, Now()},
                           {ToName, UserNameOf(recipientId)},
                           {ToAddress, "Local"},
                           {UserId, recipientId},
                           {FromContact, UserNameOf(Global.CurrentUserId)},
                           {FromCustomer, message.customerName},
                           {FromAddress, Global.CurrentUserId},
                           {SentVia, "Local"},
                           {Subject, message.subject},
                           {Message, message.body},
                           {Attachments, !message.attachments.isEmpty()},
                           {Status, "Unread"}};
    };
    return Post(InboxMessages::Table, InboxAttachments::Table, row, message.attachments);
}

bool QueueOutboxMessage(Channel channel, const OutgoingMessage& message)
{
    using enum OutboxMessages::Position;
    // Everything but the two e-mail channels is stored as "Fax", so the caller must keep printed
    // letters away from here.
    const QString type = channel == Channel::LocalEmail      ? "Email"
                         : channel == Channel::InternetEmail ? "Internet"
                                                             : "Fax";
    const auto row = [&] {
        FieldValues values{{Sent, Now()},
                           {Priority, message.priority ? 1 : 0},
                           {UserId, Global.CurrentUserId},
                           {SenderName, UserNameOf(Global.CurrentUserId)},
                           {ContactName, message.contactName},
                           {CustomerName, message.customerName},
                           {Address, message.address},
                           {SendType, type},
                           {Subject, message.subject},
                           {Message, message.body},
                           {Attachments, !message.attachments.isEmpty()},
                           {Status, "Queued"}};
        // Without a reference the field is left out of the insert altogether, not written as empty
        // text.
        if (!message.reference.isEmpty())
            values[Reference] = message.reference;
        return values;
    };
    return Post(OutboxMessages::Table, OutboxAttachments::Table, row, message.attachments);
}

}
