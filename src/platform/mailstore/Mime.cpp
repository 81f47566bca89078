#include "platform/mailstore/Mime.h"

#include <gmime/gmime.h>

namespace vm::inline mailstore {

namespace {

template <typename T>
auto Owned(T* object)
{
    return std::unique_ptr<T, decltype(&g_object_unref)>(object, g_object_unref);
}

QByteArray Taken(char* text)
{
    const std::unique_ptr<char, decltype(&g_free)> owner(text, g_free);
    return text;
}

void StartGMime()
{
    [[maybe_unused]] static const bool started = [] {
        g_mime_init();
        const char* undeclared[]{"utf-8", "windows-1252", "iso-8859-1", nullptr};
        g_mime_parser_options_set_fallback_charsets(g_mime_parser_options_get_default(), undeclared);
        return true;
    }();
}

QByteArray Written(const std::function<void(GMimeStream*)>& write)
{
    const auto stream = Owned(g_mime_stream_mem_new());
    write(stream.get());
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return {reinterpret_cast<const char*>(bytes->data), bytes->len};
}

QByteArray BytesOf(GMimeMessage* message)
{
    return Written([&](GMimeStream* stream) { g_mime_object_write_to_stream(GMIME_OBJECT(message), nullptr, stream); });
}

QByteArray ContentOf(GMimeObject* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
    return content ? Written([&](GMimeStream* stream) { g_mime_data_wrapper_write_to_stream(content, stream); }) : "";
}

bool IsType(GMimeObject* part, const char* type, const char* subtype)
{
    return g_mime_content_type_is_type(g_mime_object_get_content_type(part), type, subtype);
}

QString FileNameOf(GMimeObject* part)
{
    const char* name = g_mime_object_get_content_disposition_parameter(part, "filename");
    return name ? name : g_mime_object_get_content_type_parameter(part, "name");
}

/// The leaves of a message, sorted by what they are to a reader.
struct Leaves {
    std::vector<GMimeObject*> plain;
    std::vector<GMimeObject*> html;
    std::vector<GMimeObject*> attached;

    explicit Leaves(GMimeMessage* message) { Add(g_mime_message_get_mime_part(message)); }

    void Add(GMimeObject* part)
    {
        if (GMIME_IS_MULTIPART(part)) {
            for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(part)); ++i)
                Add(g_mime_multipart_get_part(GMIME_MULTIPART(part), i));
        } else if (part) {
            const bool shown =
                GMIME_IS_TEXT_PART(part) && !g_mime_part_is_attachment(GMIME_PART(part)) && FileNameOf(part).isEmpty();
            if (shown && IsType(part, "text", "plain"))
                plain.push_back(part);
            else if (shown && IsType(part, "text", "html"))
                html.push_back(part);
            else
                attached.push_back(part);
        }
    }
};

Attachment AttachmentOf(GMimeObject* part)
{
    const QString name = FileNameOf(part);
    if (!GMIME_IS_MESSAGE_PART(part))
        return {name.isEmpty() ? "Attachment" : name, ContentOf(part)};
    GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
    return {name.isEmpty() ? "Message.eml" : name, message ? BytesOf(message) : QByteArray()};
}

void AddPeople(InternetAddressList* list, QList<Person>& people)
{
    for (int i = 0; i < internet_address_list_length(list); ++i) {
        InternetAddress* entry = internet_address_list_get_address(list, i);
        const QString name = internet_address_get_name(entry);
        if (INTERNET_ADDRESS_IS_MAILBOX(entry)) {
            people.append({name, internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(entry))});
        } else if (auto* members = internet_address_group_get_members(INTERNET_ADDRESS_GROUP(entry));
                   internet_address_list_length(members) > 0) {
            AddPeople(members, people);
        } else {
            people.append({name});
        }
    }
}

}

MimeMessage::MimeMessage(GMimeMessage* message) : m_message(message, g_object_unref) {}

MimeMessage::MimeMessage() : MimeMessage((StartGMime(), g_mime_message_new(true)))
{
    SetBody({});
}

std::optional<MimeMessage> MimeMessage::Parse(const QByteArray& bytes)
{
    StartGMime();
    const auto stream = Owned(g_mime_stream_mem_new_with_buffer(bytes.constData(), bytes.size()));
    const auto parser = Owned(g_mime_parser_new_with_stream(stream.get()));
    GMimeMessage* parsed = g_mime_parser_construct_message(parser.get(), nullptr);
    if (!parsed)
        return {};
    const MimeMessage message(parsed);
    const bool hasHeaders = g_mime_header_list_get_count(g_mime_object_get_header_list(GMIME_OBJECT(parsed))) > 0;
    return hasHeaders ? std::optional(message) : std::nullopt;
}

