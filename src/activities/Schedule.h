#pragma once

#include "activities/ContactNumbers.h"
#include "activities/FollowUpBoxes.h"
#include "foundation/windows/RecordWindow.h"
#include "foundation/windows/TableGrid.h"

class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace vm::activities {

/// One planned activity of an account. Completing it logs it as done and takes it off the schedule; saving moves the
/// next contact dates of the account and the contact.
class Schedule : public RecordWindow {
public:
    Schedule();

protected:
    void InitRecordForm() override;
    bool PrepareSave() override;
    void SaveDependents(Database& database) override;
    void Saved(EditMode former) override;
    void Activated() override;

private:
    /// Whether the date and time boxes hold a moment; tells the user when they do not.
    bool BuildScheduledDateTime();
    void TabShown();
    void Complete();
    void LoadActivityHistory();
    void ShowContactNumbers();

    FollowUpBoxes m_followUp;
    ContactNumbers m_numbers;
    QLabel* m_typePicture;
    DateBox* m_date;
    QLineEdit* m_time;
    QLineEdit* m_completed;
    ChoiceBox* m_completedBy;
    QRadioButton* m_allContacts;
    QRadioButton* m_currentContact;
    TableGrid* m_history;
    QTabWidget* m_tabs;
};

}
