#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// A file filed under an account, with who added it and when.
class Attachment : public RecordWindow {
public:
    Attachment();
};

}
