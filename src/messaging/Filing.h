#pragma once

#include "platform/values/Moment.h"

#include <QStringList>

// Filing an inbox message under an account: an activity, and optionally the attachment files as the account's
// attachments. The filing is whole or absent: the message leaves the inbox in the same write.
namespace vm::messaging {

struct Filing {
    qint64 messageNumber = 0;
    /// An existing account.
    QString customerName;
    QString contactName;
    QString subject;
    Moment received;
    QString sentVia;
    /// Rich text.
    QString body;
    /// Names in the Temp folder; copied only when `copyAttachments`.
    QStringList attachments;
    bool copyAttachments = false;
};

/// The key of Activity Log Options under "Send" for a message that came this way.
QString ChannelOfSentVia(const QString& sentVia);

/// True when the message is filed and gone from the inbox. Otherwise nothing is kept, the message stays, and the
/// user has been told why.
bool FileMessage(const Filing& filing);

}
