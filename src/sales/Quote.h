#pragma once

#include "sales/DocumentWindow.h"

namespace vm::sales {

/// A quotation to a customer: its lines and totals, from which a sales order can later be filled.
class Quote : public DocumentWindow {
public:
    Quote();

protected:
    bool PrepareSave() override;
    void SaveDependents(Database& database) override;
};

}
