#pragma once

#include <QString>

#include <optional>

namespace vm::shell {

/// The desktop's own program that shows the system's hardware and software, when one is installed.
std::optional<QString> SystemInformationProgram();

/// Starts that program without waiting for it. Answers why it could not, if it could not.
std::optional<QString> StartSystemInformation();

}
