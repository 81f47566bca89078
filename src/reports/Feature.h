#pragma once

namespace vm::reports {

/// Registers the report picker and the window of report definitions.
void Register();

}
