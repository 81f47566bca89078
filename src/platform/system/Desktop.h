#pragma once

#include <QStringList>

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
/// Has the desktop's mail program show a new message, given as a "mailto:" address, with these files attached.
[[nodiscard]] std::optional<DesktopFailure> HandToMailProgram(const QString& mailto, const QStringList& attachments);
/// Asks the desktop's handler of "tel:" addresses to place the call; the program does not wait for it.
/// Without a handler the failure is "No application associated…"; a handler that failed is the program's failure.
[[nodiscard]] std::optional<DesktopFailure> HandToDialler(const QString& telAddress);

}
