#include "platform/mailstore/Mime.h"

#include <QMimeDatabase>
#include <QUrl>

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

/// One encoded word's bytes, still in its character set.
QByteArray DecodedWord(const QByteArray& encoding, const QByteArray& text)
{
    if (encoding.toUpper() == "B")
        return QByteArray::fromBase64(text);
    return QByteArray::fromPercentEncoding(QByteArray(text).replace('_', ' '), '=');
}

/// A header's raw text with each run of encoded words made one word in UTF-8. The library decodes a run of several
/// words of one character set as a single stream, so that a word padded on its own ends the text there; a run made
/// whole decodes as its sender meant, a character split across two words included.
QByteArray WholeWords(const QByteArray& raw)
{
    static const QRegularExpression word(R"(=\?([^?\s*]+)(?:\*[^?\s]*)?\?([BbQq])\?([^?\s]*)\?=)");
    static const QRegularExpression between(R"(^[ \t\r\n]*$)");
    const QString text = QString::fromLatin1(raw);
    QByteArray whole;
    qsizetype done = 0;
    qsizetype runEnd = -1;
    QByteArray charset;
    QByteArray pending;
    QString run;
    const auto flush = [&] {
        run += DecodeText(pending, charset);
        pending.clear();
    };
    const auto finish = [&] {
        if (runEnd < 0)
            return;
        flush();
        whole += "=?UTF-8?B?" + run.toUtf8().toBase64() + "?=";
        run.clear();
        done = runEnd;
        runEnd = -1;
    };
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (runEnd >= 0 && !between.match(text.mid(runEnd, match.capturedStart() - runEnd)).hasMatch())
            finish();
        if (runEnd < 0)
            whole += raw.mid(done, match.capturedStart() - done);
        const QByteArray wordCharset = match.captured(1).toLatin1().toLower();
        if (runEnd >= 0 && wordCharset != charset)
            flush();
        charset = wordCharset;
        pending += DecodedWord(match.captured(2).toLatin1(), match.captured(3).toLatin1());
        runEnd = match.capturedEnd();
    }
    finish();
    return whole + raw.mid(done);
}

QByteArray Written(const std::function<void(GMimeStream*)>& write)
{
    const auto stream = Owned(g_mime_stream_mem_new());
    write(stream.get());
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return {reinterpret_cast<const char*>(bytes->data), bytes->len};
}

