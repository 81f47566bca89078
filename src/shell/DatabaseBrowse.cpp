/*
 * Asks for a database file by its name and answers its folder, repeating the question until the
 * file fits or the user cancels.
 */
#include "shell/DatabaseBrowse.h"

#include "foundation/data/Definitions.h"
#include "foundation/data/Messages.h"
#include "shell/MessageNumbers.h"

#include <QFileInfo>

namespace vm::shell {

QString BrowseDatabaseFile(const QString& baseName, const QString& titleItem)
{
    const QString expected = baseName + ".mdb";
    QString title = GetCaptionText("CommonDialog", titleItem);
    if (title.isEmpty())
        title = "Find " + expected;
    // The message comes before each repeated question but not before the first.
    for (bool first = true;; first = false) {
        if (!first)
            ShowMessage(Msg::DatabaseFileNotFound, expected);
        const auto chosen = Prompts().AskFile({.kind = FileQuestion::Open,
                                               .title = title,
                                               .start = expected,
                                               .filter = "Databases (*.mdb)",
                                               .defaultSuffix = "mdb"});
        if (!chosen)
            return {};
        // Only the expected file will do, for the folder is used by that name.
        const QFileInfo file(*chosen);
        // Letter case is ignored: for the base name Data, both Data.mdb and DATA.MDB pass, while
        // Copy.mdb leads to another question.
        if (file.isFile() && file.fileName().compare(expected, Qt::CaseInsensitive) == 0)
            return file.absolutePath();
    }
}

}
