#pragma once

#include "messaging/Posting.h"

// Who receives a local e-mail, and the activity that records a send.
namespace vm::messaging {

/// The first user, in the order of their ids, whose full name is the contact's, ignoring letter case only.
std::optional<QString> ResolveLocalRecipient(const QString& contactName);

struct SentItem {
    Channel channel = Channel::Printer;
    QString customerName;
    QString contactName;
    QString campaign;
    /// The subject box; when empty, the caption "PrintLetter" stands in.
    QString subject;
    /// The form letter's description, the custom letter's caption, or empty.
    QString letterName;
    /// The letter as it went out.
    QString body;
};

/// Writes the send's activity when Activity Log Options asks for one and the account exists, at the next free second.
/// A failure is reported; the send stands.
void LogSendActivity(const SentItem& item);

}
