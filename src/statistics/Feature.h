#pragma once

namespace vm::statistics {

/// Makes this feature's windows known to the rest of the program.
void Register();

}
