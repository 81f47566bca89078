#include "platform/mailstore/Files.h"
#include "platform/mailstore/Formats.h"
#include "platform/mailstore/Mime.h"
#include "platform/system/Clock.h"
#include "platform/values/Numbers.h"

#include <QUrl>

namespace vm::inline mailstore {

namespace {

/// In a Maildir, a file's name ends in this and its flags, in alphabetical order.
constexpr QLatin1String FlagMark(":2,");
constexpr QChar SeenFlag = u'S';
constexpr qint64 UsualHeaderSize = 16'384;

bool IsInMaildir(const QString& path)
{
    const QString folder = QFileInfo(path).dir().dirName();
    return folder == "new" || folder == "cur";
}

QString FlagsOf(const QString& path)
{
    return QFileInfo(path).fileName().section(FlagMark, 1);
}

MimeMessage ParseOrFail(const QByteArray& bytes, const QString& path)
{
    if (const auto message = MimeMessage::Parse(bytes))
        return *message;
    throw MailError(path + " is not a mail message.");
}

MimeMessage ReadHeaders(const QString& path)
{
    const QByteArray start = ReadFile(path, UsualHeaderSize);
    return ParseOrFail(start.contains("\n\n") || start.contains("\n\r\n") ? start : ReadFile(path), path);
}

/// A mail message or a post. Whether it has been read is in its file's name, so marking it leaves the file as it is.
class MailItem final : public StoreItem {
public:
    enum class State { HeadersOnly, Whole, Changed };

    MailItem(ItemType type, const ItemAddress& file, MimeMessage message, State state)
        : StoreItem(type, file, &Places::header), m_message(std::move(message)), m_state(state),
          m_unread(IsInMaildir(file.path) && !FlagsOf(file.path).contains(SeenFlag))
    {
    }

    std::vector<Attachment> Attachments() const override { return Whole().Attachments(); }
    QByteArray Content() const override { return m_state == State::Changed ? m_message.Bytes() : ReadFile(Path()); }

private:
    QString Load(const Place& place, PropertyKind kind) const override;
    void Store(const Place& place, PropertyKind kind, const QString& value) override;
    QString Read(const Property& property) const override;
    bool Write(const Property& property, const QString& value) override;
    void WriteFile() override;
    QString FileToDisplay() const override { return CopyToDisplay(".eml"); }

    const MimeMessage& Whole() const;
    MimeMessage& Changing();
    QString Derived(const QString& name) const;

    mutable MimeMessage m_message;
    mutable State m_state;
    bool m_unread;
};

const MimeMessage& MailItem::Whole() const
{
    if (m_state == State::HeadersOnly) {
        m_message = ParseOrFail(ReadFile(Path()), Path());
        m_state = State::Whole;
    }
    return m_message;
}

MimeMessage& MailItem::Changing()
{
    Whole();
    m_state = State::Changed;
    return m_message;
}

QString MailItem::Load(const Place& place, PropertyKind kind) const
{
    if (kind == PropertyKind::Date)
        return IsoText(m_message.Time(place.field));
    if (kind == PropertyKind::People)
        return PeopleText(m_message.People(place.field));
    const QString text = m_message.Header(place.field);
    if (kind == PropertyKind::Boolean)
        return BooleanText(IsTrue(text));
    return place.field.startsWith(OwnPrefix) ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
}

void MailItem::Store(const Place& place, PropertyKind kind, const QString& value)
{
    if (kind == PropertyKind::Date) {
        const auto moment = FromIsoText(value);
        Changing().SetTime(place.field, moment ? InstantOf(*moment) : QDateTime());
    } else if (kind == PropertyKind::People) {
        Changing().SetPeople(place.field, ParsePeople(value));
    } else if (place.field.startsWith(OwnPrefix)) {
        // A header is one line; our own keep their line breaks in percent form.
        Changing().SetHeader(place.field, QString(value).replace('%', "%25").remove('\r').replace('\n', "%0A"));
    } else {
        Changing().SetHeader(place.field, value);
    }
}

QString MailItem::Read(const Property& property) const
{
    const QString& name = property.name;
    if (name == "Body")
        return Whole().Body();
    if (name == "UnRead")
        return BooleanText(m_unread);
    if (name == "HasAttachment")
        return BooleanText(!Attachments().empty());
    if (name == "SenderName") {
        const Person sender = m_message.People("From").value(0);
        return sender.name.isEmpty() ? sender.address : sender.name;
    }
    const QString stored = Stored(property);
    return stored.isEmpty() ? Derived(name) : stored;
}

QString MailItem::Derived(const QString& name) const
{
    if (name == "ReceivedTime") {
        const QDateTime received = m_message.Time("Received");
        return received.isValid() ? IsoText(received) : Value("SentOn");
    }
    if (name == "ConversationTopic") {
        static const QRegularExpression replyMarks(R"((?i)^((re|fwd?):\s*)+)");
        return Value("Subject").remove(replyMarks);
    }
    if (name == "ReadReceiptRequested")
        return BooleanText(!m_message.Header("Disposition-Notification-To").isEmpty());
    if (name == "FlagStatus" && FlagsOf(Path()).contains('F'))
        return "2";
    return {};
}

bool MailItem::Write(const Property& property, const QString& value)
{
    if (property.name == "Body")
        Changing().SetBody(value);
    else if (property.name == "UnRead")
        m_unread = value == "True";
    else
        return StoreItem::Write(property, value);
    return true;
}

void MailItem::WriteFile()
{
    const QFileInfo file(Path());
    const QString maildir = QFileInfo(file.path()).path();
    if (m_state == State::Changed) {
        WriteAtomically(Path(), m_message.Bytes(), IsInMaildir(Path()) ? maildir + "/tmp" : file.path());
        m_state = State::Whole;
    }
    QString flags = FlagsOf(Path());
    if (!IsInMaildir(Path()) || m_unread != flags.contains(SeenFlag))
        return;
    flags = m_unread ? flags.remove(SeenFlag) : flags + SeenFlag;
    std::ranges::sort(flags);
    const QString marked = maildir + "/cur/" + file.fileName().section(':', 0, 0) + FlagMark + flags;
    RenameFile(Path(), marked);
    MoveTo(marked);
}

}

ItemPointer ReadMessage(const ItemAddress& file, ItemType type)
{
    return std::make_shared<MailItem>(type, file, ReadHeaders(file.path), MailItem::State::HeadersOnly);
}

ItemPointer NewMessage(const ItemAddress& file, const QString& uid, ItemType type)
{
    MimeMessage message;
    message.SetHeader("Message-Id", '<' + uid + "@velmora.invalid>");
    message.SetTime("Date", NowInstant());
    const ItemAddress seen{file.entryId, file.path + FlagMark + SeenFlag};
    return std::make_shared<MailItem>(type, seen, message, MailItem::State::Changed);
}

}
