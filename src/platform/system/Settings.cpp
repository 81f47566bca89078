#include "platform/system/Settings.h"

#include "platform/values/Numbers.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace vm::inline system {

namespace {

/// Changes whenever the settings file does, whichever program wrote it.
struct FileStamp {
    QString path;
    ino_t inode = 0;
    off_t size = 0;
    qint64 nanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Velmora/Velmora.conf";
}

FileStamp CurrentStamp()
{
    const QString path = SettingsPath();
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return {path, status.st_ino, status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

QString FoldedName(const QString& section, const QString& key)
{
    return QString(section + u'/' + key).replace(u'\\', u'/').toCaseFolded();
}

struct Snapshot {
    FileStamp stamp;
    QHash<QString, QString> values;
};

thread_local Snapshot snapshot;

std::optional<QString> StoredValue(const QString& section, const QString& key)
{
    if (const FileStamp stamp = CurrentStamp(); stamp != snapshot.stamp) {
        snapshot = {stamp};
        const QSettings settings(stamp.path, QSettings::IniFormat);
        // QSettings reads a value with commas that was typed into the file as a list.
        for (const QString& name : settings.allKeys())
            snapshot.values[name.toCaseFolded()] = settings.value(name).toStringList().join(u',');
    }
    const auto found = snapshot.values.constFind(FoldedName(section, key));
    return found == snapshot.values.cend() ? std::nullopt : std::optional(*found);
}

/// The spelling that `name` already has among `names`.
QString KnownSpelling(const QStringList& names, const QString& name)
{
    const auto known = std::ranges::find(names, name.toCaseFolded(), [](const QString& n) { return n.toCaseFolded(); });
    return known == names.end() ? name : *known;
}

bool Store(const QString& section, const QString& key, const std::optional<QString>& value)
{
    if (StoredValue(section, key) == value)
        return true;

    QSettings settings(SettingsPath(), QSettings::IniFormat);
    // QSettings would go on answering a value that it failed to write.
    if (!settings.isWritable())
        return false;
    const QString name = KnownSpelling(settings.allKeys(), KnownSpelling(settings.childGroups(), section) + u'/' + key);
    for (const QString& other : settings.allKeys().filter(name, Qt::CaseInsensitive)) {
        if (other.size() == name.size())
            settings.remove(other);
    }
    if (value)
        settings.setValue(name, *value);
    settings.sync();
    snapshot = {};
    return settings.status() != QSettings::AccessError;
}

}

QString GetSetting(const QString& section, const QString& key, const QString& fallback)
{
    return StoredValue(section, key).value_or(fallback);
}

qint64 GetNumberSetting(const QString& section, const QString& key, qint64 fallback)
{
    static const QRegularExpression startsWithNumber(R"(^\s*[-+]?\.?\d)");
    const QString text = GetSetting(section, key);
    return text.contains(startsWithNumber) ? LeadingInteger(text) : fallback;
}

bool GetSwitchSetting(const QString& section, const QString& key, bool fallback)
{
    return ParseTrueOrFalse(GetSetting(section, key)).value_or(fallback);
}

bool SaveSetting(const QString& section, const QString& key, const QString& value)
{
    return Store(section, key, value);
}

void DeleteSetting(const QString& section, const QString& key)
{
    Store(section, key, std::nullopt);
}

}
