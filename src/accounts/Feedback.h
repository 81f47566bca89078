#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// A numbered piece of feedback that an account gave about a product, and its review.
class Feedback : public RecordWindow {
public:
    Feedback();

private:
    bool PrepareSave() override;
};

}
