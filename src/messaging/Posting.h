#pragma once

#include <QStringList>

// Writing messages into the post office: local delivery into a user's inbox, and the outbox queue for the outside
// gateway. Both copy the files first and then write the message with its attachment rows as one whole, so that
// neither the recipient nor the gateway ever sees a message without its files.
namespace vm::messaging {

/// How one send goes out. The numbers are those of the send window's channel code.
enum class Channel { LocalEmail = 0, InternetEmail = 1, Fax = 2, Printer = 3 };

/// The key of Activity Log Options under "Send": "Local Email", "Internet Email", "Fax", "Printer".
QString SendKeyValue(Channel channel);

struct OutgoingMessage {
    bool priority = false;
    QString reference;
    QString contactName;
    QString customerName;
    QString address;
    QString subject;
    /// Rich text.
    QString body;
    /// Full paths; a path at which there is no file is passed over, and its position left out of the numbering.
    QStringList attachments;
};

/// Puts the message into the inbox of `recipientId`. False when it was not delivered; the user has been told why.
bool DeliverLocalMessage(const OutgoingMessage& message, const QString& recipientId);
/// Queues the message for the gateway, with the type that the channel gives. False as above.
bool QueueOutboxMessage(Channel channel, const OutgoingMessage& message);

}
