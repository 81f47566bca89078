#pragma once

namespace vm::sales {

/// Makes this feature's windows known to the rest of the program.
void Register();

}
