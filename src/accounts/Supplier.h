#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// A firm from which products are bought.
class Supplier : public RecordWindow {
public:
    Supplier();
};

}
