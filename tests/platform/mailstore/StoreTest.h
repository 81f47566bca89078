#pragma once

#include "platform/mailstore/Files.h"
#include "platform/mailstore/MailStore.h"

#include <QTemporaryDir>

namespace vm {

using PropertyTexts = std::map<QString, QString>;

/// A fresh store on a desktop in Berlin.
class StoreTest : public testing::Test {
protected:
    StoreTest() { UseTimeZone("Europe/Berlin"); }
    ~StoreTest() override { UseTimeZone({}); }

    static void UseTimeZone(const QByteArray& zone)
    {
        zone.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    }

    /// Puts a file into a folder as another program would, and answers the folder's items.
    Items Deliver(DefaultFolder which, const QString& name, const QByteArray& content) const
    {
        const Folder folder = m_store.GetDefaultFolder(which);
        WriteAtomically(folder.Path() + '/' + name, content, folder.Path());
        return folder.ReadItems();
    }

    /// Delivers a message into the inbox, under a name of its own, and answers it.
    ItemPointer Arrived(const QByteArray& bytes)
    {
        const QString name = QStringLiteral("%1.host").arg(++m_arrived);
        const Items items = Deliver(DefaultFolder::Inbox, "new/" + name, bytes);
        for (int index = 0; index < items.Count(); ++index) {
            if (items.EntryID(index).endsWith('/' + name))
                return items.Open(index);
        }
        throw std::runtime_error("The message did not arrive.");
    }

    ItemPointer Reread(const StoreItem& item) const
    {
        return m_store.GetItemFromID(item.EntryID(), item.EntryID().section('/', 0, 0));
    }

    static void ExpectProperties(const StoreItem& item, const PropertyTexts& expected)
    {
        for (const auto& [name, text] : expected)
            EXPECT_EQ(item.Get(name), text) << qPrintable(name);
    }

    /// Sets the properties of a new item, in the order of their names, saves it and reads it again.
    ItemPointer Saved(DefaultFolder which, const PropertyTexts& properties) const
    {
        const ItemPointer item = m_store.GetDefaultFolder(which).AddItem();
        for (const auto& [name, text] : properties)
            EXPECT_TRUE(item->Set(name, text)) << qPrintable(name);
        item->Save();
        return Reread(*item);
    }

    const QTemporaryDir m_root;
    int m_arrived = 0;
    const MailStore m_store{m_root.path()};
};

}
