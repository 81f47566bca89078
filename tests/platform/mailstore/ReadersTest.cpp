#include "StoreTest.h"
#include "support/OtherPrograms.h"

namespace vm {

using testing::HasSubstr;
using namespace test;

/// The address book, the calendar and the mail that we write are read by the programs that people use beside ours.
TEST_F(StoreTest, AddressBookCalendarAndMailProgramsReadOurFiles)
{
    const QDir work(m_root.path());
    Saved(DefaultFolder::Contacts, {{"FullName", "Zoë Brandt"},
                                    {"CompanyName", "Birch & Co"},
                                    {"BusinessTelephoneNumber", "555 0101"},
                                    {"Email1Address", "zoe@birch.example"}});
    const std::string card = AddressBookShows(work, m_store.GetDefaultFolder(DefaultFolder::Contacts).Path(), "Brandt");
    for (const char* text : {"Zoë", "Birch & Co", "555 0101", "zoe@birch.example"})
        EXPECT_THAT(card, HasSubstr(text));

    Saved(DefaultFolder::Calendar,
          {{"Subject", "Service visit"}, {"Start", "01/07/2030 09:30:00"}, {"End", "01/07/2030 10:15:00"}});
    EXPECT_THAT(CalendarLists(work, m_store.GetDefaultFolder(DefaultFolder::Calendar).Path(), "Europe/Berlin",
                              "2030-07-01", "2030-07-02"),
                HasSubstr("09:30-10:15 Service visit"));

    Saved(DefaultFolder::Inbox, {{"Subject", "Größe der Lieferung"},
                                 {"To", "Ann Lee <ann@acme.example>"},
                                 {"Body", "Two crates.\nOne pallet."}});
    const std::string mail = OutputOf(
        "python3", {"-c",
                    "import mailbox, sys\n"
                    "from email.header import decode_header, make_header\n"
                    "for message in mailbox.Maildir(sys.argv[1], create=False):\n"
                    "    print(make_header(decode_header(message['Subject'])), message['To'], sep='|')\n"
                    "    print(message.get_payload(decode=True).decode(message.get_content_charset() or 'ascii'))\n",
                    m_store.GetDefaultFolder(DefaultFolder::Inbox).Path()});
    EXPECT_THAT(mail, HasSubstr("Größe der Lieferung|Ann Lee <ann@acme.example>"));
    EXPECT_THAT(mail, HasSubstr("Two crates.\nOne pallet."));
}

}
