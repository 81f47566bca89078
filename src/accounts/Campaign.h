#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// A marketing campaign with its dates, budget and targets.
class Campaign : public RecordWindow {
public:
    Campaign();
};

}
