/*
 * Lists and deletes messages in the post office's INBOX and OUTBOX tables and tells whether the
 * current user has unread mail. Each database operation obtains the post office for itself, so
 * callers hold none. Lists leave as text lines with tabs, and the number in the first column is
 * the way back: MessageNumberOf reads it from a line and DeleteMessage takes it as the key.
 * HasUnreadMessages stays silent about errors, while loading and deleting report them.
 */
#include "messaging/Mailbox.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "platform/values/Dates.h"

#include <QRegularExpression>

namespace vm::messaging {
namespace {

/// A tab or line break that another program wrote would end the column, or the line, early; each shows as a blank.
QString Column(const Value& value)
{
    // The pair comes first in the pattern, so a Windows line end gives one blank, not two.
    static const QRegularExpression breaks(R"(\r\n|[\t\r\n])");
    // Only a value held as a Moment is reformatted; a text that reads like a date is shown as
    // written.
    if (const auto moment = value.When(); moment && std::holds_alternative<Moment>(value.Held()))
        return GeneralDate(*moment);
    return value.Text().replace(breaks, QStringLiteral(" "));
}

}

namespace {

std::optional<MailboxList> LoadMailboxList(Mailbox box, bool allUsers)
{
    auto postOffice = OpenConfiguredPostOffice();
    if (!postOffice)
        return {};
    const bool inbox = box == Mailbox::Inbox;
    // Both lists select five columns in matching places, so the code below can address either by
    // position, counting from 1.
    const QString columns = inbox ? "MSGNO, Received, SentVia, Status, FromCustomer FROM INBOX"
                                  : "MSGNO, Sent, SendType, Status, CustomerName FROM OUTBOX";
    // The number settles the order of messages with the same moment.
    const QString order = inbox ? " ORDER BY Received, MSGNO" : " ORDER BY Sent, MSGNO";
    MailboxList list;
    try {
        std::vector<Record> rows;
        RepairingDamage([&] {
            rows = allUsers ? postOffice->SelectAll("SELECT " + columns + order)
                            : postOffice->SelectAll("SELECT " + columns + " WHERE USERID = ?" + order,
                                                    {Global.CurrentUserId});
        });
        for (const Record& row : rows) {
            QString last = Column(row[5]);
            if (inbox && last.isEmpty())
                last = "Unknown";
            list.lines += QStringList{row[1].Text(), Column(row[2]), Column(row[3]), Column(row[4]), last}.join('\t');
        }
    } catch (const DatabaseError& error) {
        ShowMessage(Msg::CannotOpenRecords, "\n\n" + postOffice->Path() + "\n\n" + error.Description());
        return {};
    }
    list.titles = OptionList(inbox ? "Inbox" : "Outbox").join('\t');
    return list;
}

}

std::optional<MailboxList> LoadInboxList(bool allUsers)
{
    return LoadMailboxList(Mailbox::Inbox, allUsers);
}

std::optional<MailboxList> LoadOutboxList(bool allUsers)
{
    return LoadMailboxList(Mailbox::Outbox, allUsers);
}

qint64 MessageNumberOf(const QString& line)
{
    // Eighteen digits are the most that are sure to fit a qint64. A line of 42, a tab and a date
    // gives 42; an empty line, or a first column that does not start with a number, gives 0.
    static const QRegularExpression leadingDigits(R"(^\s*(\d{1,18}))");
    const auto match = leadingDigits.match(line.section('\t', 0, 0));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool DeleteMessage(Mailbox box, qint64 number)
{
    auto postOffice = OpenConfiguredPostOffice();
    if (!postOffice)
        return false;
    return Attempt(Msg::CannotChangeMessage, [&] {
        postOffice->Delete(box == Mailbox::Inbox ? InboxMessages::Table : OutboxMessages::Table, {number},
                           Reach::AllRows);
    });
}

MailState HasUnreadMessages()
{
    const QString folder = PostOfficeFolder();
    if (folder.isEmpty())
        return MailState::NoMailbox;
    // The poll asks every half minute and never shows a box: a post office that cannot be opened has no mail.
    const Database::QuietAboutDamage quiet;
    const auto postOffice = OpenPostOfficeQuietly(folder);
    if (!postOffice)
        return MailState::NoMailbox;
    try {
        const QString mine = "SELECT COUNT(*) FROM INBOX WHERE USERID = ?";
        // A user without any messages has NoMailbox, not AllRead, so the total is asked first.
        if (postOffice->SelectValue(mine, {Global.CurrentUserId}).Integer() == 0)
            return MailState::NoMailbox;
        // Null counts as unread, an empty text that the gateway wrote as read.
        const Value unread =
            postOffice->SelectValue(mine + " AND (Status Is Null Or Status = 'Unread')", {Global.CurrentUserId});
        // With the statuses Null, 'Read' and empty text the count is 1, hence Unread.
        return unread.Integer() > 0 ? MailState::Unread : MailState::AllRead;
    } catch (const DatabaseError&) {
        return MailState::NoMailbox;
    }
}

}
