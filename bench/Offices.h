#pragma once

#include "bench/Bench.h"
#include "sample/Sample.h"

#include <memory>

namespace vm::shell {
class MainForm;
}

// What most rows do before they measure: open the sample office, and log in to it through a main window.
namespace vm::bench {

/// Points this process's settings at the office and opens its databases; throws when it cannot.
void OpenOffice(const Office& office);
/// Logs the user in to a main window of every feature, as the login window does; throws when it cannot.
std::unique_ptr<shell::MainForm> LogIn(const QString& userId = sample::Administrator);

}
