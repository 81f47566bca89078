#pragma once

#include "foundation/windows/RecordWindow.h"
#include "service/SubRowEditor.h"

namespace vm::service {

/// A return of goods, with the items returned, which are stored with it.
class RMA final : public RecordWindow {
public:
    RMA();

private:
    void InitRecordForm() override;
    void AdjustWrite(FieldValues& fields) override;
    void SaveDependents(Database& database) override;
    void Closing() override;

    SubRowEditor m_items;
};

}
