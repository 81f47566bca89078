#pragma once

#include "foundation/windows/Window.h"

namespace vm::inline richtext {
class RichTextBox;
}

namespace vm::messaging {

/// The editor that form letters and custom letters share: their text, and the tools that format it and insert merge
/// tokens. The tools are the window's commands; `Tools` lays them out.
class LetterEditor {
public:
    LetterEditor(Window& window, const QString& boxName);

    RichTextBox& Box() const { return *m_box; }
    /// The row of formatting and token commands, in the order of their design.
    Item Tools();

    /// Puts text at the caret, in place of any selection.
    void Insert(const QString& text);

private:
    void ChooseFont();
    void Align(Qt::Alignment alignment);
    void Indent(int twips);
    void ToggleBullets();
    void InsertToken(bool field);

    Window& m_window;
    RichTextBox* m_box;
};

}
