#pragma once

#include <QString>

class QTextDocument;

// Rich text as RTF, the form in which letters and notes are stored. Any other text counts as plain text.
namespace vm::inline richtext {

bool IsRtf(QStringView text);

/// Replaces the document's content. Of broken RTF it keeps what can be read.
void LoadRichText(QTextDocument& document, const QString& rtfOrPlain);
/// Pure ASCII. Text without a colour of its own stays automatic.
QString ToRtf(const QTextDocument& document);

/// The text without its formatting, with "\n" between lines. Builds no document, so a grid may call it for each cell.
QString PlainTextOf(const QString& rtfOrPlain);
QString RtfFromPlainText(const QString& text);

}
