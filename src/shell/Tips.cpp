/*
 * Finds the tip file, looking beside the program before the installed share folder, and splits it
 * into lines.
 */
#include "shell/Tips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vm::shell {

QString TipFile()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString besideProgram = programFolder.filePath("TIPOFDAY.TXT");
    const QString installed = QDir::cleanPath(programFolder.filePath("../share/velmora/TIPOFDAY.TXT"));
    return QFile::exists(besideProgram) || !QFile::exists(installed) ? besideProgram : installed;
}

std::optional<QStringList> LoadTips(const QString& fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLocal8Bit(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return {};
    // Pairs go first; otherwise each would end two lines.
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n'))
        text.chop(1);
    // Splitting an empty text gives one empty line, so a file of 0 bytes is told apart here.
    return text.isEmpty() && file.size() == 0 ? QStringList() : text.split('\n');
}

}
