/*
 * Treats a directory as a folder of mail, contacts or calendar entries, and its files as the
 * items. Reading a folder settles its type, lists the files and adds an entry for each item, which
 * `Items` opens on request. Messages are read when opened, whereas cards and calendars are parsed
 * at once, because just their content tells how many items they hold. An item's id is built from
 * the lasting part of its file name, so it outlives the moves and flag changes of a Maildir.
 */
#include "platform/mailstore/Folder.h"

#include "platform/mailstore/Files.h"
#include "platform/mailstore/Formats.h"

#include <QCollator>
#include <QDirIterator>
#include <QUuid>

namespace vm::inline mailstore {

namespace {

/// Small files beside the items. Synchronisers write the first; the second is ours.
constexpr QLatin1String NameFile("/displayname");
constexpr QLatin1String ClassFile("/messageclass");

const QStringList& MaildirFolders()
{
    static const QStringList names{"cur", "new", "tmp"};
    return names;
}

// A missing or unreadable file gives an empty line, which callers take as not set. At most 256
// bytes are read.
QString LineOf(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readLine(256)).trimmed() : QString();
}

bool IsMaildir(const QString& path)
{
    return QFileInfo(path + "/cur").isDir() || QFileInfo(path + "/new").isDir();
}

bool HasSuffix(const QString& file, const char* suffix)
{
    return file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

/// What stays of an item file's name, given from its folder, when a Maildir moves it and changes its flags.
QString LastingName(const QString& file)
{
    // "new/17.abc" and "cur/17.abc:2,S" both give "17.abc"; a file directly in the folder keeps
    // its full name.
    return file.contains('/') ? file.section('/', 1).section(':', 0, 0) : file;
}

}

void Items::Sort(const QString& property, bool descending)
{
    QHash<QString, QString> keys;
    // Keys are gathered once beforehand, so that no item is opened again for a comparison.
    for (const Entry& entry : m_entries) {
        try {
            keys.insert(entry.entryId, entry.open()->Value(property));
        } catch (const MailError&) {
            // It has no key, and so comes last.
        }
    }
    const auto unreadable = std::stable_partition(m_entries.begin(), m_entries.end(),
                                                  [&](auto& entry) { return keys.contains(entry.entryId); });
    const QCollator collator;
    std::stable_sort(m_entries.begin(), unreadable, [&](const Entry& left, const Entry& right) {
        const int order = collator.compare(keys.value(left.entryId), keys.value(right.entryId));
        // Swapping the test, instead of reversing the result, leaves items with equal keys in
        // their earlier order.
        return descending ? order > 0 : order < 0;
    });
}

QString Folder::Name() const
{
    if (const QString shown = LineOf(Path() + NameFile); !shown.isEmpty())
        return shown;
    const QString name = m_entryId.section('/', -1);
    return name == "INBOX" ? "Inbox" : name.startsWith('.') ? name.mid(1) : name;
}

ItemType Folder::DefaultItemType() const
{
    if (const QString messageClass = LineOf(Path() + ClassFile); !messageClass.isEmpty())
        return TypeOfMessageClass(messageClass);
    if (IsMaildir(Path()))
        return ItemType::Mail;
    // With no class file to go by, a single file speaks for the folder, and an empty folder counts
    // as mail.
    QDirIterator files(Path(), {"*.vcf", "*.ics", "*.vcs"}, QDir::Files);
    if (!files.hasNext())
        return ItemType::Mail;
    return HasSuffix(files.next(), ".vcf") ? ItemType::Contact : ItemType::Appointment;
}

std::vector<Folder> Folder::Folders() const
{
    const QString here = QFileInfo(Path()).canonicalFilePath() + '/';
    std::vector<Folder> folders;
    for (const QFileInfo& child : QDir(Path()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link to this directory or one above it would make the tree endless. In /mail/a/b, a
        // link to /mail/a is left out; the added slash keeps /mail/ab from matching /mail/a.
        const bool leadsBack = child.isSymLink() && here.startsWith(child.canonicalFilePath() + '/');
        // A name with a leading dot counts when it is a Maildir, as ".Sent" may be.
        const bool hidden = child.isHidden() && !IsMaildir(child.filePath());
        if (!leadsBack && !hidden && !MaildirFolders().contains(child.fileName()))
            folders.emplace_back(m_root, m_entryId.isEmpty() ? child.fileName() : m_entryId + '/' + child.fileName());
    }
    std::ranges::stable_sort(folders, {}, [](const Folder& folder) { return folder.Name().toCaseFolded(); });
    return folders;
}

QStringList Folder::ItemFiles() const
{
    // `entryList` gives an empty list for an unreadable directory, which would pass for a folder
    // without items.
    if (!QDir(Path()).isReadable())
        throw MailError(QStringLiteral("The folder %1 cannot be read.").arg(Path()));
    QStringList files = QDir(Path()).entryList({"*.vcf", "*.ics", "*.vcs", "*.eml"}, QDir::Files, QDir::Name);
    // "tmp" is left out, as a Maildir keeps messages there while they are being delivered.
    for (const QString folder : {"cur", "new"}) {
        for (const QString& name : QDir(Path() + '/' + folder).entryList(QDir::Files, QDir::Name))
            files.append(folder + '/' + name);
    }
    return files;
}

void Folder::AddEntries(const QString& file, ItemType type, Items& items) const
{
    const ItemAddress address{m_entryId + '/' + LastingName(file), Path() + '/' + file};
    if (file.contains('/') || HasSuffix(file, ".eml")) {
        const ItemType messageType = type == ItemType::Post ? type : ItemType::Mail;
        items.m_entries.push_back({address.entryId, [=] { return ReadMessage(address, messageType); }});
        return;
    }

    std::vector<ItemPointer> found;
    MailError failure(address.path + " is damaged.");
    // A sound calendar may hold nothing to import, but a file of cards always holds one.
    bool damaged = HasSuffix(file, ".vcf");
    try {
        const QByteArray bytes = ReadFile(address.path);
        found = HasSuffix(file, ".vcf") ? ReadContacts(address, bytes) : ReadCalendar(address, bytes, type);
    } catch (const MailError& error) {
        failure = error;
        damaged = true;
    }
    // At least one entry stands for a damaged file. A file of cards starts out as damaged, so an
    // empty one gets a null at index 0; one with cards keeps its size.
    if (damaged)
        found.resize(std::max<size_t>(found.size(), 1));
    else if (found.empty())
        items.m_emptyFiles.append(address.entryId);
    for (size_t i = 0; i < found.size(); ++i) {
        // Each opening gives the same object, or throws the file's failure where the item is null.
        const auto open = [failure, item = found[i]] { return item ? item : throw failure; };
        items.m_entries.push_back({AddressWithin(address, i).entryId, open});
    }
}

Items Folder::ReadItems() const
{
    const ItemType type = DefaultItemType();
    Items items;
    for (const QString& file : ItemFiles())
        AddEntries(file, type, items);
    return items;
}

ItemPointer Folder::FindItem(const QString& entryId) const
{
    const QString name = entryId.section('/', -1);
    Items items;
    for (const QString& file : ItemFiles()) {
        // Just the files that can hold the id are read. "ann.vcf#1" fits the file "ann.vcf"
        // through the "#", which keeps "ann.vcf2" from fitting; the exact id then decides.
        if (const QString lasting = LastingName(file); name == lasting || name.startsWith(lasting + '#'))
            AddEntries(file, DefaultItemType(), items);
    }
    const auto found = std::ranges::find(items.m_entries, entryId, &Items::Entry::entryId);
    if (found == items.m_entries.end())
        throw MailError("The item has been moved or deleted.");
    return found->open();
}

ItemPointer Folder::AddItem() const
{
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto address = [&](const QString& file) {
        return ItemAddress{m_entryId + '/' + LastingName(file), Path() + '/' + file};
    };
    const ItemType type = DefaultItemType();
    if (type == ItemType::Contact)
        return NewContact(address(uid + ".vcf"), uid);
    if (type != ItemType::Mail && type != ItemType::Post)
        return NewCalendarItem(address(uid + ".ics"), uid, type);
    for (const QString& folder : MaildirFolders())
        MakeFolder(Path() + '/' + folder);
    return NewMessage(address(QStringLiteral("cur/%1.%2.velmora").arg(QDateTime::currentSecsSinceEpoch()).arg(uid)),
                      uid, type);
}

void Folder::Create(ItemType type) const
{
    MakeFolder(Path());
    if (type == ItemType::Mail || type == ItemType::Post) {
        for (const QString& folder : MaildirFolders())
            MakeFolder(Path() + '/' + folder);
    }
    // `DefaultItemType` reads this line before it looks at the content, so a new and still empty
    // contacts folder is not taken for mail.
    WriteAtomically(Path() + ClassFile, MessageClassOf(type).toLatin1() + '\n', Path());
}

void Folder::Display() const
{
    OpenOnDesktop(Path());
}

}
