#pragma once

#include "office/Items.h"

// One call of the library: the item that a host hands over is filed through the save window.
namespace vm::office {

/// Opens the definitions, lets the user file the item in the file at `path` through the save window, and closes both
/// databases again. Reports every failure to the user and throws nothing. True when the item was filed.
bool FileThroughSaveWindow(const QString& path, SaveMode mode) noexcept;

}
