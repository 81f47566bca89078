#pragma once

#include "platform/mailstore/Folder.h"

namespace vm::inline mailstore {

enum class DefaultFolder { Inbox, SentItems, Drafts, Calendar, Contacts, Tasks, Journal, Notes };

/// The user's stores, below one root folder. Whatever fails here, or in a folder or an item, throws `MailError`.
class MailStore {
public:
    /// The root is the setting "Mail Location", by default `$XDG_DATA_HOME/Velmora/Mail`; it is made if it is absent.
    static QString RootFolder();
    /// Makes the default store and its folders at first use.
    explicit MailStore(const QString& root);

    /// The full name of the user of this desktop.
    static QString CurrentUser();
    /// The stores.
    std::vector<Folder> Folders() const;
    Folder GetDefaultFolder(DefaultFolder which) const;
    /// A store is no folder.
    Folder GetFolderFromID(const QString& entryId) const;
    ItemPointer GetItemFromID(const QString& entryId, const QString& storeId) const;

private:
    QString m_root;
};

/// A message in a file anywhere.
ItemPointer OpenMailFile(const QString& path);

struct MailDraft {
    /// Addresses with semicolons between them, or "Name [smtp:address]". Any other text is passed on as it stands.
    QString to;
    QString subject;
    QString body;
    /// Paths of files.
    QStringList attachments;
};

/// Hands a new message to the desktop's mail program, for the user to check and send.
void DisplayNewMessage(const MailDraft& draft);

}
