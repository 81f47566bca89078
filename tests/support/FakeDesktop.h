#pragma once

#include <QTemporaryDir>

namespace vm::test {

/// Stands in for one of the desktop's programs, such as xdg-open, for as long as it lives.
class FakeDesktopProgram {
public:
    /// It writes `output`, a plain line of words, to its standard output.
    explicit FakeDesktopProgram(const QString& name, int exitCode = 0, const QByteArray& output = {})
        : m_path(m_folder.filePath(name))
    {
        QFile script(m_path);
        script.open(QFile::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\n");
        if (!output.isEmpty())
            script.write("echo '" + output + "'\n");
        script.write("exit " + QByteArray::number(exitCode));
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_formerPath);
    }
    ~FakeDesktopProgram() { qputenv("PATH", m_formerPath); }

    /// Those of its last run; empty when it has not run.
    QStringList Arguments() const
    {
        QFile file(m_path + ".arguments");
        return file.open(QFile::ReadOnly) ? QString(file.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }

private:
    const QByteArray m_formerPath = qgetenv("PATH");
    const QTemporaryDir m_folder;
    const QString m_path;
};

}
