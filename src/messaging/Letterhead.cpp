/*
 * Builds one piece of HTML from the Company Details row, with logo, name, address and contact
 * lines, and inserts it at the top of the given document. The document is changed in place, and a
 * second call would add a second head. A failed read, a missing row or a blank company name leaves
 * it untouched.
 */
#include "messaging/Letterhead.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "platform/system/Paths.h"

#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace vm::messaging {
namespace {

// The colours and sizes of the documents' house style.
constexpr auto HeadHtml = R"(<table width="100%" cellspacing="0" cellpadding="0"><tr>
<td width="55%" style="border-bottom: 2px solid #1f4e79; padding-bottom: 8px">%1
<span style="font-family: Arial; font-size: 14pt; font-weight: bold; color: #1f4e79">%2</span><br>
<span style="font-family: Arial; font-size: 8pt; color: #66727f">%3</span></td>
<td width="45%" align="right" style="border-bottom: 2px solid #1f4e79; padding-bottom: 8px">
<span style="font-family: Arial; font-size: 8pt; color: #66727f">%4</span></td></tr></table>
<p style="margin: 0; font-size: 11pt">&nbsp;</p><p style="margin: 0; font-size: 11pt">&nbsp;</p>)";

QString Escaped(const Value& value)
{
    // Escaping comes first; the other way round the inserted break tags would themselves be
    // escaped and printed as text.
    return value.Text().toHtmlEscaped().replace('\n', "<br>");
}

QString LogoHtml(const QString& name)
{
    const QString path = ResolveStoredName(Global.DataFolder, name);
    const QSize size = name.isEmpty() ? QSize() : QImageReader(path).size();
    // No name, or a file whose size Qt cannot read, means no logo.
    if (size.isEmpty())
        return {};
    // Small logos are enlarged as well: 800 by 200 becomes 200 by 50, and 20 by 20 becomes 56 by
    // 56.
    const QSize fitted = size.scaled(200, 56, Qt::KeepAspectRatio);
    return QString(R"(<img width="%1" height="%2" src="%3"><br>)")
        .arg(QString::number(fitted.width()), QString::number(fitted.height()),
             QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped());
}

}

void AddLetterhead(QTextDocument& letter)
{
    std::optional<Record> firm;
    try {
        RepairingDamage([&] { firm = DataDb().SelectFirst(CompanyDetails::Table, {}, Reach::AllRows); });
    } catch (const DatabaseError&) {
        // A letter prints without its letterhead rather than not at all.
    }
    if (!firm || (*firm)[CompanyDetails::Company].Text().trimmed().isEmpty())
        return;

    QStringList reach;
    for (const auto& [label, position] :
         {std::pair{"Telephone ", CompanyDetails::Telephone}, std::pair{"Fax ", CompanyDetails::FaxNo},
          std::pair{"", CompanyDetails::EMailAddress}, std::pair{"", CompanyDetails::WebPage}}) {
        if (!(*firm)[position].Text().isEmpty())
            reach += label + Escaped((*firm)[position]);
    }
    // All four values go in with a single arg call, so a percent sequence inside them, such as %20
    // in the logo's path, is not taken for a placeholder.
    const QString head = QString(HeadHtml).arg(LogoHtml((*firm)[CompanyDetails::LogoImage].Text()),
                                               Escaped((*firm)[CompanyDetails::Company]),
                                               Escaped((*firm)[CompanyDetails::Address]), reach.join("<br>"));
    // An empty block of its own takes the letterhead, so that the letter's first paragraph keeps its format.
    QTextCursor cursor(&letter);
    // The split leaves the cursor in the second block, with the letter's text, so it has to return
    // to the start. The new first block has copied the first paragraph's format, which the reset
    // drops.
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.insertHtml(head);
}

}
