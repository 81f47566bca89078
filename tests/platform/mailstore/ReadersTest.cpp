/*
 * Writes contacts, appointments and messages through the store, then has other programs read the
 * resulting files and checks what those print. The contact and calendar folders go to helper
 * functions, while mail is read by short Python scripts that use the standard library's own
 * parsers. Nothing is read back through our code, so a mistake shared by our writer and reader
 * would still show.
 */
#include "StoreTest.h"
#include "support/OtherPrograms.h"

namespace vm {

using testing::HasSubstr;
using namespace test;

/// The address book, the calendar and the mail that we write are read by the programs that people use beside ours.
TEST_F(StoreTest, AddressBookCalendarAndMailProgramsReadOurFiles)
{
    const QDir work(m_root.path());
    // The semicolon in the job title separates components in a vCard, so it has to be escaped to
    // arrive as text. The birthday is typed day first, and the expected 1985-04-12 shows that day
    // and month were not swapped.
    Saved(DefaultFolder::Contacts, {{"FullName", "Zoë Brandt"},
                                    {"CompanyName", "Birch & Co"},
                                    {"JobTitle", "Buyer; stores"},
                                    {"BusinessTelephoneNumber", "555 0101"},
                                    {"MobileTelephoneNumber", "0170 123"},
                                    {"BusinessAddressCity", "Bath"},
                                    {"Birthday", "12/04/1985"},
                                    {"Body", "Calls on Mondays"},
                                    {"Email1Address", "zoe@birch.example"}});
    const std::string card = AddressBookShows(work, m_store.GetDefaultFolder(DefaultFolder::Contacts).Path(), "Brandt");
    for (const char* text : {"Zoë", "Birch & Co", "Buyer; stores", "555 0101", "0170 123", "Bath", "1985-04-12",
                             "Calls on Mondays", "zoe@birch.example"})
        EXPECT_THAT(card, HasSubstr(text));

    Saved(DefaultFolder::Calendar,
          {{"Subject", "Service visit"}, {"Start", "01/07/2030 09:30:00"}, {"End", "01/07/2030 10:15:00"}});
    // The start has no time, so the entry is expected without a time range. The subject's leading
    // blank is kept: of the two blanks after the dash, the second is its own.
    Saved(DefaultFolder::Calendar, {{"Subject", " Stocktaking"}, {"Start", "02/07/2030"}});
    const std::string listed = CalendarLists(work, m_store.GetDefaultFolder(DefaultFolder::Calendar).Path(),
                                             "Europe/Berlin", "2030-07-01", "2030-07-03");
    EXPECT_THAT(listed, HasSubstr("09:30-10:15 Service visit"));
    EXPECT_THAT(listed, HasSubstr("\n-  Stocktaking"));

    Saved(DefaultFolder::Inbox, {{"Subject", "Größe der Lieferung"},
                                 {"To", "Ann Lee <ann@acme.example>"},
                                 {"Body", "Two crates.\nOne pallet."}});
    // With create=False the mailbox module raises an error for a missing folder instead of making
    // an empty one. decode=True undoes the transfer encoding, and the charset named in the message
    // then turns the bytes into text.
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

    // A message from elsewhere, changed here, keeps its headers and its attachment's bytes for the others.
    const ItemPointer changed = Arrived("From: =?UTF-8?B?SsO2cmc=?= <j@example.org>\r\n"
                                        "Subject: =?UTF-8?B?TXk=?= =?UTF-8?B?U3VydmV5?=\r\n"
                                        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                                        "Content-Type: text/plain\r\n\r\nOld\r\n--b\r\n"
                                        "Content-Type: application/octet-stream; name=\"=?UTF-8?B?w6Q=?= "
                                        "=?UTF-8?B?w7Y=?=.bin\"\r\n\r\n1\r\n2\r\n--b--\n");
    // Replaces the text part alone; the encoded headers and the attachment around it have to come
    // through the rewrite.
    changed->Set("Body", "New text");
    changed->Save();
    // The default policy makes Python decode the headers and offer addresses, get_body and
    // iter_attachments; without it the parser returns older message objects that lack them.
    const std::string read = OutputOf(
        "python3", {"-c",
                    "import email, email.policy, sys\n"
                    "message = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)\n"
                    "print(message['Subject'], message['From'].addresses[0].display_name, sep='|')\n"
                    "print(message.get_body(('plain',)).get_content().strip())\n"
                    "for part in message.iter_attachments():\n"
                    "    print(part.get_filename(), repr(part.get_payload(decode=True)), sep='|')\n",
                    changed->Path()});
    // repr shows the content's inner CRLF. The line break before the closing boundary is not part
    // of the content and must not appear.
    EXPECT_THAT(read, HasSubstr("MySurvey|Jörg\nNew text\näö.bin|b'1\\r\\n2'"));
}

}
