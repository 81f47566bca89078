#pragma once

#include "platform/printing/Printer.h"

#include <QPrinter>

#include <memory>

namespace vm::inline printing {

/// Qt's device for a printer, with its paper and options. For this folder only.
std::unique_ptr<QPrinter> DeviceFor(const Printer& printer);

}
