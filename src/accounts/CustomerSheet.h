#pragma once

#include "platform/values/RecordValues.h"

#include <map>

namespace vm::accounts {

/// What the account sheet shows: the account window's caption, and its fields' labels and texts as they stand.
struct AccountSheet {
    QString title;
    QString postalHeading;
    QString deliveryHeading;
    /// By the positions of Customers.
    std::map<int, QString> labels;
    RecordValues values;
};

/// Prints the sheet on the current printer; throws `PrintError`.
void PrintAccountSheet(const AccountSheet& sheet);

}
