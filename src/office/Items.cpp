/*
 * Turns a path and a mode into an item to be filed, and finds the author in zipped office files.
 * OpenItem leaves a message to the mail store and loads any other file whole. AuthorOfFile reads
 * its file separately: ZipMember unpacks one XML member in memory and ElementText takes one
 * element from it. A failed read of an item throws, whereas an author that cannot be found is an
 * empty string.
 */
#include "office/Items.h"

#include "platform/mailstore/MailStore.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <zlib.h>

#include <stdexcept>

namespace vm::office {
namespace {

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("%1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    QByteArray content = file.readAll();
    // readAll returns what it got before a failure, so without this check a partial file would
    // pass as whole.
    if (file.error() != QFile::NoError)
        throw std::runtime_error(QString("%1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    return content;
}

class MessageItem final : public OfficeItem {
public:
    explicit MessageItem(const QString& path) : m_item(OpenMailFile(path)) {}

    SaveMode Mode() const override { return SaveMode::Message; }
    QString Caption() const override { return m_item->Get("Subject"); }
    QString Body() const override { return m_item->Get("Body"); }
    std::vector<ItemAttachment> Attachments() const override
    {
        std::vector<ItemAttachment> attachments;
        for (const Attachment& attachment : m_item->Attachments())
            attachments.push_back({attachment.fileName, attachment.content});
        return attachments;
    }
    QByteArray Content() const override { return m_item->Content(); }
    // The store keeps messages in the internet format, which every mail program opens under this extension.
    QString Extension() const override { return ".eml"; }

private:
    ItemPointer m_item;
};

// The bytes are read once, at construction, so an unreadable file throws there and a later change
// on disk does not reach Content(). Author() opens the path anew at each call.
class FileItem final : public OfficeItem {
public:
    FileItem(const QString& path, SaveMode mode) : m_path(path), m_mode(mode), m_content(ReadWhole(path)) {}

    SaveMode Mode() const override { return m_mode; }
    QString Caption() const override { return QFileInfo(m_path).fileName(); }
    QString Author() const override { return m_mode == SaveMode::Document ? AuthorOfFile(m_path) : QString(); }
    QByteArray Content() const override { return m_content; }
    /// The copy keeps the format of its file, so that it opens as the original does.
    QString Extension() const override
    {
        const QString suffix = QFileInfo(m_path).suffix().toLower();
        if (!suffix.isEmpty())
            return "." + suffix;
        return m_mode == SaveMode::Document ? ".doc" : ".xls";
    }

private:
    QString m_path;
    SaveMode m_mode;
    QByteArray m_content;
};

// Builds the number from its highest byte down: 2E 01 gives 0x01, then 0x012E, or 302. The cast
// keeps bytes above 0x7F from being sign-extended. Callers must check that the range lies within
// the bytes.
quint32 Little(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    return value;
}

/// One member of a zip archive, or nothing when the archive has no such member or cannot be read.
QByteArray ZipMember(const QByteArray& zip, const QByteArray& name)
{
    constexpr qsizetype endSize = 22;
    // An archive comment may follow the end record, hence the search from the back.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    if (end < 0 || end + endSize > zip.size())
        return {};
    qsizetype entry = Little(zip, end + 16, 4);
    const quint32 entries = Little(zip, end + 10, 2);
    for (quint32 i = 0; i < entries && entry + 46 <= zip.size() && zip.mid(entry, 4) == "PK\x01\x02"; ++i) {
        const quint32 method = Little(zip, entry + 10, 2);
        const quint32 packedSize = Little(zip, entry + 20, 4);
        const quint32 size = Little(zip, entry + 24, 4);
        const quint32 nameLength = Little(zip, entry + 28, 2);
        const quint32 extraLength = Little(zip, entry + 30, 2);
        const quint32 commentLength = Little(zip, entry + 32, 2);
        const qsizetype local = Little(zip, entry + 42, 4);
        if (zip.mid(entry + 46, nameLength) == name && local + 30 <= zip.size()) {
            // The local header has name and extra lengths of its own, which may differ from the
            // directory's. For docProps/core.xml (17 bytes) without an extra field, the data
            // begins at local + 47.
            const qsizetype data = local + 30 + Little(zip, local + 26, 2) + Little(zip, local + 28, 2);
            // Both sizes come from the archive, so they are checked before anything is copied or
            // allocated by them.
            if (data + packedSize > zip.size() || size > 16 * 1024 * 1024)
                return {};
            const QByteArray packed = zip.mid(data, packedSize);
            if (method == 0)
                return packed;
            if (method != 8)
                return {};
            QByteArray unpacked(size, Qt::Uninitialized);
            z_stream stream{};
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
            stream.avail_in = packedSize;
            stream.next_out = reinterpret_cast<Bytef*>(unpacked.data());
            stream.avail_out = size;
            // Negative window bits select raw deflate, since zip members carry no zlib header.
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return {};
            const int status = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            // A stream that is cut short or needs more than size bytes does not reach Z_STREAM_END
            // and gives an empty result.
            return status == Z_STREAM_END ? unpacked : QByteArray();
        }
        entry += 46 + nameLength + extraLength + commentLength;
    }
    return {};
}

/// The text of the first element of that local name in the XML.
QString ElementText(const QByteArray& xml, const QString& localName)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // name() leaves out the prefix, so dc:creator matches creator. Malformed XML makes atEnd()
        // true and ends the search.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == localName)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return {};
}

}

std::unique_ptr<OfficeItem> OpenItem(const QString& path, SaveMode mode)
{
    if (mode == SaveMode::Message)
        return std::make_unique<MessageItem>(path);
    return std::make_unique<FileItem>(path, mode);
}

QString AuthorOfFile(const QString& path)
{
    QFile file(path);
    // Two bytes suffice to turn away other formats before the whole file is read. The seek goes
    // back because zip offsets count from the start.
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != "PK" || !file.seek(0))
        return {};
    const QByteArray zip = file.readAll();
    // The formats of the international standard, then the open document format.
    if (const QByteArray core = ZipMember(zip, "docProps/core.xml"); !core.isEmpty())
        return ElementText(core, "creator");
    // Reached only when core.xml is absent or empty; a core.xml without a creator has already
    // given an empty author.
    const QByteArray meta = ZipMember(zip, "meta.xml");
    if (const QString initial = ElementText(meta, "initial-creator"); !initial.isEmpty())
        return initial;
    return ElementText(meta, "creator");
}

}
