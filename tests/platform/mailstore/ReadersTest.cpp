#include "StoreTest.h"

#include <QProcess>

namespace vm {

using testing::HasSubstr;

namespace {

/// Runs another program of this desktop and answers what it printed; a failure to run or a non-zero exit fails.
std::string Output(const QString& program, const QStringList& arguments)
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

}

/// The address book, the calendar and the mail that we write are read by the programs that people use beside ours.
class Readers : public StoreTest {
protected:
    QString Config(const QString& name, const QByteArray& text) const
    {
        const QString path = m_root.filePath(name);
        WriteAtomically(path, text, m_root.path());
        return path;
    }
};

TEST_F(Readers, AddressBookCalendarAndMailProgramsReadOurFiles)
{
    Saved(DefaultFolder::Contacts, {{"FullName", "Zoë Brandt"},
                                    {"CompanyName", "Birch & Co"},
                                    {"BusinessTelephoneNumber", "555 0101"},
                                    {"Email1Address", "zoe@birch.example"}});
    const QString cards = Config("khard.conf", "[addressbooks]\n[[office]]\npath = " +
                                                   m_store.GetDefaultFolder(DefaultFolder::Contacts).Path().toUtf8() +
                                                   "\n[general]\ndefault_action = list\n");
    const std::string listed = Output("khard", {"-c", cards, "show", "--format", "yaml", "Brandt"});
    EXPECT_THAT(listed, HasSubstr("Zoë"));
    EXPECT_THAT(listed, HasSubstr("Birch & Co"));
    EXPECT_THAT(listed, HasSubstr("555 0101"));
    EXPECT_THAT(listed, HasSubstr("zoe@birch.example"));

    Saved(DefaultFolder::Calendar,
          {{"Subject", "Service visit"}, {"Start", "01/07/2030 09:30:00"}, {"End", "01/07/2030 10:15:00"}});
    const QString calendar =
        Config("khal.conf",
               "[calendars]\n[[office]]\npath = " + m_store.GetDefaultFolder(DefaultFolder::Calendar).Path().toUtf8() +
                   "\n[locale]\nlocal_timezone = Europe/Berlin\ndefault_timezone = Europe/Berlin\n"
                   "timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                   "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                   "[sqlite]\npath = " +
                   m_root.filePath("khal.db").toUtf8() + "\n");
    EXPECT_THAT(Output("khal", {"-c", calendar, "list", "--format", "{start-time}-{end-time} {title}", "2030-07-01",
                                "2030-07-02"}),
                HasSubstr("09:30-10:15 Service visit"));

    Saved(DefaultFolder::Inbox, {{"Subject", "Größe der Lieferung"},
                                 {"To", "Ann Lee <ann@acme.example>"},
                                 {"Body", "Two crates.\nOne pallet."}});
    const std::string mail = Output(
        "python3", {"-c",
                    "import mailbox, sys\n"
                    "for message in mailbox.Maildir(sys.argv[1], create=False):\n"
                    "    from email.header import decode_header, make_header\n"
                    "    print(make_header(decode_header(message['Subject'])), message['To'], sep='|')\n"
                    "    print(message.get_payload(decode=True).decode(message.get_content_charset() or 'ascii'))\n",
                    m_store.GetDefaultFolder(DefaultFolder::Inbox).Path()});
    EXPECT_THAT(mail, HasSubstr("Größe der Lieferung|Ann Lee <ann@acme.example>"));
    EXPECT_THAT(mail, HasSubstr("Two crates.\nOne pallet."));
}

}
