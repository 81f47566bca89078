#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::service {

/// An entry of the knowledge base: a known problem of a product, and how to resolve it.
class Problem final : public RecordWindow {
public:
    Problem();
};

}
