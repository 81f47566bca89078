#include "platform/system/Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <future>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vm::inline system {

namespace {

using namespace std::chrono_literals;

const DesktopFailure OutOfMemory{0, "Out of memory"};
const DesktopFailure FileNotFound{2, "File not found"};
const DesktopFailure PathNotFound{3, "Path not found"};
const DesktopFailure AccessDenied{5, "Access denied"};
const DesktopFailure InvalidProgram{11, "Associated EXE is invalid"};
const DesktopFailure NoApplication{31, "No application associated with this file"};
const DesktopFailure ProgramFailed{32, "The associated application reported a failure"};

/// A program that has not failed within this time counts as started.
constexpr auto TimeToFail = 1s;

/// The program and its arguments; empty when nothing can print such a file.
QStringList PrintCommand(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QString name = type.name();
    if (name == "application/pdf" || name == "application/postscript" || name.startsWith("image/"))
        return {"lp", path};
    static const QStringList officeTypes{"rtf",           "html",           "msword",      "ms-excel",
                                         "ms-powerpoint", "officedocument", "opendocument"};
    if (std::ranges::any_of(officeTypes, [&](const QString& office) { return name.contains(office); }))
        return {"soffice", "-p", path};
    return type.inherits("text/plain") ? QStringList{"lp", path} : QStringList();
}

/// Starts the command in a session of its own, so that it outlives this program. Answers the error number.
int Spawn(const QStringList& command, pid_t& child)
{
    std::vector<QByteArray> words;
    std::vector<char*> arguments;
    for (const QString& word : command)
        arguments.push_back(words.emplace_back(QFile::encodeName(word)).data());
    arguments.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const int error = posix_spawnp(&child, arguments.front(), nullptr, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

/// The child's exit code, or 0 while it keeps running. A thread stays behind to collect it.
int EarlyExitCode(pid_t child)
{
    std::packaged_task<int()> wait([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    std::future<int> exitCode = wait.get_future();
    std::thread(std::move(wait)).detach();
    return exitCode.wait_for(TimeToFail) == std::future_status::ready ? exitCode.get() : 0;
}

std::optional<DesktopFailure> Start(const QStringList& command)
{
    pid_t child = 0;
    if (const int error = command.isEmpty() ? ENOENT : Spawn(command, child))
        return error == ENOENT ? NoApplication : error == ENOMEM ? OutOfMemory : InvalidProgram;

    const int exitCode = EarlyExitCode(child);
    if (exitCode == 0)
        return {};
    // xdg-open answers 3 when it finds no program, and 4 when the desktop's own opener finds none.
    return command.front() == "xdg-open" && (exitCode == 3 || exitCode == 4) ? NoApplication : ProgramFailed;
}

}

std::optional<DesktopFailure> HandToDesktop(const QString& path, FileAction action)
{
    const QFileInfo file(path);
    if (!file.exists())
        return file.dir().exists() ? FileNotFound : PathNotFound;
    if (!file.isReadable())
        return AccessDenied;
    // An absolute path cannot be taken for an option.
    const QString absolute = file.absoluteFilePath();
    return Start(action == FileAction::Open ? QStringList{"xdg-open", absolute} : PrintCommand(absolute));
}

std::optional<DesktopFailure> HandToMailProgram(const QString& mailto, const QStringList& attachments)
{
    QStringList command{"xdg-email", "--utf8"};
    for (const QString& path : attachments) {
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable())
            return file.exists() ? AccessDenied : FileNotFound;
        command << "--attach" << file.absoluteFilePath();
    }
    return Start(command << mailto);
}

std::optional<DesktopFailure> HandToDialler(const QString& telAddress)
{
    const auto failure = Start({"xdg-open", telAddress});
    if (!failure || failure->code == OutOfMemory.code)
        return failure;
    // The opener's exit code does not tell a dialler that failed from none at all; the registered handler does.
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/tel"});
    const bool hasDialler = query.waitForFinished(int(std::chrono::milliseconds(TimeToFail).count())) &&
                            query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
    return hasDialler ? ProgramFailed : NoApplication;
}

}
