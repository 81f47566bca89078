/*
 * Lets the user edit a letter in a dialog and returns it as RTF when Save accepted the dialog, or
 * nothing otherwise.
 */
#include "messaging/CLetter.h"

#include "platform/richtext/RichTextBox.h"

namespace vm::messaging {

CLetter::CLetter(const QString& letter)
    : Window({.name = "CLetter",
              .windowKey = "Custom Letter",
              .caption = "Create Custom Letter",
              .icon = "document-edit",
              .size = Twips{9435, 6345}}),
      m_editor(*this, "CustomLetter")
{
    SetTag(m_editor.Box(), "Contents");
    m_editor.Box().setToolTip("Enter custom letter details");
    // Tab types a tab into the letter instead of moving the focus on to the buttons.
    m_editor.Box().setTabChangesFocus(false);
    QPushButton* save = Command({"cmdButton_9", "Save", "&Save", "document-save"}, [this] { accept(); });
    Lay(Column{m_editor.Tools(), Grow(&m_editor.Box()), Commands{save, CloseCommand("cmdButton_10")}});
    m_editor.Box().SetRtfText(letter);
}

std::optional<QString> CLetter::Edit(const QString& letter)
{
    CLetter editor(letter);
    if (!editor.ShowModal())
        return {};
    // The editor lives on this function's stack, so its text can still be read after the dialog
    // has closed.
    return editor.m_editor.Box().RtfText();
}

}
