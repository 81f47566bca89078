#pragma once

#include "foundation/data/Databases.h"
#include "support/OfficeTest.h"

#include <QDirIterator>
#include <QProcess>

namespace vm::office {

using namespace test;

struct MailAttachment {
    QString fileName;
    QByteArray content;
};

/// An office with one account, whose user is about to file an item from another program.
class OfficeFilingTest : public OfficeTest {
protected:
    OfficeFilingTest()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Tools"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Tools"}, {Contacts::ContactName, "Mia Lund"}});
    }

    /// A message file with a plain body and the attachments.
    QString Mail(const QString& name, const QString& subject, const QString& body,
                 const std::vector<MailAttachment>& attachments = {}) const
    {
        QByteArray text = "From: Ann Berg <ann@example.com>\nTo: sales@example.com\nSubject: " + subject.toUtf8() +
                          "\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"part\"\n\n--part\n"
                          "Content-Type: text/plain; charset=utf-8\n\n" +
                          body.toUtf8() + "\n";
        for (const MailAttachment& attachment : attachments) {
            text += "--part\nContent-Type: application/octet-stream\nContent-Disposition: attachment; filename=\"" +
                    QString(attachment.fileName).replace("\\", "\\\\").toUtf8() +
                    "\"\nContent-Transfer-Encoding: base64\n\n" + attachment.content.toBase64() + "\n";
        }
        text += "--part--\n";
        return Write(name, text);
    }

    /// A file of the open formats, zipped as office programs zip them, with its metadata member.
    QString Zipped(const QString& name, const QString& member, const QString& xml) const
    {
        const QString path = TemporaryFile(name);
        QProcess python;
        python.start("python3", {"-c",
                                 "import sys, zipfile\n"
                                 "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                 "    z.writestr('mimetype', 'application/octet-stream')\n"
                                 "    z.writestr(sys.argv[2], sys.argv[3])\n",
                                 path, member, xml});
        python.waitForFinished();
        if (python.exitCode() != 0)
            throw std::runtime_error(python.readAllStandardError().toStdString());
        return path;
    }

    QString Write(const QString& name, const QByteArray& content) const
    {
        QFile file(TemporaryFile(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("The test cannot write its file.");
        return file.fileName();
    }

    static QString AttachmentsFolder() { return DataFile("Attachments"); }

    /// The names of the files in the Attachments folder, sorted.
    static QStringList FiledNames()
    {
        QStringList names = QDir(AttachmentsFolder()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    static QByteArray FiledContent(const QString& name)
    {
        QFile file(AttachmentsFolder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::vector<Record> Rows(const QString& table)
    {
        return DataDb().SelectAll("SELECT * FROM [" + table + "] ORDER BY DateTime", {}, Reach::AllRows);
    }

    /// Works the save window, which the library has shown.
    static void FillIn(QWidget& window, const QString& customer, const QString& saveOption = {},
                       const QString& attachOption = {})
    {
        Type(window, "CustomerName", customer);
        if (!saveOption.isEmpty())
            Click(window, saveOption);
        if (!attachOption.isEmpty())
            Click(window, attachOption);
        Click(window, "bSave");
    }

    /// The library closes both databases when its window closes; the test goes on reading them.
    static void ReopenDatabases() { ASSERT_TRUE(OpenDefinitionsDatabase()); }
};

}
