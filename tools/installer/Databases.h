#pragma once

#include "sources/TableSources.h"

#include <array>

namespace vm::installer {

struct DatabaseFile {
    sources::Home home;
    const char* name;
};

inline constexpr std::array DatabaseFiles{
    DatabaseFile{sources::Home::PostOffice, "Messages.mdb"},
    DatabaseFile{sources::Home::Definitions, "Definitions.mdb"},
    DatabaseFile{sources::Home::Data, "Data.mdb"},
};

/// Creates the three databases in `folder`, with their tables, definitions and starting rows.
void MakeDatabases(const QString& sourceFolder, const QString& folder);

}
