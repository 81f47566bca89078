#include "office/Filing.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Global.h"
#include "foundation/data/Records.h"
#include "platform/mailstore/MailStore.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Clock.h"
#include "platform/system/FileWriter.h"
#include "platform/system/Paths.h"
#include "platform/values/Dates.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vm::office {
namespace {

const QString AttachmentsFolder = "Attachments";
/// How many numbered variants of a taken attachment name are tried.
constexpr int MostVariants = 1000;

MessageBox Box(const QString& title, const QString& text)
{
    return {.title = title, .text = text, .style = BoxStyle::Exclamation};
}

/// The files of one filing, which go again unless it is kept.
class NewFiles {
public:
    NewFiles() = default;
    NewFiles(const NewFiles&) = delete;
    ~NewFiles()
    {
        if (!m_kept) {
            for (const QString& path : m_paths)
                QFile::remove(path);
        }
    }

    /// Writes a file of a name that nobody has, trying `nameFor(0)`, `nameFor(1)` and so on until it answers an empty
    /// name. Answers the name that it took; none when all were taken. Never replaces a file, not even one that
    /// another workstation makes at the same moment. Throws `Error`.
    template <class NameFor>
    std::optional<QString> Create(const QByteArray& content, NameFor nameFor)
    {
        const QString folder = PathIn(Global.DataFolder, AttachmentsFolder);
        QString name = nameFor(0);
        try {
            // The whole content takes its name at once, so that no half of it is ever filed.
            FileWriter file(FileWriter::NewFileIn{folder});
            file.write(content);
            for (int n = 1; !name.isEmpty(); name = nameFor(n++)) {
                if (file.CommitAsNew(name)) {
                    m_paths.push_back(folder + "/" + name);
                    return name;
                }
            }
            return {};
        } catch (const FileError& error) {
            throw Error(folder + "/" + name, error.Reason());
        }
    }

    void Keep() { m_kept = true; }

    /// A file that could not be made or written, and why.
    struct Error : std::runtime_error {
        Error(const QString& path, const QString& reason) : std::runtime_error(reason.toStdString()), path(path) {}
        QString path;
    };

private:
    std::vector<QString> m_paths;
    bool m_kept = false;
};

/// The name, cut before its extension to `mostCharacters` and to the 255 bytes that a file system takes for a name.
QString FittedFileName(const QString& name, qsizetype mostCharacters = 255)
{
    constexpr qsizetype MostBytes = 255;
    const auto fits = [&](const QString& text) {
        return text.size() <= mostCharacters && text.toUtf8().size() <= MostBytes;
    };
    if (fits(name))
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    while (!stem.isEmpty() && !fits(stem + extension))
        stem.chop(stem.back().isLowSurrogate() ? 2 : 1);
    return stem + extension;
}

/// The n-th candidate, from 0, for a whole item's file.
QString MakeAttachmentFileName(int n, const QString& extension)
{
    return QString("%1").arg(n + 1, 8, 10, QChar('0')) + extension;
}

QString StoredName(const QString& fileName)
{
    return AttachmentsFolder + "\\" + fileName;
}

QString CutToField(Database& database, const QString& table, int position, const QString& text)
{
    const int size = database.Table(table).Field(position).size;
    return size > 0 ? text.left(size) : text;
}

void AddAttachmentRecord(Database& database, const Filing& filing, const QString& addedBy, const QString& storedName)
{
    using A = CustomerAttachments;
    try {
        RecordValues row;
        row[A::CustomerName] = filing.customer;
        row[A::DateTime] = GeneralDate(Now());
        row[A::AddedBy] = CutToField(database, A::Table, A::AddedBy, addedBy);
        row[A::Description] = CutToField(database, A::Table, A::Description, filing.description);
        row[A::FileName] = storedName;
        AddAtFreeMoment(database, A::Table, row);
    } catch (const DatabaseError& error) {
        throw FilingFailure(Box("Save Attachment", "An error occurred while trying to write to the Velmora attachments "
                                                   "table.\n\n" +
                                                       error.Description()));
    }
}

FilingFailure ActivityFailure(const DatabaseError& error)
{
    return FilingFailure(Box("Save as Velmora Activity",
                             "An error occurred while trying to save the activity record.\n\n" + error.Description()));
}

Database& BusinessDatabase()
{
    try {
        return DataDb();
    } catch (const DatabaseError&) {
        // It has told the user why.
        throw FilingFailure({});
    }
}

/// Type, duration and cost of a sent e-mail, as Activity Log Options has them; none when it has no such row.
std::optional<RecordValues> SentMailLogging()
{
    try {
        auto option = LoadRecordToArray(ActivityLogOptions::Table, {"Send", "Internet Email"});
        if (option && !(*option)[ActivityLogOptions::ActivityType].isEmpty())
            return option;
    } catch (const DatabaseError&) {
        // Without definitions the mail is filed all the same, untyped.
    }
    return {};
}

RecordValues ActivityOf(Database& database, const OfficeItem& message, const Filing& filing, const QString& userName)
{
    using A = Activities;
    RecordValues activity;
    activity[A::CustomerName] = filing.customer;
    activity[A::DateTime] = GeneralDate(Now());
    activity[A::Description] = CutToField(database, A::Table, A::Description, message.Caption());
    activity[A::SalesRepId] = userName.left(10);
    activity[A::ContactName] = filing.contact;
    activity[A::Duration] = "0";
    activity[A::Cost] = "0";
    if (const auto logging = SentMailLogging()) {
        activity[A::ActivityType] = (*logging)[ActivityLogOptions::ActivityType];
        // Halves go to the even number, as the default rounding of the floating-point unit does.
        activity[A::Duration] = QString::number(std::nearbyint((*logging)[ActivityLogOptions::Duration].toDouble()));
        if (const QString cost = (*logging)[ActivityLogOptions::Cost]; !cost.isEmpty())
            activity[A::Cost] = cost;
    }
    // The notes are rich text, and a plain body that happened to look like its markup would be misread.
    activity[A::Notes] = RtfFromPlainText(message.Body());
    return activity;
}

/// Makes a file of each attachment, under its sender's name or, where that is taken, with a number in front. The
/// number counts on over the whole message, so each attachment's variant is told from the others' by it too. Answers
/// the names, in order.
std::vector<QString> SaveItemAttachments(NewFiles& files, const OfficeItem& message)
{
    std::vector<QString> names;
    int counter = 0;
    // The stored name, with its folder, fits the attachment's field.
    const int fieldSize =
        BusinessDatabase().Table(CustomerAttachments::Table).Field(CustomerAttachments::FileName).size;
    const qsizetype most = fieldSize > 0 ? fieldSize - StoredName({}).size() : 255;
    for (const ItemAttachment& attachment : message.Attachments()) {
        const QString name = FittedFileName(SafeFileName(attachment.fileName), most);
        QString tried = name;
        std::optional<QString> taken;
        try {
            taken = files.Create(attachment.content, [&](int n) {
                if (n == 0)
                    return tried = name;
                return ++counter > MostVariants ? QString()
                                                : (tried = FittedFileName(QString::number(counter) + name, most));
            });
        } catch (const NewFiles::Error& error) {
            throw FilingFailure(Box("Save Attachment", "An error occurred trying to write file to attachments "
                                                       "directory.\n\n" +
                                                           error.path + "\n\n" + QString::fromUtf8(error.what())));
        }
        if (!taken) {
            throw FilingFailure(
                Box("Save Attachment", "An error occurred trying to write file to attachments directory.\n\n" +
                                           PathIn(Global.DataFolder, AttachmentsFolder) + "/" + tried));
        }
        names.push_back(*taken);
    }
    return names;
}

}

