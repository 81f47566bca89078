#pragma once

#include <QString>

namespace vm::shell {

/// Asks for the database file `baseName`.mdb until the user chooses one that exists or cancels, and answers its
/// folder; empty after a cancel. `titleItem` is the dialog title's item under "CommonDialog" in Form Captions.
QString BrowseDatabaseFile(const QString& baseName, const QString& titleItem);

}
