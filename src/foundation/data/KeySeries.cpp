/*
 * Ties the tables of open and completed requests to one key series, and picks the message for a
 * record whose key the other table holds by now.
 */
#include "foundation/data/KeySeries.h"

#include "foundation/Tables.h"

namespace vm::inline data {

void ShareKeySeries(Database& database)
{
    database.ShareKeys({CurrentRequests::Table, CompletedRequests::Table});
}

std::optional<MessageNumber> MovedMeanwhile(const Database& database, const QString& table, const Key& key)
{
    const auto holder = database.PartnerHolding(table, key);
    if (!holder)
        return {};
    // The holder is where the record is now, so CompletedRequests means that it was closed.
    return holder->compare(CompletedRequests::Table, Qt::CaseInsensitive) == 0 ? Msg::ClosedMeanwhile
                                                                               : Msg::ReopenedMeanwhile;
}

}
