#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// One product of the firm's catalogue, with its prices, tax rate and supplier.
class Product : public RecordWindow {
public:
    Product();
};

}
