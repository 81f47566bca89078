#pragma once

#include "careplans/LinesWindow.h"

namespace vm::careplans {

/// A call script: a named list of items, each a question with its kind of answer, that a user follows on the phone.
class Script final : public LinesWindow {
public:
    Script();

private:
    void AddLine(qint64 number) override;
    void EditLine(const RecordValues& line) override;
    /// Runs the script as the window shows it, and records nothing.
    void Test();
};

}
