/*
 * Fills the tree in two stages: loading opens the mail session and adds the folders, and a folder
 * that shows a forced child indicator has its items read when it is first expanded. Nodes carry
 * only IDs in their data roles, and folders and items are looked up in the store again at each
 * use, so a node may outlive the thing it names. Failures while loading are shown to the user,
 * while those of clicks are dropped.
 */
#include "outlook/FolderTree.h"

#include "foundation/data/Messages.h"
#include "outlook/MessageNumbers.h"
#include "platform/mailstore/Texts.h"
#include "platform/widgets/Look.h"

namespace vm::outlook {
namespace {

using Node = FolderTree::Node;

/// A folder's or item's EntryID; and, on item nodes only, the StoreID.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

struct Listing {
    const char* sortProperty;
    bool descending;
    const char* icon;
};

/// In the order of `ItemType`.
constexpr Listing Listings[]{
    {"ReceivedTime", true, "mail-read"},      {"Start", true, "view-calendar-day"},
    {"FileAs", false, "user-identity"},       {"DueDate", true, "view-task"},
    {"Start", true, "view-calendar-journal"}, {"CreationTime", true, "note"},
    {"ReceivedTime", true, "mail-message"},
};

QString KeyOf(const Node& node)
{
    return node.data(0, KeyRole).toString();
}

QString StoreIdOf(const Node& node)
{
    return node.data(0, TagRole).toString();
}

Node* MakeNode(const QString& key, const QString& text, const QIcon& icon)
{
    auto* node = new Node({text});
    node->setData(0, KeyRole, key);
    node->setIcon(0, icon);
    return node;
}

bool Reporting(MessageNumber failure, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const MailError& error) {
        ShowMessage(failure, "\n" + error.Text());
        return false;
    }
}

void Quietly(const std::function<void()>& work)
{
    try {
        work();
    } catch (const MailError&) {
        // A click on something that is gone, or that nothing can show, does nothing.
    }
}

// Two steps with a message for each, the second tried only if the first gave a root folder. An
// empty result means that the user has already been told.
std::optional<MailStore> OpenOutlookSession()
{
    QString root;
    std::optional<MailStore> store;
    if (Reporting(Msg::CannotStartOutlook, [&] { root = MailStore::RootFolder(); }))
        Reporting(Msg::CannotOpenMailStore, [&] { store.emplace(root); });
    return store;
}

Node& AddFolder(Node& parent, const Folder& folder)
{
    Node* node = MakeNode(folder.EntryID(), folder.Name(), Icon("folder"));
    // The parent owns the node before the descent starts, so a throw from a deeper folder leaks
    // nothing.
    parent.addChild(node);
    for (const Folder& child : folder.Folders())
        AddFolder(*node, child);
    return *node;
}

}

FolderTree::FolderTree()
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    // A double-click opens the folder or item itself; expanding as well would also start reading
    // the folder's items.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](const Node* node) { Display(*node); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](Node* node) {
        if (node->childIndicatorPolicy() != Node::ShowIndicator)
            return;
        // Dropped before the read, so that the items are added once only. A folder that turns out
        // to be empty loses its arrow.
        node->setChildIndicatorPolicy(Node::DontShowIndicatorWhenChildless);
        Reporting(Msg::CannotLoadFolders, [&] { AddOutlookFolderItems(*node); });
    });
}

void FolderTree::LoadOutlookFolderTree(Scope scope)
{
    m_store = OpenOutlookSession();
    SetStatusMessage(Msg::LoadingFolders);
    const bool loaded = Reporting(Msg::CannotLoadFolders, [&] {
        // Read before any node is made: if this throws, as it does when no session was opened, the
        // tree stays empty.
        const std::vector<Folder> stores = Store().Folders();
        Node* root = MakeNode("root", "Outlook: " + MailStore::CurrentUser(), Icon("mail-folder-inbox"));
        addTopLevelItem(root);
        for (const Folder& store : stores)
            AddStore(*root, store, scope);
        root->setExpanded(true);
    });
    if (loaded)
        SetStatusMessage(Msg::FoldersLoaded);
    else
        ClearStatusMessage();
}

