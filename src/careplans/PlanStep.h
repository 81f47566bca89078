#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"

namespace vm::careplans {

/// One step of a care plan. The dialog stores the step itself; a refused value keeps it open with its input.
class PlanStep final : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        /// The step by position; for a new one its plan, number and user.
        RecordValues step;
    };

    /// The step as stored; none when the dialog was closed without saving.
    static std::optional<RecordValues> Edit(const FormArgs& args);

private:
    explicit PlanStep(const FormArgs& args);
    void Save();

    EditMode m_mode;
};

}
