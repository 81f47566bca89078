/*
 * Offers the tables that have a counter and stores a new last used number for the one chosen.
 * Chosen reads the present number, AskLastNumber has the user change it, and the Counters row is
 * found by the table's name.
 */
#include "records/CounterList.h"

#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"
#include "records/MessageNumbers.h"

namespace vm::records {

CounterList::CounterList()
    : TableChooser("CounterList", "Set Counters",
                   DefinitionsDb().SelectAll("SELECT * FROM [Table Definitions] WHERE COUNTERTABLE <> 0"))
{
}

void CounterList::Chosen(const Record& table)
{
    const Key key{table[TableDefinitions::TableName]};
    // Cleared first, so that after a failed update no earlier result is still showing.
    ClearStatusMessage();
    const auto number = AskLastNumber(LookupValue(Counters::Table, key, Counters::LastNumber));
    if (!number)
        SetStatusMessage(Msg::CounterUnchanged);
    else if (UpdateRecord(Counters::Table, key, {{Counters::LastNumber, *number}}))
        SetStatusMessage(Msg::CounterSet);
}

std::optional<qint64> CounterList::AskLastNumber(const QString& current)
{
    while (true) {
        const auto answer =
            Prompts().AskText({windowTitle(), "Enter last used record number for this table:", current});
        if (!answer || answer->isEmpty())
            return {};
        // Text that is no number counts as 0 and is asked for again.
        const qint64 number = ParseInteger(answer->trimmed()).value_or(0);
        if (number == 0)
            ShowMessage(Msg::CounterNeedsNumber);
        else if (number >= LeadingInteger(current) || Confirm(Msg::ConfirmLowerCounter))
            return number;
    }
}

}
