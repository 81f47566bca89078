#pragma once

#include "office/Items.h"
#include "platform/system/Prompter.h"

#include <stdexcept>

// Filing an item under an account: as a file in the data folder's Attachments folder with its attachment row, or,
// for a message, as an activity. Each filing is whole or absent: the files and rows of a failed one are taken away.
namespace vm::office {

/// What the user told the save window.
struct Filing {
    QString customer;
    QString contact;
    QString description;
};

/// Why a filing wrote nothing. An empty box means that the user has already been told.
class FilingFailure : public std::runtime_error {
public:
    explicit FilingFailure(MessageBox box) : std::runtime_error(box.text.toStdString()), m_box(std::move(box)) {}

    const MessageBox& Box() const { return m_box; }

private:
    MessageBox m_box;
};

/// The name under which the filed items of this desktop's user are recorded; empty, after telling the user, when the
/// system names nobody.
QString GetOutlookUserName();

/// Files the whole item under the first free eight-digit number that its extension has. Answers the stored name,
/// relative to the data folder. Throws `FilingFailure`.
QString FileAsAttachment(const OfficeItem& item, const Filing& filing);

/// Files a message as an activity of the account: its subject is the description, its body the notes. With
/// `eachAttachment` every attachment becomes a file and an attachment row of its own. Throws `FilingFailure`.
void FileAsActivity(const OfficeItem& message, const Filing& filing, bool eachAttachment);

/// The last component of a sender's file name, of either kind of path, as a name that stays in its folder.
QString SafeFileName(const QString& senderName);

}
