#include "platform/mailstore/Texts.h"

#include <QScopeGuard>
#include <QStringDecoder>

#include <iconv.h>

namespace vm::inline mailstore {

namespace {

std::optional<QString> Convert(QByteArray bytes, const char* charset)
{
    const iconv_t converter = iconv_open("UTF-8", charset);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): this is how iconv says that it failed.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    const auto closing = qScopeGuard([&] { iconv_close(converter); });

    QByteArray converted;
    char* in = bytes.data();
    for (size_t inLeft = bytes.size(); inLeft > 0;) {
        char buffer[4096];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const bool stuck = iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG;
        converted.append(buffer, out - buffer);
        if (stuck) {
            converted.append("\uFFFD");
            ++in;
            --inLeft;
        }
    }
    return QString::fromUtf8(converted);
}

QString EntityText(const QString& entity)
{
    static const QHash<QString, QString> named{
        {"amp", "&"},   {"lt", "<"},    {"gt", ">"},    {"quot", "\""}, {"apos", "'"},  {"nbsp", " "},
        {"euro", "€"},  {"pound", "£"}, {"copy", "©"},  {"ndash", "–"}, {"mdash", "—"}, {"lsquo", "‘"},
        {"rsquo", "’"}, {"ldquo", "“"}, {"rdquo", "”"}, {"szlig", "ß"}, {"reg", "®"},   {"hellip", "…"}};
    static const QHash<QString, QChar> accents{{"grave", u'\u0300'}, {"acute", u'\u0301'}, {"circ", u'\u0302'},
                                               {"tilde", u'\u0303'}, {"uml", u'\u0308'},   {"ring", u'\u030A'},
                                               {"cedil", u'\u0327'}};
    if (entity.startsWith('#')) {
        const bool hex = entity.startsWith("#x", Qt::CaseInsensitive);
        const char32_t code = entity.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
        return code > 0 && code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString();
    }
    if (const auto accent = accents.find(entity.mid(1)); accent != accents.end())
        return (entity.left(1) + *accent).normalized(QString::NormalizationForm_C);
    return named.value(entity, '&' + entity + ';');
}

}

QString DecodeText(const QByteArray& bytes, const QByteArray& charset)
{
    // Senders put these names on any Western text, so they say nothing that the bytes do not.
    static const QByteArrayList vague{"", "utf-8", "us-ascii", "iso-8859-1"};
    if (!vague.contains(charset.toLower()) && !charset.contains('/')) {
        if (const auto text = Convert(bytes, charset))
            return *text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Convert(bytes, "WINDOWS-1252").value_or(QString::fromLatin1(bytes)) : text;
}

QString PlainTextOfHtml(QString html)
{
    using Pattern = QRegularExpression;
    static const Pattern unseen(R"((?is)<!--.*?(?:-->|\z)|<(head|style|script)\b.*?(?:</\1\s*>|\z))");
    static const Pattern lineEnd(R"((?i) ?<(?:br|/p|/div|/tr|/li|/h\d)\b[^<>]*> ?)");
    static const Pattern cellEnd(R"((?i)</t[dh]>)");
    static const Pattern tag("<[^<>]*>");
    static const Pattern entity(R"(&(#?\w{1,8});)");

    html = html.remove(unseen).simplified().replace(lineEnd, "\n").replace(cellEnd, " ").remove(tag);
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(html)) {
        text += html.mid(done, match.capturedStart() - done) + EntityText(match.captured(1));
        done = match.capturedEnd();
    }
    return (text + html.mid(done)).trimmed();
}

QString IsoText(Moment moment)
{
    return moment.Date().toString(Qt::ISODate) + 'T' + moment.Time().toString(Qt::ISODate);
}

QString IsoText(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return local.isValid() ? IsoText(Moment(local.date(), local.time())) : QString();
}

QString IsoDayText(QDate date)
{
    return date.toString(Qt::ISODate);
}

bool IsDayOnly(const QString& isoText)
{
    return isoText.size() == 10;
}

std::optional<Moment> FromIsoText(const QString& text)
{
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = IsDayOnly(text) ? QTime(0, 0) : QTime::fromString(text.mid(11), Qt::ISODate);
    return date.isValid() && time.isValid() ? std::optional(Moment(date, time)) : std::nullopt;
}

QString BooleanText(bool truth)
{
    return truth ? QStringLiteral("True") : QStringLiteral("False");
}

QString OneLine(QString text)
{
    static const QRegularExpression lineBreak(R"(\r\n|[\r\n\v\f\x{85}\x{2028}\x{2029}])");
    return text.replace(lineBreak, QStringLiteral(" "));
}

QString JoinFilled(QStringList texts, const QString& separator)
{
    texts.removeAll(QString());
    return texts.join(separator);
}

QStringList ListEntries(const QString& list)
{
    QStringList entries = list.split(',');
    for (QString& entry : entries)
        entry = entry.trimmed();
    entries.removeAll(QString());
    return entries;
}

QList<Person> ParsePeople(const QString& text)
{
    static const QRegularExpression single(R"((?is)^([^[]*)\[smtp:([^\]]*)\]\s*$)");
    static const QRegularExpression named(R"((?i)^(.*?) ?(?:<|\[smtp:)([^<>\]]*)[>\]]$)");
    // A name keeps its blanks as it was written; only line breaks, and blanks at either end, go.
    if (const auto match = single.match(text); match.hasMatch())
        return {{OneLine(match.captured(1)).trimmed(), match.captured(2).simplified()}};

    QList<Person> people;
    for (const QString& piece : text.split(';')) {
        const QString entry = OneLine(piece).trimmed();
        if (const auto match = named.match(entry); match.hasMatch())
            people.append({match.captured(1).remove('"').trimmed(), match.captured(2).trimmed()});
        else if (entry.contains('@') && !entry.contains(' '))
            people.append({.address = entry});
        else if (!entry.isEmpty())
            people.append({.name = entry});
    }
    return people;
}

QString PeopleText(const QList<Person>& people)
{
    QStringList entries;
    for (const auto& [name, address] : people)
        entries.append(name.isEmpty() || address.isEmpty() ? name + address : name + " <" + address + '>');
    return JoinFilled(entries, "; ");
}

}
