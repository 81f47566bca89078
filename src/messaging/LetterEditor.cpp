/*
 * Builds a rich text box and a row of tool buttons that act on its selection or caret. Tools ties
 * each button to a private method; these change the box's document directly, and the class keeps
 * no formatting state of its own. Tokens picked in DBField reach the text through Insert, a
 * returned reference being put in the brackets that the merging code looks for. The handlers
 * capture this object, so it must live as long as its buttons can be pressed.
 */
#include "messaging/LetterEditor.h"

#include "messaging/DBField.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/Modal.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>

namespace vm::messaging {
namespace {

/// Qt keeps indents in pixels of the screen; the commands move them by twips.
constexpr double PixelsPerTwip = 1.0 / 15.0;

}

LetterEditor::LetterEditor(Window& window, const QString& boxName)
    : m_window(window), m_box(Named(new RichTextBox, boxName))
{
    m_box->setMinimumSize(480, 240);
    // Text that names no font of its own is written, and printed, in the font of the installed letters, not in the
    // smaller one of the screen.
    QFont letterFont("Arial");
    letterFont.setPointSize(11);
    m_box->setFont(letterFont);
}

Item LetterEditor::Tools()
{
    auto* row = new QHBoxLayout;
    int index = 0;
    // Buttons are named by their place, cmdButton_0 to cmdButton_8. Letters gives cmdButton_9 to
    // its save button, so a further tool here would take a name already in use.
    const auto tool = [&](const char* tag, const char* caption, const char* icon, Window::Handler handler) {
        row->addWidget(
            m_window.ToolCommand({"cmdButton_" + QString::number(index++), tag, caption, icon}, std::move(handler)));
    };
    tool("Font", "&Font", "preferences-desktop-font", [this] { ChooseFont(); });
    tool("Left", "Left", "format-justify-left", [this] { Align(Qt::AlignLeft); });
    tool("Centre", "Centre", "format-justify-center", [this] { Align(Qt::AlignHCenter); });
    tool("Right", "Right", "format-justify-right", [this] { Align(Qt::AlignRight); });
    tool("Para1", "Indent", "format-indent-more", [this] { Indent(720); });
    tool("Para2", "Outdent", "format-indent-less", [this] { Indent(-720); });
    tool("Bullet", "Bullets", "format-list-unordered", [this] { ToggleBullets(); });
    tool("Field", "F&ield", "insert-table", [this] { InsertToken(true); });
    tool("Constant", "C&onstant", "insert-text", [this] { InsertToken(false); });
    row->addStretch();
    return row;
}

void LetterEditor::Insert(const QString& text)
{
    m_box->setFocus();
    m_box->textCursor().insertText(text);
}

void LetterEditor::ChooseFont()
{
    QFontDialog dialog(m_box->currentFont());
    dialog.setObjectName("FontDialog");
    dialog.setWindowTitle("Font");
    if (RunModal(dialog, &m_window) != QDialog::Accepted)
        return;
    QTextCharFormat format;
    format.setFont(dialog.selectedFont());
    m_box->mergeCurrentCharFormat(format);
}

void LetterEditor::Align(Qt::Alignment alignment)
{
    m_box->setAlignment(alignment);
}

void LetterEditor::Indent(int twips)
{
    QTextCursor cursor = m_box->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // A paragraph counts as soon as the selection touches it; with no selection start equals end,
    // and the caret's own paragraph is taken.
    for (QTextBlock block = m_box->document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        QTextCursor each(block);
        // Starting from the block's own format keeps its other properties, as setBlockFormat
        // replaces the whole. One step is 720 / 15 = 48 pixels, so outdenting a margin of 20 gives
        // max(0, -28) = 0.
        QTextBlockFormat format = block.blockFormat();
        // An indent never goes below the margin.
        format.setLeftMargin(std::max(0.0, format.leftMargin() + twips * PixelsPerTwip));
        each.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void LetterEditor::ToggleBullets()
{
    QTextCursor cursor = m_box->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Bullets come off only when every touched paragraph has them; a mixed selection becomes
    // bulleted throughout.
    bool allBulleted = true;
    for (QTextBlock block = m_box->document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next())
        allBulleted = allBulleted && block.textList();
    cursor.beginEditBlock();
    if (allBulleted) {
        for (QTextBlock block = m_box->document()->findBlock(start); block.isValid() && block.position() <= end;
             block = block.next()) {
            // Qt turns the list's indent into the block's own when the block leaves the list,
            // hence setIndent(0) below. The format must be read after the removal: an earlier copy
            // would still carry the list and put the block back in it.
            if (QTextList* list = block.textList())
                list->remove(block);
            QTextCursor each(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            each.setBlockFormat(format);
        }
    } else {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        cursor.createList(bullets);
    }
    cursor.endEditBlock();
}

void LetterEditor::InsertToken(bool field)
{
    const auto reference = DBField::Pick({.mode = field ? DBField::Mode::Fields : DBField::Mode::Constants,
                                          .insert = [this](const QString& token) { Insert(token); }});
    if (reference && !reference->isEmpty())
        Insert('[' + *reference + ']');
}

}