/// `crlf` writes the lines as CRLF; otherwise the library writes them as LF, and makes every CRLF within a part so.
QByteArray BytesOf(GMimeMessage* message, bool crlf = false)
{
    const std::unique_ptr<GMimeFormatOptions, decltype(&g_mime_format_options_free)> options(
        g_mime_format_options_new(), g_mime_format_options_free);
    g_mime_format_options_set_newline_format(options.get(),
                                             crlf ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
    return Written(
        [&](GMimeStream* stream) { g_mime_object_write_to_stream(GMIME_OBJECT(message), options.get(), stream); });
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

/// The raw text of a header, its encoded words made whole; empty when there is none.
QByteArray RawHeader(GMimeObject* object, const char* name)
{
    GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
    const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    return raw ? WholeWords(Taken(g_mime_utils_header_unfold(raw)).trimmed()) : QByteArray();
}

QString ParameterOf(GMimeObject* part, const char* header, const char* parameter)
{
    const QByteArray raw = RawHeader(part, header);
    if (raw.isEmpty())
        return {};
    if (qstricmp(header, "Content-Type") == 0) {
        const auto type = Owned(g_mime_content_type_parse(nullptr, raw));
        return type ? g_mime_content_type_get_parameter(type.get(), parameter) : nullptr;
    }
    const auto disposition = Owned(g_mime_content_disposition_parse(nullptr, raw));
    return disposition ? g_mime_content_disposition_get_parameter(disposition.get(), parameter) : nullptr;
}

/// The file name that a part is given, in its disposition or in its type.
QString GivenFileName(GMimeObject* part)
{
    for (const auto& [header, parameter] : {std::pair{"Content-Disposition", "filename"}, {"Content-Type", "name"}}) {
        if (const QString name = ParameterOf(part, header, parameter); !name.trimmed().isEmpty())
            return name;
    }
    return {};
}

/// The name that a part gives itself: its file name or else the last step of its location.
QString FileNameOf(GMimeObject* part)
{
    if (const QString name = GivenFileName(part); !name.isEmpty())
        return name;
    const QUrl location(QString::fromUtf8(RawHeader(part, "Content-Location")));
    return location.path().section('/', -1);
}

/// A part that names itself nowhere is called after what it holds.
QString UnnamedFileName(GMimeObject* part)
{
    const QString type =
        QString::fromLatin1(Taken(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(part))));
    const QString suffix = QMimeDatabase().mimeTypeForName(type.toLower()).preferredSuffix();
    return suffix.isEmpty() ? "Attachment" : "Attachment." + suffix;
}

/// The boundary that a text of a multipart's parts is cut by: the first "--X" line that is followed by a part's header
/// and whose "--X--" line closes the text. Empty when the text is no such thing.
QByteArray BoundaryWithin(const QByteArray& text)
{
    static const QRegularExpression delimiter(R"((?m)^--([^\s].*?)[ \t]*\r?\n[!-9;-~]+:)");
    const QString latin = QString::fromLatin1(text);
    for (const QRegularExpressionMatch& match : delimiter.globalMatch(latin)) {
        const QByteArray boundary = match.captured(1).toLatin1();
        if (text.contains("\n--" + boundary + "--"))
            return boundary;
    }
    return {};
}

/// Of several Content-Type headers, the library takes the last, and of a multipart type without its boundary it makes
/// a multipart without parts. Where the text that it then shows is in fact a multipart's parts, as another header
/// said, the parts are read as a mail program reads them. A text of a sound header block is shown as it is.
void ReadTextAsParts(GMimeObject* parent, int index, GMimeObject* part)
{
    int types = 0;
    QByteArray subtype = "mixed";
    GMimeHeaderList* headers = g_mime_object_get_header_list(part);
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        if (qstricmp(g_mime_header_get_name(header), "Content-Type") != 0)
            continue;
        ++types;
        if (const auto type = Owned(g_mime_content_type_parse(nullptr, g_mime_header_get_value(header)));
            type && g_mime_content_type_is_type(type.get(), "multipart", "*"))
            subtype = g_mime_content_type_get_media_subtype(type.get());
    }
    QByteArray text;
    if (GMIME_IS_MULTIPART(part) && g_mime_multipart_get_count(GMIME_MULTIPART(part)) == 0) {
        const char* prologue = g_mime_multipart_get_prologue(GMIME_MULTIPART(part));
        text = prologue ? prologue : "";
    } else if (types > 1 && GMIME_IS_PART(part) && IsType(part, "text", "*") &&
               !g_mime_part_is_attachment(GMIME_PART(part)) &&
               g_mime_part_get_content_encoding(GMIME_PART(part)) <= GMIME_CONTENT_ENCODING_BINARY) {
        text = ContentOf(part);
    }
    const QByteArray boundary = BoundaryWithin(text);
    if (boundary.isEmpty())
        return;
    const QByteArray whole = "Content-Type: multipart/" + subtype + "; boundary=\"" + boundary + "\"\n\n" + text;
    const auto stream = Owned(g_mime_stream_mem_new_with_buffer(whole.constData(), whole.size()));
    const auto parser = Owned(g_mime_parser_new_with_stream(stream.get()));
    const auto parts = Owned(g_mime_parser_construct_part(parser.get(), nullptr));
    if (!parts || !GMIME_IS_MULTIPART(parts.get()) || g_mime_multipart_get_count(GMIME_MULTIPART(parts.get())) == 0)
        return;
    if (GMIME_IS_MESSAGE(parent))
        g_mime_message_set_mime_part(GMIME_MESSAGE(parent), parts.get());
    else
        g_object_unref(g_mime_multipart_replace(GMIME_MULTIPART(parent), index, parts.get()));
}

void ReadTextsAsParts(GMimeObject* parent, int index, GMimeObject* part)
{
    if (GMIME_IS_MULTIPART(part) && g_mime_multipart_get_count(GMIME_MULTIPART(part)) > 0) {
        for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(part)); ++i)
            ReadTextsAsParts(part, i, g_mime_multipart_get_part(GMIME_MULTIPART(part), i));
    } else if (part) {
        ReadTextAsParts(parent, index, part);
    }
}

