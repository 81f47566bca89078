#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::accounts {

/// One entry of the firm's list of sales documents: a file that users print or send to customers.
class DocDetails : public RecordWindow {
public:
    DocDetails();
};

}
