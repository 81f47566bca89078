/*
 * Shows one scheduled activity for editing and turns it into a completed one. Saving goes through
 * PrepareSave, which refuses an unreadable date, then SaveDependents, which adds the follow-up and
 * renews the next dates, and Saved, which empties the follow-up boxes. Complete takes another
 * path: it gathers the form, the completion boxes and the follow-up into one Completion and closes
 * the window when that succeeds. TabShown fills in defaults and loads the history when a tab comes
 * into view, so those boxes depend on which tab is shown.
 */
#include "activities/Schedule.h"

#include "activities/Completion.h"
#include "activities/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/NextDates.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DateBox.h"
#include "records/TableLookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace vm::activities {
namespace {

QString Formatted(const QString& typed, int decimals)
{
    bool ok = false;
    const double number = typed.trimmed().toDouble(&ok);
    // Text that is not a number is given back as typed, so nothing the user entered is lost. With
    // no decimals "45.0" becomes "45", and with two "12.5" becomes "12.50".
    return ok ? QString::number(number, 'f', decimals) : typed;
}

// The values are the positions of the tabs in the constructor's layout, so a tab added or moved
// there must be added or moved here. The custom fields come last and need no name.
enum TabIndex { DetailsTab, NotesTab, CompleteTab, FollowUpTab, HistoryTab };

}

