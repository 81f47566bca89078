#pragma once

#include "platform/database/RecordSet.h"

namespace vm::records {

/// The numbers are those that the entries of the option list "Find Where" start with.
enum class FindMode { Contains = 0, WholeField = 1, StartsWith = 2 };

struct FindRequest {
    QString text;
    FindMode mode = FindMode::Contains;
    /// The field to search; 0 for all.
    int position = 0;
    bool upwards = false;
    bool matchCase = false;
};

/// The nearest matching row from `from` on, in the request's direction. Values are compared in their text form.
/// `keepGoing` is called now and then, while no lock is held; false ends the search.
std::optional<qsizetype> FindRow(const RecordSet& records, const FindRequest& request, qsizetype from,
                                 const std::function<bool()>& keepGoing);

}