QString GetOutlookUserName()
{
    const QString name = MailStore::CurrentUser();
    if (name.isEmpty()) {
        Prompts().Show(Box("Open Outlook", "An error occurred while trying to extract the current user name from "
                                           "Outlook.\n\nThe system does not name the user of this desktop."));
    }
    return name;
}

QString SafeFileName(const QString& senderName)
{
    QString name = senderName.section(QRegularExpression("[/\\\\]"), -1);
    name.remove(QRegularExpression("[\\x00-\\x1f\\x7f]"));
    name = name.trimmed();
    if (name.isEmpty() || name == "." || name == "..")
        return "Attachment";
    // A name that the program's writer keeps for its own unfinished files would be taken for one and removed.
    if (IsWritersOwnName(name))
        name[0] = '_';
    return FittedFileName(name);
}

QString FileAsAttachment(const OfficeItem& item, const Filing& filing)
{
    const bool message = item.Mode() == SaveMode::Message;
    Database& database = BusinessDatabase();
    const QString extension = item.Extension();
    const auto failure = [&](const QString& path, const char* reason) {
        return FilingFailure(Box(message ? "Save Outlook Item" : "Save Office Item",
                                 "An error occurred while trying to save the item as: \n\n" + path + "\n\n" +
                                     QString::fromUtf8(reason)));
    };
    NewFiles files;
    QString name;
    try {
        const QByteArray content = item.Content();
        name = *files.Create(content, [&](int n) { return MakeAttachmentFileName(n, extension); });
    } catch (const NewFiles::Error& error) {
        throw failure(error.path, error.what());
    } catch (const std::runtime_error& error) {
        throw failure(item.Caption(), error.what());
    }
    const QString addedBy = message ? GetOutlookUserName() : item.Author();
    AddAttachmentRecord(database, filing, addedBy, StoredName(name));
    files.Keep();
    return StoredName(name);
}

void FileAsActivity(const OfficeItem& message, const Filing& filing, bool eachAttachment)
{
    Database& database = BusinessDatabase();
    NewFiles files;
    const std::vector<QString> names = eachAttachment ? SaveItemAttachments(files, message) : std::vector<QString>();
    const QString userName = GetOutlookUserName();
    try {
        const RecordValues activity = ActivityOf(database, message, filing, userName);
        database.Transact([&] {
            for (const QString& name : names)
                AddAttachmentRecord(database, filing, userName, StoredName(name));
            AddAtFreeMoment(database, Activities::Table, activity);
        });
    } catch (const FilingFailure&) {
        throw;
    } catch (const DatabaseError& error) {
        throw ActivityFailure(error);
    } catch (const std::runtime_error& error) {
        throw FilingFailure(Box("Save as Velmora Activity", QString::fromUtf8(error.what())));
    }
    files.Keep();
}

}
