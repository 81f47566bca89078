#pragma once

#include "platform/mailstore/StoreItem.h"

// Items from files, and new ones, for each of the three formats. `Folder` chooses among them.
namespace vm::inline mailstore {

/// The items of one file. Each one's id is the file's, a "#" and its index; null stands for one that is damaged.
std::vector<ItemPointer> ReadContacts(const ItemAddress& file, const QByteArray& bytes);
/// `folderType` tells a note from a journal entry, which the format does not; a folder of another type holds neither.
/// Throws `MailError` for a file that is no calendar.
std::vector<ItemPointer> ReadCalendar(const ItemAddress& file, const QByteArray& bytes, ItemType folderType);
/// A message in a Maildir or in a file of its own. Reads no more than its headers until more is asked for.
ItemPointer ReadMessage(const ItemAddress& file, ItemType type = ItemType::Mail);

ItemPointer NewContact(const ItemAddress& file, const QString& uid);
ItemPointer NewCalendarItem(const ItemAddress& file, const QString& uid, ItemType type);
ItemPointer NewMessage(const ItemAddress& file, const QString& uid, ItemType type);

/// The address of one of the items in a file.
inline ItemAddress AddressWithin(const ItemAddress& file, size_t index)
{
    return {file.entryId + '#' + QString::number(index), file.path};
}

}
