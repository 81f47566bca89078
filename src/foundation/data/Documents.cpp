/*
 * Hands files to the desktop, telling the user of a failure, and prepares picture paths and texts
 * without quote characters.
 */
#include "foundation/data/Documents.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Messages.h"

namespace vm::inline data {

bool ShellOpenFile(const QString& path, FileAction action)
{
    const auto failure = HandToDesktop(path, action);
    if (failure) {
        ShowMessage(Msg::CannotOpenDocument,
                    QString("\n\n%1 (%2(%3)).").arg(path, failure->reason, QString::number(failure->code)));
    }
    return !failure;
}

QString PictureFile(const QString& name)
{
    // An empty name gives no path, rather than that of the folder itself.
    return name.isEmpty() ? QString() : DataFile("Pictures/" + name);
}

QString RemoveQuoteChars(QString text)
{
    return text.remove('"').remove('\'').remove('@');
}

}
