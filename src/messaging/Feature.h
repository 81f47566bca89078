#pragma once

namespace vm::messaging {

/// Registers the post office's windows, the send window and the dialling window.
void Register();

}
