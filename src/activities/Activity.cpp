/*
 * Runs the window for one activity, with its stopwatch, contact numbers and follow-up. The
 * stopwatch counts seconds on a timer and writes them into the duration field as minutes. On a
 * save, PrepareSave stops the stopwatch and insists on a valid date; SaveDependents then relies on
 * that date to create the follow-up and update the contact's dates, and Saved clears the
 * follow-up. InitRecordForm and Activated bring the phone numbers and the type picture in line
 * with the record's texts.
 */
#include "activities/Activity.h"

#include "activities/ContactDates.h"
#include "activities/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/Look.h"
#include "records/TableLookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace vm::activities {
namespace {

/// The minutes that the leading digits of a typed duration give, rounded: "1.5 hours" is 2, "abc" 0.
QString WholeMinutes(const QString& typed)
{
    // The pattern takes a sign, digits and a decimal point, so "1,5" ends at the comma and gives
    // 1, and ".5" rounds up to 1.
    static const QRegularExpression leading(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))");
    const auto match = leading.match(typed);
    return QString::number(match.hasMatch() ? qRound64(match.captured().toDouble()) : 0);
}

QString Cents(const QString& typed)
{
    bool ok = false;
    // Unlike a duration, text that is no number is kept: "12.5" becomes "12.50", "n/a" stays.
    const double amount = typed.trimmed().toDouble(&ok);
    return ok ? QString::number(amount, 'f', 2) : typed;
}

}

Activity::Activity()
    : RecordWindow({.table = Activities::Table,
                    .name = "Activity",
                    .caption = "Activity Details",
                    .icon = "document-open-recent",
                    .size = Twips{7290, 6720},
                    .savedStatus = Msg::ActivitySaved}),
      m_followUp(*this, "SSDateCombo1"), m_typePicture(TypePicture("Image1"))
{
    using enum Activities::Position;
    // One tick a second; the count is of ticks, not of time read from a clock.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        ++m_seconds;
        ShowDuration();
    });

    auto* notes = new RichTextBox;
    auto* stopwatch = SmallCommand({"aTimer", "Timer", "Stopwatch", "chronometer"}, [this] { ToggleStopwatch(); });
    auto* project =
        SmallCommand({"SelectProject", "Project", "Project...", "view-time-schedule"}, [this] { SelectProject(); });
    QWidget* dial = IsWindowRegistered("DialUp")
                        ? Command({"DialNow", "DialNow", "&Dial Now", "call-start"},
                                  [this] {
                                      // The texts are read when the button is pressed, so a later
                                      // change of contact is followed.
                                      OpenWindow("DialUp", {Text(CustomerName), Text(ContactName)});
                                  })
                        : nullptr;
    QPushButton* letter = IsWindowRegistered("SendSelect")
                              ? Command({"ListCommand_0", "Letter", "&Letter", "mail-send"},
                                        [this] {
                                            OpenWindow("SendSelect", {Text(CustomerName), Text(ContactName)});
                                        })
                              : nullptr;

    // A null button must not enter the layout, so the row is built without it.
    const Item commands = letter ? Item(Commands{letter, Stretch(), SaveCommand(), CloseCommand()})
                                 : Item(Commands{SaveCommand(), CloseCommand()});
    // clang-format off
    const Item details = Column{Form{Field(DateTime),
                                     Choice(ActivityType, ActivityTypes::Table, {.beside = m_typePicture}),
                                     Field(Description),
                                     Field(Duration, {.beside = stopwatch}),
                                     Choice(Result, CallResultCodes::Table),
                                     Field(Cost),
                                     Field(Billable)}};
    const Item notesTab = Column{Grow(Form{Field(Notes, notes)}), Form{Field(LetterId)}};
    Lay(Column{
        Row{Form{records::AccountField(*this, CustomerName, {}, {.locked = true}),
                 Choice(ContactName, [this] { return ContactsOf(Text(CustomerName)); },
                        {.dependsOn = CustomerName}),
                 Choice(SalesRepId, SystemUsers::Table, {.name = "SalesRep"}),
                 Choice(Campaign, SalesCampaigns::Table)},
            Form{Field(SalesPlan, {.locked = true}),
                 Field(SourceDocType, {.locked = true}),
                 Field(SourceDocId, {.locked = true, .beside = project}),
                 Field(InvoiceNo, {.locked = true})}},
        Group{"Contact Numbers", "Phones", m_numbers.Contents(dial)},
        Grow(Tabs{{"Activity Details", "Details", details, "View or modify activity details"},
                  {"Activity Notes", "Notes", notesTab, "View or modify notes for current activity"},
                  {"Schedule Follow-Up", "Schedule", m_followUp.Contents(), "Schedule a follow-up to this activity"},
                  CustomFieldsTab()}),
        commands});
    // clang-format on

    TintLocked(*Control(LetterId));
    OnEdited(Duration, [this] { SetText(Duration, WholeMinutes(Text(Duration))); });
    OnEdited(Cost, [this] { SetText(Cost, Cents(Text(Cost))); });
    OnChanged(ActivityType, [this] { ShowTypePicture(*m_typePicture, Text(ActivityType)); });
    OnChanged(ContactName, [this] { ShowContactNumbers(); });
}

