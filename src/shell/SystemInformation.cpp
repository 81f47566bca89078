/*
 * Finds the first installed of four known system information programs, in the listed order, and
 * starts it detached.
 */
#include "shell/SystemInformation.h"

#include <QProcess>
#include <QStandardPaths>

namespace vm::shell {

std::optional<QString> SystemInformationProgram()
{
    for (const char* name : {"kinfocenter", "hardinfo2", "hardinfo", "gnome-system-monitor"}) {
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return {};
}

std::optional<QString> StartSystemInformation()
{
    const auto program = SystemInformationProgram();
    // An empty text, as opposed to no value, tells the caller that no program was found.
    if (!program)
        return QString();
    QProcess process;
    process.setProgram(*program);
    if (!process.startDetached())
        return process.errorString();
    return {};
}

}
