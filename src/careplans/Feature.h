#pragma once

namespace vm::careplans {

/// Registers the care plan and call script windows.
void Register();

}
