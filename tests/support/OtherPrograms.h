#pragma once

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

// The programs of this desktop that read the same address books, calendars and mail folders as the mail store.
namespace vm::test {

/// Runs another program and answers what it printed. Failing to run it, or a non-zero exit, fails the test.
inline std::string OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << qPrintable(program);
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << qPrintable(program);
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(program) << ": " << output.toStdString();
    return output.toStdString();
}

inline QString WriteConfig(const QDir& folder, const QString& name, const QByteArray& text)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) << qPrintable(name);
    return file.fileName();
}

/// What the address book program shows of the cards in `cards` that match `search`.
inline std::string AddressBookShows(const QDir& work, const QString& cards, const QString& search)
{
    const QString config =
        WriteConfig(work, "khard.conf",
                    "[addressbooks]\n[[office]]\npath = " + cards.toUtf8() + "\n[general]\ndefault_action = list\n");
    return OutputOf("khard", {"-c", config, "show", "--format", "yaml", search});
}

/// What the calendar program lists of the events in `events` from the day `from` to the day before `to`, each as
/// "start-end title" in the time zone `zone`.
inline std::string CalendarLists(const QDir& work, const QString& events, const QString& zone, const QString& from,
                                 const QString& to)
{
    const QString config =
        WriteConfig(work, "khal.conf",
                    "[calendars]\n[[office]]\npath = " + events.toUtf8() +
                        "\n[locale]\nlocal_timezone = " + zone.toUtf8() + "\ndefault_timezone = " + zone.toUtf8() +
                        "\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                        "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n[sqlite]\npath = " +
                        work.filePath("khal.db").toUtf8() + "\n");
    return OutputOf("khal", {"-c", config, "list", "--format", "{start-time}-{end-time} {title}", from, to});
}

}
