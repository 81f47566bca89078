#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"

namespace vm::service {

/// The dialog in which one entry of a request's work log is recorded. It writes the entry itself; the duration is
/// typed in minutes and stored in hours.
class RActivity : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        /// The entry as stored, or as a new one starts.
        RecordValues activity;
    };

    /// True when the entry was stored.
    static bool Edit(const FormArgs& args);

private:
    explicit RActivity(const FormArgs& args);
    void DefaultChargeRate();
    void Save();
    void Activated() override;

    EditMode m_mode;
};

}
