#pragma once

#include "platform/database/RecordSet.h"

class QIODevice;

namespace vm::records {

/// Writes a line of captions and a line for each row, comma-separated: texts and dates in quotes, numbers plain, each
/// moment with its time of day and rich text as the text that it shows.
/// `keepGoing` is called after each row. False when it said no or a write failed.
[[nodiscard]] bool WriteCommaSeparated(QIODevice& file, const QStringList& captions, const RecordSet& records,
                                       const std::function<bool()>& keepGoing);

}
