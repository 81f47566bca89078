/*
 * Puts messages with awkward headers, boundaries and line ends into the inbox and checks the
 * subject, sender, body and attachments that the store makes of them. Most tests build the raw
 * bytes by hand, pass them to Arrived, which files them under a fresh name and opens that item,
 * and compare the result with exact texts and bytes. One test goes the other way, saving a draft
 * and reading it back.
 */
#include "StoreTest.h"

// Messages in the forms that mail programs write them, beyond the tidy ones.
namespace vm {

using testing::ElementsAre;

namespace {

// Holds just the name and bytes of an attachment, so that ElementsAre can compare a whole list
// with == in one check.
struct Named {
    QString fileName;
    QByteArray content;

    bool operator==(const Named&) const = default;
    // GoogleTest finds this by the type of its argument. PrintToString escapes control characters,
    // so a carriage return lost from the content shows up in the failure message.
    friend void PrintTo(const Named& named, std::ostream* out)
    {
        *out << testing::PrintToString(named.fileName.toStdString()) << ": "
             << testing::PrintToString(named.content.toStdString());
    }
};

// Keeps the order in which the message lists its attachments, as ElementsAre compares place by
// place.
std::vector<Named> AttachmentsOf(const StoreItem& mail)
{
    std::vector<Named> named;
    for (const Attachment& attachment : mail.Attachments())
        named.push_back({attachment.fileName, attachment.content});
    return named;
}

}

TEST_F(StoreTest, EveryHeaderOfSeveralEncodedWordsIsReadWhole)
{
    // Each line as a mail program splits a long header: words padded on their own, folded, mixed B and Q, a
    // character split across two words, a language tag, and words in a quoted name.
    const struct {
        // Raw header text. Blanks between two neighbouring encoded words are dropped, so a blank
        // that belongs to the text has to stand inside a word: the "_" in "_M=FCller" is the one
        // shown in "für Müller".
        QByteArray subject;
        // In the third case =C3 and =A4 stand in separate words. Neither is a character alone, so
        // their bytes have to be joined before decoding to give "ä".
        QByteArray from;
        /// The parameters of the attachment's disposition.
        QByteArray fileName;
        QString shownSubject;
        QString shownSender;
        QString shownFileName;
    } cases[]{
        {"=?UTF-8?B?TXk=?= =?UTF-8?B?U3VydmV5?=", "=?UTF-8?B?SsO2?= =?UTF-8?B?cmc=?= <j@example.org>",
         "filename=\"=?UTF-8?B?w6Q=?= =?UTF-8?B?w7Y=?=.pdf\"", "MySurvey", "Jörg", "äö.pdf"},
        {"=?utf-8?B?R3LDvMOfZSBhdXM=?=\n =?utf-8?B?IEvDtmxu?=", "\"=?utf-8?Q?Zo=C3=AB?= Lee\" <z@example.org>",
         "filename=\"=?utf-8?Q?Pr=C3=A4?= =?utf-8?Q?sentation.pptx?=\"", "Grüße aus Köln", "Zoë Lee",
         "Präsentation.pptx"},
        {"=?iso-8859-1?Q?Angebot_f=FCr?= =?iso-8859-1?Q?_M=FCller?=", "=?UTF-8?Q?=C3?= =?UTF-8?Q?=A4?= <a@example.org>",
         "filename=\"=?ISO-8859-1?B?UHLkc2VudGF0aW9u?=.doc\"", "Angebot für Müller", "ä", "Präsentation.doc"},
        {"Re: =?UTF-8?B?0J/RgNC4?= =?UTF-8?Q?=D0=B2=D0=B5=D1=82_and_?= =?KOI8-R*ru?B?8NLJ18XU?= end",
         "plain@example.org", "filename=\"plain.txt\"", "Re: Привет and Привет end", "plain@example.org", "plain.txt"},
        {"=?windows-1252?Q?=93Quoted=94?=", "\"Lee, Ann\" <ann@example.org>",
         "filename*0*=UTF-8''Pr%C3%A4; filename*1*=sentation.key", "“Quoted”", "Lee, Ann", "Präsentation.key"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.shownSubject.toStdString());
        // The file name parameters come last on their line, which lets a case supply several of
        // them, such as a name continued from filename*0* in filename*1*.
        const QByteArray bytes = "From: " + item.from + "\nSubject: " + item.subject +
                                 "\nContent-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nHi\n"
                                 "--b\nContent-Type: application/octet-stream\nContent-Disposition: attachment; " +
                                 item.fileName + "\n\nx\n--b--\n";
        const ItemPointer mail = Arrived(bytes);
        ExpectProperties(*mail, {{"Subject", item.shownSubject}, {"SenderName", item.shownSender}});
        // Stops the test here if the attachment is missing, because the next line indexes the
        // list.
        ASSERT_EQ(mail->Attachments().size(), 1U);
        EXPECT_EQ(mail->Attachments()[0].fileName, item.shownFileName);
    }
}

TEST_F(StoreTest, ASubjectAndTheNamesOfPeopleKeepTheirBlanks)
{
    // The runs of blanks have to pass through both writing and reading, although blanks are also
    // where a long header may be folded. Bob has a name and no address, and is expected back in
    // that form.
    const ItemPointer mail = Saved(DefaultFolder::Drafts, {{"Subject", "MySurvey.com:  You have  won"},
                                                           {"To", "Ann  Lee <ann@example.org>; Bob   Berg"}});
    ExpectProperties(*mail,
                     {{"Subject", "MySurvey.com:  You have  won"}, {"To", "Ann  Lee <ann@example.org>; Bob   Berg"}});
}

TEST_F(StoreTest, APartIsKeptByteForByteWhateverTheLineEndsAroundIt)
{
    // All lines end in CRLF except the very last, which ends in a bare line feed, so the end of
    // the file does not tell which line ends the parts use.
    const QByteArray bytes = "Subject: Files\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                             "Content-Type: text/plain\r\n\r\nSee both.\r\n--b\r\n"
                             "Content-Type: application/octet-stream; name=one.bin\r\n\r\n1\r\n2\r\n--b\r\n"
                             "Content-Type: application/octet-stream; name=two.bin\r\n\r\nlast\r\n--b--\n";
    const ItemPointer mail = Arrived(bytes);
    // The line break before a boundary belongs to the boundary: "1\r\n2\r\n" yields "1\r\n2".
    // Removing just the line feed would leave a stray carriage return at the end of the content.
    EXPECT_THAT(AttachmentsOf(*mail), ElementsAre(Named{"one.bin", "1\r\n2"}, Named{"two.bin", "last"}));
    EXPECT_EQ(mail->Get("Body"), "See both.");
}

TEST_F(StoreTest, AnAttachedMessageIsKeptAsItCameWhateverItsLineEndsAndFirstLine)
{
    // As mail programs forward a message: its CRLF lines, sometimes after the line that an mbox file put before it,
    // sometimes encoded although the format forbids that, and with a last line break or without one.
    const QByteArray forwarded = "From ann@example.org Tue Mar  5 09:00:00 2030\r\nFrom: Ann <ann@example.org>\r\n"
                                 "Subject: Order\r\nContent-Type: text/plain\r\n\r\nTwo\r\nlines\r\n";
    // The search includes the colon, so it passes over the mbox line "From ann@..." and finds the
    // real header.
    const QByteArray plain = forwarded.mid(forwarded.indexOf("From: "));
    const QByteArray unixLines = QByteArray(plain).replace("\r\n", "\n");
    // Adds a CRLF after the content for the boundary that follows. A message that ends in its own
    // line break therefore has two, and has to keep the first.
    const auto part = [](const QByteArray& headers, const QByteArray& content) {
        return "--b\r\nContent-Type: message/rfc822\r\n" + headers + "\r\n" + content + "\r\n";
    };
    // The order is: with the mbox line, as base64, without its last line break, and with bare line
    // feeds inside a CRLF message. The last part's own headers end in a line feed too, so the line
    // ends change in the middle of the block.
    const QByteArray bytes = "Subject: Fwd\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                             "Content-Type: text/plain\r\n\r\nSee below.\r\n" +
                             part("Content-Disposition: attachment; filename=order.eml\r\n", forwarded) +
                             part("Content-Transfer-Encoding: base64\r\n", plain.toBase64()) +
                             part({}, plain.chopped(2)) + "--b\r\nContent-Type: message/rfc822\n\n" + unixLines +
                             "\n--b--\r\n";
    const ItemPointer mail = Arrived(bytes);
    // The base64 part comes out decoded, and the three parts that carry no name share the same
    // default one.
    EXPECT_THAT(AttachmentsOf(*mail),
                ElementsAre(Named{"order.eml", forwarded}, Named{"Attachment.eml", plain},
                            Named{"Attachment.eml", plain.chopped(2)}, Named{"Attachment.eml", unixLines}));
    EXPECT_EQ(mail->Get("Body"), "See below.");
    // The message itself still has its original bytes after its parts were taken out.
    EXPECT_EQ(mail->Content(), bytes);
}

TEST_F(StoreTest, APartThatGivesNoFileNameIsNamedFromWhereItSaysOrWhatItHolds)
{
    const QByteArray bytes =
        "Subject: Parts\nContent-Type: multipart/related; boundary=b\n\n--b\n"
        "Content-Type: text/html\nContent-Location: http://example.org/page.html\n\n<p>Page</p>\n"
        "--b\nContent-Type: image/png\nContent-Location: http://example.org/img/logo%20big.png?v=2\n"
        "Content-Transfer-Encoding: base64\n\nAAEC\n"
        "--b\nContent-Type: application/pdf; NAME=\"terms.pdf\"\nContent-Disposition: inline; "
        "filename=\"\"\n\nPDF\n"
        "--b\nContent-Type: application/pdf\n\nPDF\n"
        "--b\nContent-Type: application/x-unheard-of\n\n?\n--b--\n";
    // Five parts give four attachments, since the HTML page becomes the body.
    const ItemPointer mail = Arrived(bytes);
    EXPECT_EQ(mail->Get("Body"), "Page");
    QStringList names;
    for (const Attachment& attachment : mail->Attachments())
        names += attachment.fileName;
    // The picture takes the last piece of its location, with %20 decoded and the query cut off.
    // The empty filename counts as none, so the type's NAME is used. Without any name the type
    // decides the ending, and an unknown type gets no ending.
    EXPECT_THAT(names, ElementsAre("logo big.png", "terms.pdf", "Attachment.pdf", "Attachment"));
}

TEST_F(StoreTest, AMalformedHeaderBlockStillShowsTheTextAndTheAttachments)
{
    // The line before the first boundary is meant for old readers and must not appear in the body.
    // The boundary holds a blank, so it has to be quoted where a header names it.
    const QByteArray parts = "This is a multi-part message in MIME format.\n--=_b 1\nContent-Type: text/plain\n\n"
                             "The text.\n--=_b 1\nContent-Type: application/pdf; name=a.pdf\n\nPDF\n--=_b 1--\n";
    // In the first two blocks the multipart type has to win over text/plain, whether it stands
    // above or below it. The third gives no boundary at all, so it has to be found in the body.
    const QByteArray headerBlocks[]{
        // A list server added its own type below the sender's.
        "Subject: s\nContent-Type: multipart/mixed; boundary=\"=_b 1\"\nContent-Type: text/plain; charset=us-ascii\n",
        "Subject: s\nContent-Type: text/plain\nContent-Type: multipart/alternative;\n boundary=\"=_b 1\"\n",
        "Subject: s\nMIME-Version: 1.0\nContent-Type: multipart/mixed\n",
        // The type's line was broken off, so the boundary stands on a line of its own.
        "Subject: s\nMIME-Version: 1.0\nContent-Type: multipart/mixed;\nboundary=\"=_b 1\"\n",
    };
    for (const QByteArray& headers : headerBlocks) {
        SCOPED_TRACE(headers.toStdString());
        // The headers end in a line feed, and the one added here makes the empty line that closes
        // the block.
        const ItemPointer mail = Arrived(headers + "\n" + parts);
        EXPECT_EQ(mail->Get("Body"), "The text.");
        EXPECT_THAT(AttachmentsOf(*mail), ElementsAre(Named{"a.pdf", "PDF"}));
    }
    // A text that merely speaks of boundaries, or quotes a message whole, is shown as it is.
    for (const QByteArray& text : {QByteArray("Subject: s\n\nCut here:\n--cut\nnot a header\n--cut--\n"),
                                   "Subject: s\nContent-Type: text/plain\n\n" + parts}) {
        // Adding 2 steps over the empty line, and chopped(1) takes off the last line break, which
        // the body is expected to leave out.
        const qsizetype header = text.indexOf("\n\n") + 2;
        EXPECT_EQ(Arrived(text)->Get("Body"), QString::fromUtf8(text.mid(header).chopped(1)));
    }
}

}
