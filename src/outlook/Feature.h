#pragma once

namespace vm::outlook {

/// Makes this feature's windows known to the rest of the program.
void Register();

}