void FolderTree::AddStore(Node& root, const Folder& store, Scope scope)
{
    Node* storeNode = MakeNode(store.StoreID(), store.Name(), Icon("drive-harddisk"));
    root.addChild(storeNode);
    // The default inbox lends only its name, so with `InboxOnly` the folder of that name is taken
    // from each store that has one.
    const QString inbox = Store().GetDefaultFolder(DefaultFolder::Inbox).Name();
    for (const Folder& folder : store.Folders()) {
        if (scope == Scope::InboxOnly && folder.Name() != inbox)
            continue;
        // The indicator marks a folder whose items are yet to be read.
        Node& node = AddFolder(*storeNode, folder);
        // Must come before the expansion below, which fires `itemExpanded` at once: the handler
        // reads the items only while this policy is set.
        node.setChildIndicatorPolicy(Node::ShowIndicator);
        node.setExpanded(scope == Scope::InboxOnly);
    }
    storeNode->setExpanded(true);
}

void FolderTree::AddOutlookFolderItems(Node& node)
{
    const BusyPointer busy;
    const Folder folder = FolderOf(node);
    const ItemType type = folder.DefaultItemType();
    // The type's number is the index, so a new `ItemType` needs its entry at the same place in
    // `Listings`, or this reads past the end.
    const Listing& listing = Listings[static_cast<size_t>(type)];
    const bool byFileAs = folder.Name() == Store().GetDefaultFolder(DefaultFolder::Contacts).Name();
    const QIcon usual = Icon(listing.icon);
    const QIcon unread = type == ItemType::Mail ? Icon("mail-unread") : usual;

    Items items = folder.ReadItems();
    items.Sort(listing.sortProperty, listing.descending);
    QList<Node*> children;
    for (int index = 0; index < items.Count(); ++index) {
        // Fetched outside the `try`, since the handler below needs it to name an item that does
        // not open.
        const QString key = items.EntryID(index);
        try {
            const ItemPointer item = items.Open(index);
            const QString text = OneLine(item->Get(byFileAs ? "FileAs" : "Subject"));
            children += MakeNode(key, text, item->UnRead() ? unread : usual);
        } catch (const MailError&) {
            // An unreadable item still gets a node, named after its file: "a/b/phone.vcf#1" gives
            // "phone.vcf#1" and then "phone.vcf".
            children += MakeNode(key, key.section('/', -1).section('#', 0, 0), Icon("dialog-warning"));
        }
        // The store's ID is what makes this an item node: `IsItem` tests for nothing else.
        children.back()->setData(0, TagRole, folder.StoreID());
    }
    node.addChildren(children);
}

const MailStore& FolderTree::Store() const
{
    // A `MailError`, so that callers treat a store that never opened like any other mail failure.
    if (!m_store)
        throw MailError("The mail folders are not open.");
    return *m_store;
}

bool FolderTree::IsItem(const Node& node)
{
    return !StoreIdOf(node).isEmpty();
}

Folder FolderTree::FolderOf(const Node& node) const
{
    return Store().GetFolderFromID(KeyOf(node));
}

ItemPointer FolderTree::ItemOf(const Node& node) const
{
    return Store().GetItemFromID(KeyOf(node), StoreIdOf(node));
}

ItemType FolderTree::FolderTypeOf(const Node& node) const
{
    // Stands when the lookup below throws, as for a node that is no folder.
    ItemType type = ItemType::Post;
    Quietly([&] { type = FolderOf(node).DefaultItemType(); });
    return type;
}

void FolderTree::MarkRead(const Node& node) const
{
    Quietly([&] {
        // A folder node yields a null item and is passed over. An item already read is not saved
        // again.
        if (const ItemPointer item = IsItem(node) ? ItemOf(node) : nullptr; item && item->UnRead()) {
            item->Set("UnRead", "False");
            item->Save();
        }
    });
}

void FolderTree::Display(const Node& node) const
{
    // Swallows its own failure, so an item that cannot be marked is still displayed.
    MarkRead(node);
    Quietly([&] { IsItem(node) ? ItemOf(node)->Display() : FolderOf(node).Display(); });
}

}
