#pragma once

#include "platform/database/Value.h"
#include "sources/TableSources.h"

#include <QHash>

namespace vm::installer {

struct StartingRow {
    sources::Place place;
    FieldValues values;
};

/// By table name.
using StartingRows = QHash<QString, std::vector<StartingRow>>;

/// Every row of a new installation: the definitions of `tables`, the messages, the captions and the listed rows.
StartingRows ReadStartingRows(const QString& sourceFolder, const std::vector<sources::TableSource>& tables);

}
