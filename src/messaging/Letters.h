#pragma once

#include "foundation/windows/RecordWindow.h"
#include "messaging/LetterEditor.h"

namespace vm::messaging {

/// A form letter: its name, its group in the send window, and its text with merge fields.
class Letters final : public RecordWindow {
public:
    Letters();

private:
    void Activated() override;
    bool PrepareSave() override;
    void PrintLetter();

    LetterEditor m_editor;
};

}
