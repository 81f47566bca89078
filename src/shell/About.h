#pragma once

#include "foundation/windows/Window.h"

namespace vm::shell {

/// Names the program and its version, and starts the desktop's system information.
class About : public Window {
public:
    About();
};

}
