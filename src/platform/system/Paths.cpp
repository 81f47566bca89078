/*
 * Maps stored names onto the disk one component at a time, each looked up in the folder already
 * resolved before it. The functions that join a folder and a name all end in that same walk.
 */
#include "platform/system/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vm::inline system {

namespace {

/// `name` as the entry of `folder` spells it; `folder` is empty or ends in a slash.
QString SpellingIn(const QString& folder, const QString& name)
{
    // An exact match wins, so where "Data" and "data" both exist, the one asked for is taken.
    if (QFileInfo::exists(folder + name))
        return name;
    // The dot makes an empty `folder` mean the current one.
    QDirIterator entries(folder + u'.', QDir::AllEntries | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entries.fileName();
    }
    // A name with no entry stays as given, so the path of a file still to be made can be formed.
    return name;
}

}

QString DefaultDatabaseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Velmora/Database";
}

QString RealPath(const QString& path)
{
    // The lookahead accepts "C:/velmora/database/x" but not "c:/Velmora/Database2".
    static const QRegularExpression defaultFolder("^c:/Velmora/Database(?=/|$)",
                                                  QRegularExpression::CaseInsensitiveOption);
    QString slashed = QString(path).replace(u'\\', u'/');
    if (const auto match = defaultFolder.match(slashed); match.hasMatch())
        slashed.replace(0, match.capturedLength(), DefaultDatabaseFolder());

    QString real = slashed.startsWith(u'/') ? "/" : "";
    for (const QString& name : slashed.split(u'/', Qt::SkipEmptyParts)) {
        if (!real.isEmpty() && !real.endsWith(u'/'))
            real += u'/';
        real += SpellingIn(real, name);
    }
    return real;
}

QString PathIn(const QString& folder, const QString& name)
{
    // A doubled slash at the join does no harm, as empty parts are skipped.
    return RealPath(folder + u'/' + name);
}

bool IsAbsoluteName(const QString& name)
{
    return name.startsWith(u'/') || (name.size() >= 2 && name[0].isLetter() && name[1] == u':');
}

QString ResolveStoredName(const QString& folder, const QString& name)
{
    return IsAbsoluteName(name) ? RealPath(name) : PathIn(folder, name);
}

}