Schedule::Schedule()
    : RecordWindow({.table = ScheduledActivities::Table,
                    .name = "Schedule",
                    .windowKey = "Scheduled Activity",
                    .caption = "Scheduled Activity",
                    .icon = "appointment-new",
                    .size = Twips{7365, 6540},
                    .savedStatus = Msg::ScheduledActivitySaved}),
      m_followUp(*this, "FollowUpDate"), m_typePicture(TypePicture("Image1")),
      m_date(Named(new DateBox(DateBox::Holds::Day), "ScheduledDate")), m_time(Named(new QLineEdit, "ScheduledTime")),
      m_completed(Named(new QLineEdit, "Completed")),
      m_completedBy(Named(new ChoiceBox([] { return FillList(SystemUsers::Table); }), "CompletedBy")),
      m_allContacts(Named(new QRadioButton("All Contacts"), "ListOption_0", "AllContacts")),
      m_currentContact(Named(new QRadioButton("Current Contact Only"), "ListOption_1", "CurrentContact")),
      m_history(Named(new TableGrid, "TDBGrid1")), m_tabs(new QTabWidget)
{
    m_history->ExpectRowsOf({Activities::Table});
    using enum ScheduledActivities::Position;
    m_date->SetRange(FirstUsualDay, LastUsualDay);
    m_time->setMaximumWidth(m_time->fontMetrics().horizontalAdvance("00:00:00") * 2);
    CheckEntry(*m_date, [this] { return NotAMoment("Date", m_date->Text()); });
    CheckEntry(*m_time, [this] { return NotAMoment("Time", m_time->text()); });
    m_allContacts->setChecked(true);
    // The field's label stands for the date and the time together.
    m_date->setAccessibleName("Scheduled date");

    QLabel* timeLabel = FormLabel("Time:", "ScheduledTime");
    timeLabel->setBuddy(m_time);
    QWidget* when = Row{Grow(m_date, 2), timeLabel, Grow(m_time, 1)}.Panel();
    // One field of the table is shown in two boxes: the first function joins them into the field's
    // text, and the second splits the text between them again.
    const TextAccess scheduled{
        [this] {
            const QString time = m_time->text().trimmed();
            return time.isEmpty() ? m_date->Text().trimmed() : m_date->Text().trimmed() + ' ' + time;
        },
        [this](const QString& text) {
            const auto moment = ParseMoment(text);
            // Text that cannot be parsed goes into the date box whole, so the user sees what is
            // stored instead of an empty box.
            m_date->SetText(moment ? ShortDate(moment->Date()) : text);
            // The time box is filled only if the text itself has a colon. A date alone thus leaves
            // it empty rather than showing 00:00:00, and reading the boxes back gives a date alone
            // again.
            m_time->setText(moment && text.contains(':') ? FormatMoment(*moment, u"hh:nn:ss") : QString());
        }};

    // The button exists only if the letter window is registered by the time this window is built;
    // otherwise the pointer is null and the command row below is laid out without it.
    QPushButton* letter = IsWindowRegistered("SendSelect")
                              ? Command({"ListCommand_0", "Letter", "&Letter", "mail-send"},
                                        [this] {
                                            OpenWindow("SendSelect", {Text(CustomerName), Text(ContactName)});
                                        })
                              : nullptr;
    QPushButton* complete =
        Command({"Completedf", "Completed", "&Completed", "dialog-ok-apply"}, [this] { Complete(); });

    const Item commands = letter ? Item(Commands{letter, Stretch(), SaveCommand(), CloseCommand()})
                                 : Item(Commands{SaveCommand(), CloseCommand()});
    // clang-format off
    Lay(Column{
        Row{Form{records::AccountField(*this, CustomerName, {}, {.locked = true}),
                 Choice(ContactName, [this] { return ContactsOf(Text(CustomerName)); },
                        {.dependsOn = CustomerName}),
                 Choice(UserId, SystemUsers::Table, {.name = "SalesRep"}),
                 Choice(Campaign, SalesCampaigns::Table)},
            Form{Field(SalesPlan, {.locked = true}),
                 Field(SourceDocType, {.locked = true}),
                 Field(SourceDocId, {.locked = true}),
                 Field(LetterId, {.locked = true})}},
        Group{"Contact Numbers", "Phones", m_numbers.Contents()},
        Grow(Tabs{m_tabs, {
            {"Activity Details", "Details",
             Column{Form{Field(SchedDateTime, when, scheduled, {.name = "ScheduledDateTime", .label = "Date:"}),
                         Choice(ActivityType, ActivityTypes::Table, {.beside = m_typePicture}),
                         Field(Description),
                         Field(Duration),
                         Field(Billable)}},
             "View or modify scheduled activity details"},
            {"Activity Notes", "Notes", Column{Grow(Form{Field(Notes)})},
             "View or modify notes for current scheduled activity"},
            {"Complete Activity", "Complete",
             Column{Form{Labelled(FormLabel("Completed:", "CompletedLabel"), m_completed),
                         Labelled(FormLabel("Completed By:", "CompletedBy"), m_completedBy),
                         Choice(Result, CallResultCodes::Table),
                         Field(Cost)},
                    Commands{complete}},
             "Complete the current scheduled activity"},
            {"Schedule Follow Up", "FollowUp", m_followUp.Contents(), "Schedule follow up to this scheduled activity"},
            {"Show History", "History", Column{Row{m_allContacts, m_currentContact, Stretch()}, Grow(m_history)},
             "Show activity history for this sales account"},
            CustomFieldsTab()}}),
        commands});
    // clang-format on

    OnEdited(Duration, [this] { SetText(Duration, Formatted(Text(Duration), 0)); });
    OnEdited(Cost, [this] { SetText(Cost, Formatted(Text(Cost), 2)); });
    OnChanged(ActivityType, [this] { ShowTypePicture(*m_typePicture, Text(ActivityType)); });
    OnChanged(ContactName, [this] { ShowContactNumbers(); });
    On(m_tabs, &QTabWidget::currentChanged, [this] { TabShown(); });
    // The clicked signal comes from the user alone, not from setChecked, and from the chosen
    // button alone, so one choice loads the history once.
    On(m_allContacts, &QRadioButton::clicked, [this] { LoadActivityHistory(); });
    On(m_currentContact, &QRadioButton::clicked, [this] { LoadActivityHistory(); });
}

// The boxes that are not fields of the record are emptied first, as they may still hold entries
// for the former record. TabShown must come last: it fills the completion or follow-up boxes only
// where they are empty, and loads the history that was just cleared if its tab is in view.
void Schedule::InitRecordForm()
{
    m_followUp.Clear();
    m_completed->clear();
    m_completedBy->setEditText({});
    m_history->Clear();
    ShowContactNumbers();
    ShowTypePicture(*m_typePicture, Text(ScheduledActivities::ActivityType));
    TabShown();
}

// Renews what is read from elsewhere, as it may have changed while another window was in use. The
// history is read again only if its tab is in view, since TabShown loads it otherwise.
void Schedule::Activated()
{
    ShowContactNumbers();
    if (m_completedBy->currentText().isEmpty())
        m_completedBy->setEditText(Global.CurrentUserId);
    ShowTypePicture(*m_typePicture, Text(ScheduledActivities::ActivityType));
    if (m_tabs->currentIndex() == HistoryTab)
        LoadActivityHistory();
    RecordWindow::Activated();
}

void Schedule::ShowContactNumbers()
{
    m_numbers.Show(Text(ScheduledActivities::CustomerName), Text(ScheduledActivities::ContactName));
}

