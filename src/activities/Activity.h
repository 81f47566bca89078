#pragma once

#include "activities/ContactNumbers.h"
#include "activities/FollowUpBoxes.h"
#include "foundation/windows/RecordWindow.h"

#include <QTimer>

namespace vm::activities {

/// One logged activity of an account: what was done, when, by whom and with whom, timed with a stopwatch. Saving
/// schedules its follow-up and moves the contact dates of the account and the contact.
class Activity : public RecordWindow {
public:
    Activity();

protected:
    void InitRecordForm() override;
    bool PrepareSave() override;
    void SaveDependents(Database& database) override;
    void Saved(EditMode former) override;
    void Activated() override;

private:
    /// Whether the date box holds a moment; tells the user when it does not.
    bool ValidateDate();
    void ToggleStopwatch();
    void StopStopwatch();
    void ShowDuration();
    void SelectProject();
    void ShowContactNumbers();

    FollowUpBoxes m_followUp;
    ContactNumbers m_numbers;
    QLabel* m_typePicture;
    QTimer m_timer;
    qint32 m_seconds = 0;
};

}
