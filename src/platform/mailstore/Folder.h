#pragma once

#include "platform/mailstore/StoreItem.h"

#include <functional>

namespace vm::inline mailstore {

/// The items of a folder at the moment it was asked for them. A file that cannot be read counts as one item.
class Items {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    QString EntryID(int index) const { return m_entries[index].entryId; }
    /// Throws `MailError` for an item that cannot be read.
    ItemPointer Open(int index) const { return m_entries[index].open(); }
    /// By a text or date property. Items that cannot be read come last.
    void Sort(const QString& property, bool descending);
    /// The ids, without an item's index, of the files that are sound and hold no item: a calendar of nothing but
    /// time zones, say.
    const QStringList& EmptyFiles() const { return m_emptyFiles; }

private:
    friend class Folder;

    struct Entry {
        QString entryId;
        std::function<ItemPointer()> open;
    };

    std::vector<Entry> m_entries;
    QStringList m_emptyFiles;
};

/// A store, or a folder within one: a directory below the root. docs/MAIL.md describes what it may hold.
class Folder {
public:
    /// `entryId` is the directory's path below `root`.
    Folder(QString root, QString entryId) : m_root(std::move(root)), m_entryId(std::move(entryId)) {}

    QString EntryID() const { return m_entryId; }
    QString StoreID() const { return m_entryId.section('/', 0, 0); }
    QString Path() const { return m_root + '/' + m_entryId; }
    QString Name() const;
    ItemType DefaultItemType() const;

    /// In the order of their names.
    std::vector<Folder> Folders() const;
    Items ReadItems() const;
    ItemPointer FindItem(const QString& entryId) const;
    /// A new item of the folder's type, which is in the folder once it is saved.
    ItemPointer AddItem() const;

    /// Makes the directory, as a folder for items of that type.
    void Create(ItemType type) const;
    void Display() const;

private:
    void AddEntries(const QString& file, ItemType type, Items& items) const;
    QStringList ItemFiles() const;

    QString m_root;
    QString m_entryId;
};

}