void Schedule::TabShown()
{
    switch (m_tabs->currentIndex()) {
    case CompleteTab:
        // A moment already entered is kept. The one filled in is the time at which the tab was
        // shown, not the time at which the activity is completed.
        if (m_completed->text().trimmed().isEmpty())
            m_completed->setText(GeneralDate(Now()));
        break;
    case FollowUpTab:
        m_followUp.FillDefaults();
        break;
    case HistoryTab:
        LoadActivityHistory();
        break;
    default:
        break;
    }
}

void Schedule::LoadActivityHistory()
{
    m_history->SetupGridColumns(Activities::Table);
    // Grid columns are numbered one below the field positions. The account is hidden because it is
    // the same in every row.
    m_history->setColumnHidden(Activities::CustomerName - 1, true);
    const QString account = Text(ScheduledActivities::CustomerName);
    const QString contact = Text(ScheduledActivities::ContactName);
    const bool oneContact = m_currentContact->isChecked();
    // The same flag adds the second placeholder and the second parameter, so their numbers agree;
    // changing one without the other would break the query.
    m_history->ShowSelection("SELECT * FROM Activities WHERE [Customer Name] = ?" +
                                 QString(oneContact ? " AND [Contact Name] = ?" : "") + " ORDER BY DateTime" +
                                 SortDirection(Activities::Table),
                             oneContact ? Parameters{account, contact} : Parameters{account});
}

bool Schedule::PrepareSave()
{
    return BuildScheduledDateTime();
}

bool Schedule::BuildScheduledDateTime()
{
    // The text is that of both boxes joined, so an unreadable time refuses the entry just as an
    // unreadable date does.
    if (!DayOf(Text(ScheduledActivities::SchedDateTime))) {
        m_date->setFocus();
        ShowMessage(Msg::InvalidDate);
        return false;
    }
    return true;
}

void Schedule::SaveDependents(Database& database)
{
    using enum ScheduledActivities::Position;
    const QString account = Text(CustomerName);
    const QString contact = Text(ContactName);
    // The answer is not needed: empty follow-up boxes give no row, and saving goes on without one.
    CreateFollowUp(database, {account, contact, Text(Campaign)}, m_followUp.Read());
    UpdateNextDates(database, account, contact, DayOf(Text(SchedDateTime)));

    // An entry moved to another account or contact no longer counts for the former one.
    const QString formerAccount = OriginalValues()[CustomerName];
    const QString formerContact = OriginalValues()[ContactName];
    // A new entry has no former account to renew. The comparison ignores case, so a change from
    // "Smith" to "SMITH" does not count as a move.
    if (!IsNew() && (formerAccount.compare(account, Qt::CaseInsensitive) != 0 ||
                     formerContact.compare(contact, Qt::CaseInsensitive) != 0))
        UpdateNextDates(database, formerAccount, formerContact);
}

// Without this, saving the same window again would add the same follow-up a second time. Boxes
// without a description scheduled nothing, so what they hold is kept.
void Schedule::Saved(EditMode)
{
    if (!m_followUp.Read().description.isEmpty())
        m_followUp.Clear();
}

void Schedule::Complete()
{
    const auto completed = ParseMoment(m_completed->text().trimmed());
    if (!completed) {
        // The tab has to be in view before its box can take the focus. If the switch changes the
        // tab, TabShown also puts the current time into an empty box.
        m_tabs->setCurrentIndex(CompleteTab);
        m_completed->setFocus();
        ShowMessage(Msg::InvalidDate);
        return;
    }
    // Completing adds an activity, so that right is needed in every case. The right to edit
    // scheduled activities is asked for only when the entry is already stored.
    if (!HasRight(Activities::Table, Right::Add) || (!IsNew() && !HasRight(ScheduledActivities::Table, Right::Edit))) {
        ShowMessage(Msg::NoRight);
        return;
    }

    // Collect takes the form as it stands, edits not yet saved included, while the original key
    // still names the stored entry; the two differ once the account or the date has been changed
    // in the form.
    const Completion completion{.scheduled = Collect(),
                                .plannedKey = OriginalKey(),
                                .completed = *completed,
                                .completedBy = m_completedBy->currentText().trimmed(),
                                .followUp = m_followUp.Read()};
    // After a failure the window stays open with its entries, so the user can correct them and try
    // again.
    if (!Attempt(Msg::CannotComplete, [&] { CompleteScheduledActivity(DataDb(), completion); }))
        return;
    SetStatusMessage(Msg::ActivitySaved);
    Close();
}

}
