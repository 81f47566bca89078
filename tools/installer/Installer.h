#pragma once

#include <QString>

namespace vm::installer {

/// `share/velmora/installation` beside the folder of the running program.
QString DefaultSourceFolder();

/// Whether any of the three databases lies in `folder`.
bool HoldsDatabase(const QString& folder);

/// Makes a complete installation in `folder` from the text sources in `sourceFolder`. Refuses a folder that holds a
/// database, and keeps any other file that is there. A failure throws and leaves the folder as it was.
void Install(const QString& sourceFolder, const QString& folder);

}
