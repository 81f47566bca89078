#pragma once

#include "platform/mailstore/StoreItem.h"
#include "platform/mailstore/Texts.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own name for its message.
struct _GMimeMessage;
// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own name for a part.
struct _GMimeObject;

namespace vm::inline mailstore {

/// An internet message: what mail items need of GMime, in this program's types.
class MimeMessage {
public:
    MimeMessage();
    /// Nothing when the bytes are no message.
    static std::optional<MimeMessage> Parse(const QByteArray& bytes);
    QByteArray Bytes() const;

    /// The first header of that name, decoded.
    QString Header(const QString& name) const;
    /// Writes one line; the empty text removes the header.
    void SetHeader(const QString& name, const QString& text);
    /// The time at the end of a header, which suits Date and Received alike.
    QDateTime Time(const QString& name) const;
    void SetTime(const QString& name, const QDateTime& time);
    QList<Person> People(const QString& name) const;
    void SetPeople(const QString& name, const QList<Person>& people);

    /// The plain text; of a message that has only HTML, the text of that.
    QString Body() const;
    /// Replaces the text in all its forms and keeps the attachments.
    void SetBody(const QString& text);
    /// From every level of the message. An attached message is one attachment.
    std::vector<Attachment> Attachments() const;

private:
    MimeMessage(_GMimeMessage* message, QByteArray source);

    std::shared_ptr<_GMimeMessage> m_message;
    /// The bytes that it was read from; empty for a new message.
    QByteArray m_source;
    /// Each attached message's part, with its bytes as the source holds them.
    std::shared_ptr<const QHash<_GMimeObject*, QByteArray>> m_attachedMessages;
};

}