/// The leaves of a message, sorted by what they are to a reader.
struct Leaves {
    std::vector<GMimeObject*> plain;
    std::vector<GMimeObject*> html;
    std::vector<GMimeObject*> attached;
    /// The boundary after each leaf.
    QHash<GMimeObject*, QByteArray> boundaries;

    explicit Leaves(GMimeMessage* message) { Add(g_mime_message_get_mime_part(message)); }

    void Add(GMimeObject* part)
    {
        if (GMIME_IS_MULTIPART(part)) {
            for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(part)); ++i) {
                GMimeObject* child = g_mime_multipart_get_part(GMIME_MULTIPART(part), i);
                boundaries.insert(child, g_mime_multipart_get_boundary(GMIME_MULTIPART(part)));
                Add(child);
            }
        } else if (part) {
            const bool shown = GMIME_IS_TEXT_PART(part) && !g_mime_part_is_attachment(GMIME_PART(part)) &&
                               GivenFileName(part).isEmpty();
            if (shown && IsType(part, "text", "plain"))
                plain.push_back(part);
            else if (shown && IsType(part, "text", "html"))
                html.push_back(part);
            else
                attached.push_back(part);
        }
    }
};

/// The line break before a boundary belongs to the boundary. Where the text has CRLF lines and the boundary's line
/// ends in a bare LF, the library leaves the CR in the part before it; here it goes, so that every part is kept byte
/// for byte, when it is read and when the message is written again.
void TakeBoundariesCarriageReturns(GMimeMessage* message, const QByteArray& source)
{
    const Leaves leaves(message);
    for (const auto& list : {leaves.plain, leaves.html, leaves.attached}) {
        for (GMimeObject* part : list) {
            const QByteArray boundary = leaves.boundaries.value(part);
            if (!GMIME_IS_PART(part) || boundary.isEmpty() ||
                g_mime_part_get_content_encoding(GMIME_PART(part)) > GMIME_CONTENT_ENCODING_BINARY)
                continue;
            QByteArray content = ContentOf(part);
            if (!content.endsWith('\r') || !source.contains(content + "\n--" + boundary))
                continue;
            content.chop(1);
            const auto stream = Owned(g_mime_stream_mem_new_with_buffer(content.constData(), content.size()));
            const auto wrapper =
                Owned(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
            g_mime_part_set_content(GMIME_PART(part), wrapper.get());
        }
    }
}

/// Where the header block that holds `header` ends in `source`: just after its empty line. None when the header is not
/// found where the library says it began.
std::optional<qsizetype> EndOfHeaders(GMimeHeader* header, const QByteArray& source)
{
    const gint64 offset = g_mime_header_get_offset(header);
    const QByteArray name = g_mime_header_get_name(header);
    if (offset < 0 || offset + name.size() > source.size() ||
        qstrnicmp(source.constData() + offset, name.constData(), name.size()) != 0)
        return {};
    for (qsizetype line = source.indexOf('\n', offset); line >= 0; line = source.indexOf('\n', line + 1)) {
        if (source.mid(line + 1, 1) == "\n")
            return line + 2;
        if (source.mid(line + 1, 2) == "\r\n")
            return line + 3;
    }
    return {};
}

/// Where the line break before the delimiter line of `boundary` starts, from `from` on; the end of `source` for a part
/// that no boundary closes.
std::optional<qsizetype> StartOfDelimiter(const QByteArray& source, const QByteArray& boundary, qsizetype from)
{
    if (boundary.isEmpty())
        return source.size();
    const QByteArray delimiter = "\n--" + boundary;
    for (qsizetype at = source.indexOf(delimiter, from); at >= 0; at = source.indexOf(delimiter, at + 1)) {
        const qsizetype next = at + delimiter.size();
        const char after = next < source.size() ? source[next] : '\n';
        if (after == '-' || after == ' ' || after == '\t' || after == '\r' || after == '\n')
            return at > 0 && source[at - 1] == '\r' ? at - 1 : at;
    }
    return {};
}

/// The bytes of a part as they stand in `source`, between its header block and the line break before the next
/// delimiter. None when the part is not found there, as for one that was read from a text of its own.
std::optional<QByteArray> BytesAsTheyCame(GMimeObject* part, const QByteArray& boundary, const QByteArray& source)
{
    GMimeHeaderList* headers = g_mime_object_get_header_list(part);
    const int count = g_mime_header_list_get_count(headers);
    if (count == 0)
        return {};
    const auto start = EndOfHeaders(g_mime_header_list_get_header_at(headers, count - 1), source);
    if (!start)
        return {};
    const auto end = StartOfDelimiter(source, boundary, *start - 1);
    if (!end)
        return {};
    return source.mid(*start, std::max<qsizetype>(*end - *start, 0));
}

/// The library reads an attached message into a message of its own, and writing that again would change its line
/// ends and drop what stands before its headers, such as the "From " line of an mbox file. So each is kept, for its
/// part, as the message's source holds it.
QHash<GMimeObject*, QByteArray> AttachedMessagesOf(GMimeMessage* message, const QByteArray& source)
{
    const Leaves leaves(message);
    QHash<GMimeObject*, QByteArray> attached;
    for (GMimeObject* part : leaves.attached) {
        if (!GMIME_IS_MESSAGE_PART(part))
            continue;
        if (const auto bytes = BytesAsTheyCame(part, leaves.boundaries.value(part), source))
            attached.insert(part, *bytes);
    }
    return attached;
}

Attachment AttachmentOf(GMimeObject* part, const QHash<GMimeObject*, QByteArray>& attachedMessages)
{
    const QString name = FileNameOf(part);
    const QString fileName = name.isEmpty() ? UnnamedFileName(part) : name;
    if (!GMIME_IS_MESSAGE_PART(part))
        return {fileName, ContentOf(part)};
    if (const auto kept = attachedMessages.find(part); kept != attachedMessages.end())
        return {fileName, *kept};
    GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
    return {fileName, message ? BytesOf(message) : QByteArray()};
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

MimeMessage::MimeMessage(GMimeMessage* message, QByteArray source)
    : m_message(message, g_object_unref), m_source(std::move(source)),
      m_attachedMessages(std::make_shared<QHash<GMimeObject*, QByteArray>>(AttachedMessagesOf(message, m_source)))
{
}

MimeMessage::MimeMessage() : MimeMessage((StartGMime(), g_mime_message_new(true)), {})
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
    ReadTextsAsParts(GMIME_OBJECT(parsed), 0, g_mime_message_get_mime_part(parsed));
    TakeBoundariesCarriageReturns(parsed, bytes);
    const MimeMessage message(parsed, bytes);
    const bool hasHeaders = g_mime_header_list_get_count(g_mime_object_get_header_list(GMIME_OBJECT(parsed))) > 0;
    return hasHeaders ? std::optional(message) : std::nullopt;
}

QByteArray MimeMessage::Bytes() const
{
    // A message keeps the line ends that it came with, and with them the bytes of its parts.
    const qsizetype lineEnd = m_source.indexOf('\n');
    return BytesOf(m_message.get(), lineEnd > 0 && m_source[lineEnd - 1] == '\r');
}

QString MimeMessage::Header(const QString& name) const
{
    const QByteArray raw = RawHeader(GMIME_OBJECT(m_message.get()), name.toLatin1());
    return raw.isEmpty() ? QString() : QString::fromUtf8(Taken(g_mime_utils_header_decode_text(nullptr, raw)));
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
    // On the local clock, with the offset in force at that instant.
    const QDateTime local = time.toLocalTime();
    SetHeader(name, local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::RFC2822Date));
}

QList<Person> MimeMessage::People(const QString& name) const
{
    QList<Person> people;
    if (const QByteArray raw = RawHeader(GMIME_OBJECT(m_message.get()), name.toLatin1()); !raw.isEmpty()) {
        if (const auto list = Owned(internet_address_list_parse(nullptr, raw)))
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
    for (GMimeObject* part : leaves.attached)
        attachments.push_back(AttachmentOf(part, *m_attachedMessages));
    return attachments;
}

}