QByteArray MimeMessage::Bytes() const
{
    return BytesOf(m_message.get());
}

QString MimeMessage::Header(const QString& name) const
{
    return g_mime_object_get_header(GMIME_OBJECT(m_message.get()), name.toLatin1());
}

void MimeMessage::SetHeader(const QString& name, const QString& text)
{
    static const QRegularExpression lineBreaks("[\r\n]+");
    GMimeObject* message = GMIME_OBJECT(m_message.get());
    if (text.isEmpty())
        g_mime_object_remove_header(message, name.toLatin1());
    else
        g_mime_object_set_header(message, name.toLatin1(), QString(text).replace(lineBreaks, " ").toUtf8(), "utf-8");
}

QDateTime MimeMessage::Time(const QString& name) const
{
    const std::unique_ptr<GDateTime, decltype(&g_date_time_unref)> time(
        g_mime_utils_header_decode_date(Header(name).section(';', -1).toUtf8()), g_date_time_unref);
    return time ? QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(time.get())) : QDateTime();
}

void MimeMessage::SetTime(const QString& name, const QDateTime& time)
{
    SetHeader(name, time.toString(Qt::RFC2822Date));
}

QList<Person> MimeMessage::People(const QString& name) const
{
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(m_message.get()));
    QList<Person> people;
    if (GMimeHeader* header = g_mime_header_list_get_header(headers, name.toLatin1())) {
        if (const auto list = Owned(internet_address_list_parse(nullptr, g_mime_header_get_raw_value(header))))
            AddPeople(list.get(), people);
    }
    return people;
}

void MimeMessage::SetPeople(const QString& name, const QList<Person>& people)
{
    // Somebody without an address is written as a group without members, the one form that the format has for that.
    const auto list = Owned(internet_address_list_new());
    for (const Person& person : people) {
        const auto entry = Owned(person.address.isEmpty()
                                     ? internet_address_group_new(person.name.toUtf8())
                                     : internet_address_mailbox_new(person.name.toUtf8(), person.address.toUtf8()));
        internet_address_list_add(list.get(), entry.get());
    }
    SetHeader(name, Taken(internet_address_list_to_string(list.get(), nullptr, false)));
}

QString MimeMessage::Body() const
{
    const Leaves leaves(m_message.get());
    QStringList texts;
    for (GMimeObject* part : leaves.plain.empty() ? leaves.html : leaves.plain) {
        const char* charset = g_mime_object_get_content_type_parameter(part, "charset");
        const QString text = DecodeText(ContentOf(part), charset ? g_mime_charset_iconv_name(charset) : "");
        texts.append(leaves.plain.empty() ? PlainTextOfHtml(text) : text);
    }
    // A message ends in a line break, whether or not its text did.
    const QString body = texts.join('\n').replace("\r\n", "\n");
    return body.endsWith('\n') ? body.chopped(1) : body;
}

void MimeMessage::SetBody(const QString& text)
{
    const QByteArray bytes = text.toUtf8().replace("\r\n", "\n");
    const auto stream = Owned(g_mime_stream_mem_new_with_buffer(bytes.constData(), bytes.size()));
    const auto content = Owned(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    const auto body = Owned(GMIME_OBJECT(g_mime_text_part_new_with_subtype("plain")));
    g_mime_object_set_content_type_parameter(body.get(), "charset", "utf-8");
    g_mime_part_set_content(GMIME_PART(body.get()), content.get());
    g_mime_part_set_content_encoding(GMIME_PART(body.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);

    const Leaves leaves(m_message.get());
    if (leaves.attached.empty()) {
        g_mime_message_set_mime_part(m_message.get(), body.get());
        return;
    }
    const auto whole = Owned(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(whole.get(), body.get());
    for (GMimeObject* part : leaves.attached)
        g_mime_multipart_add(whole.get(), part);
    g_mime_message_set_mime_part(m_message.get(), GMIME_OBJECT(whole.get()));
}

std::vector<Attachment> MimeMessage::Attachments() const
{
    const Leaves leaves(m_message.get());
    std::vector<Attachment> attachments;
    std::ranges::transform(leaves.attached, std::back_inserter(attachments), AttachmentOf);
    return attachments;
}

}
