#pragma once

namespace vm::app {

/// Lets every feature register its windows. This is the one place that knows them all.
void RegisterFeatures();

}
