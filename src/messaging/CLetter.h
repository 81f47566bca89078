#pragma once

#include "messaging/LetterEditor.h"

namespace vm::messaging {

/// A one-off letter for the send window, written from nothing or from a form letter. It is never stored.
class CLetter final : public Window {
public:
    explicit CLetter(const QString& letter);

    /// The letter as saved; none when the user closed the editor without saving.
    static std::optional<QString> Edit(const QString& letter);

private:
    LetterEditor m_editor;
};

}
