#pragma once

namespace vm::activities {

/// Registers the activity windows, the diary and the to-do list.
void Register();

}
