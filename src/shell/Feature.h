#pragma once

namespace vm::shell {

/// Registers the shell's windows.
void Register();

}
