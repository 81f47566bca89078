#pragma once

#include "foundation/windows/RecordWindow.h"
#include "service/SubRowEditor.h"

class QLineEdit;

namespace vm::service {

/// An item installed at a customer's, with its parts, which are stored with it, and the requests logged for it.
class Inventory final : public RecordWindow {
public:
    Inventory();

private:
    void InitRecordForm() override;
    void SaveDependents(Database& database) override;
    void Activated() override;
    void Closing() override;
    void ShowContractDetails();
    void ShowHistory();

    SubRowEditor m_parts;
    TableGrid* m_history;
    QLineEdit* m_contractType;
    QLineEdit* m_contractStart;
    QLineEdit* m_contractExpiry;
};

}
