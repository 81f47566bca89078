#include "platform/mailstore/MailStore.h"

#include "platform/mailstore/Files.h"
#include "platform/mailstore/Formats.h"
#include "platform/mailstore/Texts.h"
#include "platform/system/Desktop.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include <QStandardPaths>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace vm::inline mailstore {

namespace {

constexpr QLatin1String DefaultStore("Personal Folders");

/// In the order of `DefaultFolder`.
constexpr std::pair<const char*, ItemType> DefaultFolders[]{
    {"Inbox", ItemType::Mail},           {"Sent Items", ItemType::Mail},  {"Drafts", ItemType::Mail},
    {"Calendar", ItemType::Appointment}, {"Contacts", ItemType::Contact}, {"Tasks", ItemType::Task},
    {"Journal", ItemType::Journal},      {"Notes", ItemType::Note},
};

QString MailtoAddress(const MailDraft& draft)
{
    QByteArrayList recipients;
    for (const auto& [name, address] : ParsePeople(draft.to))
        recipients.append(QUrl::toPercentEncoding(address.isEmpty() ? name : address, "@"));
    const QString body = QString(draft.body).remove('\r').replace('\n', "\r\n");
    return "mailto:" + recipients.join(',') + "?subject=" + QUrl::toPercentEncoding(OneLine(draft.subject)) +
           "&body=" + QUrl::toPercentEncoding(body);
}

}

QString MailStore::RootFolder()
{
    QString root = RealPath(GetSetting("Options", "Mail Location"));
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Velmora/Mail";
    MakeFolder(root);
    return root;
}

MailStore::MailStore(const QString& root) : m_root(root)
{
    const QString store = m_root + '/' + DefaultStore;
    if (QFile::exists(store))
        return;
    for (const auto& [name, type] : DefaultFolders)
        Folder(m_root, DefaultStore + QString('/') + name).Create(type);
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString MailStore::CurrentUser()
{
    passwd entry{};
    passwd* user = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &user) != 0 || !user)
        return qEnvironmentVariable("USER");
    const QString fullName = QString::fromLocal8Bit(user->pw_gecos).section(',', 0, 0);
    return fullName.isEmpty() ? QString::fromLocal8Bit(user->pw_name) : fullName;
}

std::vector<Folder> MailStore::Folders() const
{
    return Folder(m_root, {}).Folders();
}

Folder MailStore::GetDefaultFolder(DefaultFolder which) const
{
    return {m_root, DefaultStore + QString('/') + DefaultFolders[static_cast<size_t>(which)].first};
}

Folder MailStore::GetFolderFromID(const QString& entryId) const
{
    const QStringList steps = entryId.split('/');
    if (steps.size() < 2 || steps.contains("..") || steps.contains(QString()))
        throw MailError("That is not a folder that holds items.");
    const Folder folder(m_root, entryId);
    if (!QFileInfo(folder.Path()).isDir())
        throw MailError("The folder has been moved or deleted.");
    return folder;
}

ItemPointer MailStore::GetItemFromID(const QString& entryId, const QString& storeId) const
{
    const Folder folder = GetFolderFromID(entryId.section('/', 0, -2));
    if (folder.StoreID() != storeId)
        throw MailError("The item is not in that store.");
    return folder.FindItem(entryId);
}

ItemPointer OpenMailFile(const QString& path)
{
    return ReadMessage({path, path});
}

void DisplayNewMessage(const MailDraft& draft)
{
    if (const auto failure = HandToMailProgram(MailtoAddress(draft), draft.attachments))
        throw MailError("The mail program could not be started: " + failure->reason);
}

}
