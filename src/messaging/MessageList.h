#pragma once

#include "messaging/Mailbox.h"

#include <QTreeWidget>

namespace vm::messaging {

/// A mailbox list: its titles head the columns, and each row is one list line.
class MessageList : public QTreeWidget {
public:
    MessageList();

    void Show(const MailboxList& list);
    /// The line of the selected row; empty when none is selected.
    QString SelectedLine() const;
};

}
