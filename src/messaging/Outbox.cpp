/*
 * Lists queued messages and withdraws the selected one after a confirmation. The message number
 * comes from the text of the selected line, and the list is loaded anew after each successful
 * deletion.
 */
#include "messaging/Outbox.h"

#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"

namespace vm::messaging {

Outbox::Outbox(FormArgs args)
    : Window({.name = "Outbox", .caption = "Outbox", .icon = "mail-folder-outbox", .size = Twips{7140, 3540}}),
      m_args(args), m_list(Named(new MessageList, "List1", "List"))
{
    QPushButton* remove = Command({"ListCommand_0", "Delete", "&Withdraw", "edit-delete"}, [this] {
        if (DeleteSelectedMessage())
            Reload();
    });
    Lay(Column{Grow(m_list), Commands{remove, CloseCommand("ListCommand_1")}});
    Reload();
}

void Outbox::Reload()
{
    // When the list cannot be loaded, the rows already shown stay.
    if (const auto list = LoadOutboxList(m_args.allUsers))
        m_list->Show(*list);
}

bool Outbox::DeleteSelectedMessage()
{
    const QString line = m_list->SelectedLine();
    if (line.isEmpty()) {
        ShowMessage(Msg::NoMessageSelected);
        return false;
    }
    const qint64 number = MessageNumberOf(line);
    // A line that yields number 0 ends here without a question, so no deletion is tried for it.
    if (number == 0 || !Confirm(Msg::ConfirmDeleteMessage, QString::number(number)))
        return false;
    return DeleteMessage(Mailbox::Outbox, number);
}

}
