/*
 * Shows the inbox folders as a tree and files the selected message through a registered component.
 * SaveSelected checks the selection, and FileMessage passes the message's path to whichever filing
 * class applies. Failures come back as exceptions and end in a message, so the window stays open
 * for another try.
 */
#include "outlook/olInbox.h"

#include "outlook/MessageNumbers.h"
#include "platform/components/Registry.h"
#include "platform/widgets/Layouts.h"

#include <QFile>

namespace vm::outlook {
namespace {

/// Hands the message to the outside filing class or, where there is none, to our own.
void FileMessage(const StoreItem& message)
{
    const QByteArray path = QFile::encodeName(message.Path());
    // Our own class is used just when it is registered and the outside one is not. With neither
    // registered, the outside one is still attempted.
    if (!IsRegistered(_vmOutlook::ProgID) && IsRegistered(_vmOffice::ProgID)) {
        CreateObject<_vmOffice>()->SaveMessage(path);
        return;
    }
    const auto filer = CreateObject<_vmOutlook>();
    // A null result means success; otherwise it is the text of the failure.
    if (const char* failure = filer->SaveItem(path))
        throw ComponentError(failure);
}

}

olInbox::olInbox()
    : Window({.name = "olInbox",
              .caption = "Outlook Inbox",
              .icon = "mail-folder-inbox",
              .place = {.key = "olInbox", .saves = false},
              .size = Twips{6225, 3585}}),
      m_tree(Named(new FolderTree, "TreeView1", "Inbox"))
{
    QPushButton* save = Command({"SaveDetails", "Save", "&Save"}, [this] { SaveSelected(); });
    QPushButton* close = CloseCommand("Cancelf");
    save->setToolTip("Click this button to save the current line item details.");
    close->setToolTip("Click this button to exit without saving.");
    m_tree->setMinimumSize(520, 300);
    Lay(Column{Grow(m_tree), Commands{save, close}});
    m_tree->LoadOutlookFolderTree(FolderTree::Scope::InboxOnly);
}

void olInbox::SaveSelected()
{
    const FolderTree::Node* node = m_tree->SelectedNode();
    try {
        // The null test must come first, because the next test dereferences the node.
        if (!node)
            ShowMessage(Msg::CannotFileMessage, "\n\nNo message is selected.");
        else if (!FolderTree::IsItem(*node))
            ShowMessage(Msg::SelectMessageToFile);
        else
            FileMessage(*m_tree->ItemOf(*node));
    } catch (const std::runtime_error& error) {
        ShowMessage(Msg::CannotFileMessage, "\n\n" + QString::fromUtf8(error.what()));
    }
}

}
