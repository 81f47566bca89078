#include "platform/mailstore/VCard.h"

#include "platform/mailstore/Texts.h"

#include <QStringDecoder>

namespace vm::inline mailstore {

namespace {

constexpr QLatin1String OldVersion("2.1");
constexpr QLatin1String QuotedPrintable("QUOTED-PRINTABLE");
constexpr qsizetype LineWidth = 75;

/// The file's lines in a character set that agrees with ASCII, whatever marks its start and ends its lines.
QByteArrayList LinesOf(QByteArray bytes)
{
    if (const auto encoding = QStringDecoder::encodingForData(bytes); encoding == QStringDecoder::Utf8)
        bytes.remove(0, 3);
    else if (encoding)
        bytes = QString(QStringDecoder(*encoding)(bytes)).toUtf8();
    return bytes.replace("\r\n", "\n").replace('\r', '\n').split('\n');
}

/// Cuts at the first `limit` separators that stand outside quotation marks.
QByteArrayList SplitOutsideQuotes(const QByteArray& text, char separator, qsizetype limit = -1)
{
    QByteArrayList pieces;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size() && pieces.size() != limit; ++i) {
        quoted ^= text[i] == '"';
        if (text[i] == separator && !quoted) {
            pieces.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return pieces << text.mid(start);
}

CardParameter ParseParameter(const QString& text)
{
    static const QStringList encodings{QuotedPrintable, "BASE64", "8BIT", "7BIT"};
    const qsizetype equals = text.indexOf('=');
    const QString value = text.mid(equals + 1).trimmed().remove('"');
    if (equals < 0)
        return {encodings.contains(value, Qt::CaseInsensitive) ? "ENCODING" : "TYPE", value};
    return {text.left(equals).trimmed().toUpper(), value};
}

CardField ParseField(const QByteArray& line, const QByteArray& source)
{
    const QByteArrayList sides = SplitOutsideQuotes(line, ':', 1);
    QByteArrayList head = SplitOutsideQuotes(sides.front(), ';');
    const QString name = QString::fromLatin1(head.takeFirst().trimmed());
    const qsizetype dot = name.lastIndexOf('.');

    CardField field{.group = name.left(qMax(dot, 0)), .name = name.mid(dot + 1).toUpper(), .source = source};
    for (const QByteArray& parameter : head)
        field.parameters.append(ParseParameter(DecodeText(parameter)));
    QByteArray value = sides.value(1);
    if (field.Parameter("ENCODING").toUpper() == QuotedPrintable)
        value = QByteArray::fromPercentEncoding(value, '=').replace("\r\n", "\n");
    field.value = DecodeText(value, field.Parameter("CHARSET").toLatin1());
    return field;
}

/// Reads the field that starts at line `next`, with the lines that continue it, and moves `next` past them.
CardField ReadField(const QByteArrayList& lines, qsizetype& next, bool keepsFoldingBlank)
{
    QByteArray line = lines[next++];
    QByteArray source = line + "\r\n";
    const bool printable = line.left(line.indexOf(':')).toUpper().contains(QuotedPrintable.data());
    for (; next < lines.size(); source += lines[next++] + "\r\n") {
        const QByteArray& following = lines[next];
        if (printable && line.endsWith('=') && following.compare("END:VCARD", Qt::CaseInsensitive) != 0) {
            line.chop(1);
            line += following;
        } else if (following.startsWith(' ') || following.startsWith('\t')) {
            line += keepsFoldingBlank ? following : following.mid(1);
        } else {
            break;
        }
    }
    return ParseField(line, source);
}

bool IsMark(const CardField& field, const char* mark)
{
    return field.name == mark && field.value.trimmed().toUpper() == "VCARD";
}

QByteArray Folded(const QByteArray& line)
{
    QByteArray folded;
    qsizetype width = 0;
    for (const char byte : line) {
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && width > LineWidth - 4) {
            folded += "\r\n ";
            width = 1;
        }
        folded += byte;
        ++width;
    }
    return folded;
}

QByteArray WriteField(const CardField& field, bool oldVersion)
{
    static const QRegularExpression needsQuotes("[:;]");
    QString head = JoinFilled({field.group, field.name}, ".");
    for (const auto& [name, value] : field.parameters) {
        if (name == "TYPE" && oldVersion)
            head += ';' + QString(value).replace(',', ';');
        else if (name != "ENCODING" && name != "CHARSET")
            head += ';' + name + '=' + (value.contains(needsQuotes) ? '"' + value + '"' : value);
    }
    if (!oldVersion)
        return Folded((head + ':' + field.value).toUtf8()) + "\r\n";
    const QByteArray value = QString(field.value).replace('\n', "\r\n").toUtf8();
    return head.toUtf8() + ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + value.toPercentEncoding(" ;,+@\\", {}, '=') +
           "\r\n";
}

}

QString CardField::Parameter(const QString& parameter) const
{
    const auto found = std::ranges::find(parameters, parameter, &CardParameter::name);
    return found == parameters.end() ? QString() : found->value;
}

QStringList CardField::Types() const
{
    QStringList types;
    for (const CardParameter& parameter : parameters) {
        if (parameter.name == "TYPE")
            types += ListEntries(parameter.value.toUpper());
    }
    return types;
}

QString VCard::Escaped(QString text) const
{
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (version != OldVersion)
        text.replace('\\', "\\\\").replace(',', "\\,").replace('\n', "\\n");
    return text.replace(';', "\\;");
}

QString VCard::Unescaped(QStringView value) const
{
    if (version == OldVersion)
        return value.toString().replace("\\;", ";");
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size())
            text += value[i];
        else if (const QChar escaped = value[++i]; escaped.toLower() == 'n')
            text += '\n';
        else
            text += escaped;
    }
    return text;
}

std::vector<VCard> ReadCards(const QByteArray& bytes)
{
    const QByteArrayList lines = LinesOf(bytes);
    std::vector<VCard> cards;
    int depth = 0; // Above 1 inside the card of an AGENT, which version 2.1 nests.
    for (qsizetype next = 0; next < lines.size();) {
        CardField field = ReadField(lines, next, depth > 0 && cards.back().version == OldVersion);
        const bool afterAgent = depth > 0 && !cards.back().fields.empty() && cards.back().fields.back().name == "AGENT";
        if (IsMark(field, "BEGIN") && !afterAgent) {
            cards.push_back({.complete = false});
            depth = 1;
        } else if (IsMark(field, "END") && depth == 1) {
            cards.back().complete = true;
            depth = 0;
        } else if (depth > 1 || IsMark(field, "BEGIN")) {
            cards.back().fields.back().source += field.source;
            depth += IsMark(field, "BEGIN") - IsMark(field, "END");
        } else if (depth == 1) {
            if (field.name == "VERSION")
                cards.back().version = field.value.trimmed();
            cards.back().fields.push_back(std::move(field));
        }
    }
    return cards;
}

QByteArray WriteCard(const VCard& card)
{
    QByteArray bytes = "BEGIN:VCARD\r\n";
    for (const CardField& field : card.fields)
        bytes += field.source.isEmpty() ? WriteField(field, card.version == OldVersion) : field.source;
    return card.complete ? bytes + "END:VCARD\r\n" : bytes;
}

QStringList SplitValue(const QString& value, QChar separator)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == separator) {
            pieces.append(value.mid(start, i - start));
            start = i + 1;
        }
    }
    return pieces << value.mid(start);
}

}