void Activity::InitRecordForm()
{
    // The stopwatch stops first: left running, it would go on writing its time into the duration
    // of the record now shown.
    StopStopwatch();
    m_seconds = 0;
    m_followUp.Clear();
    ShowContactNumbers();
    ShowTypePicture(*m_typePicture, Text(Activities::ActivityType));
}

void Activity::Activated()
{
    ShowContactNumbers();
    ShowTypePicture(*m_typePicture, Text(Activities::ActivityType));
    RecordWindow::Activated();
}

void Activity::ShowContactNumbers()
{
    m_numbers.Show(Text(Activities::CustomerName), Text(Activities::ContactName));
}

void Activity::ToggleStopwatch()
{
    if (m_timer.isActive()) {
        StopStopwatch();
        return;
    }
    // Each start counts from zero, so the first tick replaces the duration in the field and does
    // not add to it.
    m_seconds = 0;
    m_timer.start();
    QWidget* duration = Control(Activities::Duration);
    QPalette running = duration->palette();
    // Red, as dark as white text needs.
    running.setColor(QPalette::Base, ReadableOn(Qt::red, Qt::white));
    running.setColor(QPalette::Text, Qt::white);
    duration->setPalette(running);
}

void Activity::StopStopwatch()
{
    m_timer.stop();
    // An empty palette gives the field back its inherited colours, also when the stopwatch was not
    // running.
    Control(Activities::Duration)->setPalette(QPalette());
}

void Activity::ShowDuration()
{
    // Ninety seconds show as "1.50" minutes.
    SetText(Activities::Duration, QString::number(m_seconds / 60.0, 'f', 2));
}

void Activity::SelectProject()
{
    using enum Activities::Position;
    const QString account = Text(CustomerName);
    // Offers the account's projects, or all projects while no account is given; the parameters
    // must follow the same case as the SELECT, which has a placeholder only with an account.
    const auto project = records::PickValue(
        {.table = Projects::Table,
         .startText = Text(SourceDocId),
         .select = account.isEmpty() ? "SELECT * FROM Projects ORDER BY Name"
                                     : "SELECT * FROM Projects WHERE [Customer Name] = ? ORDER BY Name",
         .parameters = account.isEmpty() ? Parameters() : Parameters{account},
         .acceptsFreeText = true});
    if (project && !project->isEmpty()) {
        // Both fields are set together, as a project finds its activities by the type "project"
        // and the name.
        SetText(SourceDocId, *project);
        SetText(SourceDocType, "project");
    }
}

bool Activity::PrepareSave()
{
    // Stopped before the check, so that no tick changes the duration during the save; it stays
    // stopped if the date is refused.
    StopStopwatch();
    return ValidateDate();
}

bool Activity::ValidateDate()
{
    if (!DayOf(Text(Activities::DateTime))) {
        Control(Activities::DateTime)->setFocus();
        ShowMessage(Msg::InvalidDate);
        return false;
    }
    return true;
}

// The activity's date is read without a test, which holds only because PrepareSave refused
// anything DayOf cannot read. The follow-up's date may be missing and is passed on as such. The
// follow-up must still be filled in here, so it is cleared later, in Saved.
void Activity::SaveDependents(Database& database)
{
    using enum Activities::Position;
    const FollowUpFor activity{Text(CustomerName), Text(ContactName), Text(Campaign)};
    CreateFollowUp(database, activity, m_followUp.Read());
    UpdateContactDates(database, activity.account, activity.contact, *DayOf(Text(DateTime)),
                       DayOf(m_followUp.DateText()));
}

// Runs for new and existing records alike. Without a description the follow-up fields are left as
// they are.
void Activity::Saved(EditMode)
{
    // The follow-up is scheduled; saving again must not schedule it twice.
    if (!m_followUp.Read().description.isEmpty())
        m_followUp.Clear();
}

}
