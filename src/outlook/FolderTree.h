#pragma once

#include "platform/mailstore/MailStore.h"

#include <QTreeWidget>

namespace vm::outlook {

/// The mail store, with its stores, folders and items as a tree. A folder's items are read when it is first opened.
/// A double-click opens a folder or an item on the desktop.
class FolderTree : public QTreeWidget {
public:
    using Node = QTreeWidgetItem;
    enum class Scope { AllFolders, InboxOnly };

    FolderTree();

    /// Opens the mail store and fills the tree. Reports failures itself.
    void LoadOutlookFolderTree(Scope scope);

    Node* SelectedNode() const { return selectedItems().value(0); }
    static bool IsItem(const Node& node);
    /// These throw `MailError` when the node stands for no such thing, or that is gone.
    Folder FolderOf(const Node& node) const;
    ItemPointer ItemOf(const Node& node) const;
    /// The type of the node's folder; a post for any other node.
    ItemType FolderTypeOf(const Node& node) const;
    /// Marks the node's item, if it has one, as read.
    void MarkRead(const Node& node) const;

private:
    const MailStore& Store() const;
    void AddStore(Node& root, const Folder& store, Scope scope);
    void AddOutlookFolderItems(Node& node);
    void Display(const Node& node) const;

    std::optional<MailStore> m_store;
};

}
