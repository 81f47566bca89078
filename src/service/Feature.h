#pragma once

namespace vm::service {

/// Registers the windows of service requests and known problems.
void Register();

}
