/*
 * Files a post office message as a customer activity. FileMessage copies the attachments first if
 * asked to, then writes the activity and attachment rows and deletes the message within one
 * transaction call over both databases, and last removes post office files that no remaining
 * message names. The order matters: until the database work has succeeded, the original files are
 * untouched and the new copies can be removed again.
 */
#include "messaging/Filing.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "foundation/data/Records.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "platform/database/Dialect.h"
#include "platform/values/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vm::messaging {
namespace {

RecordValues FilingActivity(const Filing& filing)
{
    RecordValues activity(Activities::StandardFieldCount);
    activity[Activities::CustomerName] = filing.customerName;
    activity[Activities::DateTime] = GeneralDate(filing.received);
    activity[Activities::Description] = filing.subject;
    activity[Activities::SalesRepId] = Global.CurrentUserId;
    activity[Activities::ContactName] = filing.contactName;
    activity[Activities::Notes] = filing.body;
    // The options are looked up by the channel the message came through. Without a row, or with a
    // blank activity type, type, duration and cost all stay unset.
    const auto option = LoadRecordToArray(ActivityLogOptions::Table, {"Send", ChannelOfSentVia(filing.sentVia)});
    if (option && !(*option)[ActivityLogOptions::ActivityType].isEmpty()) {
        activity[Activities::ActivityType] = (*option)[ActivityLogOptions::ActivityType];
        activity[Activities::Duration] = (*option)[ActivityLogOptions::Duration];
        activity[Activities::Cost] = (*option)[ActivityLogOptions::Cost];
    }
    return activity;
}

struct Copy {
    QString name;
    QString path;
};

/// Copies the files into the data folder's Attachments folder under free names. Throws, having removed its copies,
/// when one cannot be made.
std::vector<Copy> CopyIntoAttachments(const QStringList& names)
{
    const QString folder = DataFile("Attachments");
    std::vector<Copy> copies;
    // Copies made so far are removed here because the caller never receives the list when this
    // throws; its own clean-up then finds nothing.
    const auto fail = [&](const QString& reason) {
        for (const Copy& copy : copies)
            QFile::remove(copy.path);
        throw DatabaseError(DatabaseError::Failed, reason);
    };
    if (!QDir().mkpath(folder))
        fail("The folder " + folder + " cannot be made.");
    int counter = 0;
    for (const QString& name : names) {
        const QString source = GetAttachmentTempPath(name);
        if (source.isEmpty())
            fail("The attachment " + name + " is not in the post office.");
        QString reason;
        const auto free = CopyToFreeName(source, folder, name, counter, reason);
        if (!free)
            fail(name + " cannot be copied into " + folder + ": " + reason);
        // The copy may have received another name than the attachment, so name and path are both
        // taken from the name actually used.
        copies.push_back({*free, QDir(folder).filePath(*free)});
    }
    return copies;
}

/// Whether a message that still exists, other than the one just filed, names the file.
bool StillNamed(Database& postOffice, const QString& name)
{
    // An attachment row alone does not count, as it may refer to a message that is gone; its
    // message must still be found. Both boxes are searched, since an incoming and an outgoing
    // message can name the same file.
    for (const auto& [attachments, messages] : {std::pair{InboxAttachments::Table, InboxMessages::Table},
                                                std::pair{OutboxAttachments::Table, OutboxMessages::Table}}) {
        for (const Record& row :
             postOffice.SelectAll("SELECT MSGNO FROM " + Bracketed(attachments) + " WHERE FileName = ?", {name})) {
            if (postOffice.Find(messages, {row[1]}, Reach::AllRows))
                return true;
        }
    }
    return false;
}

}

QString ChannelOfSentVia(const QString& sentVia)
{
    // Eight characters are just enough for "INTERNET", so "Internet Email" matches by its start.
    // "Fax" has to be the whole text, in any case, and everything else, an empty text included,
    // counts as local.
    const QString channel = sentVia.left(8).toUpper();
    if (channel == "FAX")
        return "Fax";
    if (channel == "INTERNET")
        return "Internet Email";
    return "Local Email";
}

bool FileMessage(const Filing& filing)
{
    auto postOffice = OpenConfiguredPostOffice();
    if (!postOffice)
        return false;
    std::vector<Copy> copies;
    try {
        // Done before the transaction, so a file that cannot be copied stops the filing before any
        // row is written.
        if (filing.copyAttachments)
            copies = CopyIntoAttachments(filing.attachments);
        const RecordValues activity = FilingActivity(filing);
        DataDb().TransactWith(*postOffice, [&] {
            AddAtFreeMoment(DataDb(), Activities::Table, activity);
            for (std::size_t index = 0; index < copies.size(); ++index) {
                // A thousandth of a day after the message for each file, as whole seconds.
                const qint64 offset = std::llround(86.4 * static_cast<double>(index + 1));
                RecordValues attachment(CustomerAttachments::StandardFieldCount);
                attachment[CustomerAttachments::CustomerName] = filing.customerName;
                // The offsets are 86, 173 and 259 seconds for the first three files: for a message
                // received at 10:00:00 the times are 10:01:26, 10:02:53 and 10:04:19.
                attachment[CustomerAttachments::DateTime] = GeneralDate(filing.received.AddSeconds(offset));
                attachment[CustomerAttachments::AddedBy] = Global.CurrentUserId;
                attachment[CustomerAttachments::Description] = "Message attachment";
                attachment[CustomerAttachments::FileName] = "Attachments\\" + copies[index].name;
                AddAtFreeMoment(DataDb(), CustomerAttachments::Table, attachment);
            }
            postOffice->Delete(InboxMessages::Table, {filing.messageNumber}, Reach::AllRows);
        });
    } catch (const DatabaseError& error) {
        // Reached with copies in the list when a step after the copying failed; no row is to refer
        // to them, so they go.
        for (const Copy& copy : copies)
            QFile::remove(copy.path);
        ShowMessage(Msg::CannotFileMessageHere, "\n\n" + error.Description());
        return false;
    }
    // This must follow the deletion above, or StillNamed would find the filed message itself and
    // keep its files. Each file has its own try, so an error on one does not hold up the next, and
    // the filing counts as done either way.
    for (const QString& name : filing.attachments) {
        try {
            if (const QString path = GetAttachmentTempPath(name); !path.isEmpty() && !StillNamed(*postOffice, name))
                QFile::remove(path);
        } catch (const DatabaseError&) {
            // A file that may still be wanted stays.
        }
    }
    return true;
}

}
