#pragma once

namespace vm::accounts {

/// Makes this feature's windows known to the rest of the program.
void Register();

}
