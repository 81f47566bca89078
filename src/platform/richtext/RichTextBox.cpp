/*
 * Edits stored rich text and gives it back exactly as it was set, unless the document has really
 * changed.
 */
#include "platform/richtext/RichTextBox.h"

#include "platform/richtext/Rtf.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace vm::inline richtext {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString RichTextBox::RtfText() const
{
    if (document()->isEmpty())
        return {};
    // The stored text is loaded afresh and both documents are written by ToRtf, so differences
    // that loading itself brings do not count as edits. The default fonts must match, or they
    // could show up as a change.
    QTextDocument asLoaded;
    asLoaded.setDefaultFont(document()->defaultFont());
    LoadRichText(asLoaded, m_loaded);
    const QString rtf = ToRtf(*document());
    return rtf == ToRtf(asLoaded) ? m_loaded : rtf;
}

void RichTextBox::SetRtfText(const QString& rtfOrPlain)
{
    m_loaded = rtfOrPlain;
    clear();
    LoadRichText(*document(), rtfOrPlain);
    setTextCursor(QTextCursor(document()));
}

/// Pasted text passes through RTF, so that the box shows nothing that a save would lose.
void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasHtml() || !acceptRichText() || isReadOnly())
        return QTextEdit::insertFromMimeData(source);
    QTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    pasted.setHtml(source->html());
    LoadRichText(pasted, ToRtf(pasted));
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

}
