#pragma once

namespace vm::records {

/// Makes this feature's windows known to the rest of the program.
void Register();

}
