#pragma once

#include <QString>

#include <optional>

namespace vm::inline system {

/// Why the desktop could not open or print something.
struct DesktopFailure {
    int code;
    QString reason;
};

enum class FileAction { Open, Print };

/// Hands the file to the desktop's program for it, without waiting for that program. Answers the failure, if any.
[[nodiscard]] std::optional<DesktopFailure> HandToDesktop(const QString& path, FileAction action);

}
