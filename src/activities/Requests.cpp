/*
 * Tells open request work from completed and opens the request that a piece of work belongs to.
 */
#include "activities/Requests.h"

#include "platform/database/Dialect.h"

#include "activities/MessageNumbers.h"
#include "foundation/windows/Navigation.h"

namespace vm::activities {

QString IsOpenWork()
{
    return HasNoValue("Completed");
}

void OpenRequestOnItsWork(const QString& requestNo, const QString& activityNo)
{
    // Current requests are tried first, and the first table that has the request ends the search.
    // The activity number serves the message alone; it selects no row in the window.
    for (const QString& table : {CurrentRequests::Table, CompletedRequests::Table}) {
        if (const auto values = LoadRecordToArray(table, {requestNo})) {
            SetStatusMessage(Msg::OpeningRecord);
            if (RecordWindow* request = OpenRecordForm(table, *values, EditMode::Existing))
                request->SetCurrentTab("Activities");
            ClearStatusMessage();
            return;
        }
    }
    ShowMessage(Msg::DiaryEntryNotFound, "\n" + requestNo + "\n" + activityNo);
}

}
