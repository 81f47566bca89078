/*
 * Shows the inbox list and lets the user open or delete the selected message. Activation, the
 * check box and a successful delete all end in Reload, which fetches the lines afresh; the window
 * keeps no messages besides the lines on show. Opening and deleting get the message's number back
 * out of the selected line through MessageNumberOf.
 */
#include "messaging/Inbox.h"

#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "foundation/windows/Workspace.h"
#include "messaging/Message.h"
#include "messaging/MessageNumbers.h"

#include <QCheckBox>

namespace vm::messaging {

Inbox::Inbox()
    : Window({.name = "Inbox",
              .caption = "Inbox",
              .icon = "mail-folder-inbox",
              .place = {.key = "Inbox"},
              .size = Twips{7260, 3885}}),
      m_list(Named(new MessageList, "List1", "List")),
      m_showAll(Named(new QCheckBox("Show All Messages for All Users"), "ShowAll", "ShowAll"))
{
    QPushButton* remove = Command({"ListCommand_0", "Delete", "&Delete", "edit-delete"}, [this] { DeleteSelected(); });
    QPushButton* open = Command({"OpenMessage", "Open", "&Open", "mail-message"}, [this] { OpenSelected(); });
    Lay(Column{Grow(m_list), Commands{m_showAll, Stretch(), open, remove, CloseCommand("ListCommand_1")}});
    // A hidden box stays unchecked, so for anyone else Reload asks for their own messages only.
    m_showAll->setVisible(Global.IsAdministrator);
    On(m_showAll, &QCheckBox::clicked, [this] { Reload(); });
    OnPress(m_list, &QTreeWidget::itemActivated, [this] { OpenSelected(); });
}

void Inbox::Activated()
{
    Reload();
}

void Inbox::Reload()
{
    // When the mailbox cannot be read, the lines already shown stay.
    if (const auto list = LoadInboxList(m_showAll->isChecked()))
        m_list->Show(*list);
}

void Inbox::OpenSelected()
{
    const qint64 number = MessageNumberOf(m_list->SelectedLine());
    if (number == 0)
        return;
    ShowSingle<Message>().ShowMessageDetails(number);
}

void Inbox::DeleteSelected()
{
    const QString line = m_list->SelectedLine();
    if (line.isEmpty()) {
        ShowMessage(Msg::NoMessageSelected);
        return;
    }
    const qint64 number = MessageNumberOf(line);
    if (number == 0 || !Confirm(Msg::ConfirmDeleteMessage, QString::number(number)))
        return;
    // True also for a message that was already gone, so its stale line disappears too.
    if (DeleteMessage(Mailbox::Inbox, number))
        Reload();
}

}
