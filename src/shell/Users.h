#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::shell {

/// A person who may log in, with the switches that shape the session. The stored password is never shown: a password
/// typed into its box replaces it, an untouched box keeps it.
class Users : public RecordWindow {
public:
    Users();

private:
    void InitRecordForm() override;
    void AdjustWrite(FieldValues& fields) override;
    void SaveDependents(Database& data) override;
    void Saved(EditMode before) override;

    bool m_passwordTyped = false;
};

}
