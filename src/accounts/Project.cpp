/*
 * Runs the project window, whose first two tabs share one activity list. Choosing either tab moves
 * the list's panel into that page and fills it from the matching table; ActivityTable derives the
 * table from the current tab, and the list's commands work on that table. Activities are tied to
 * the project by its name and account, so a new project has to be saved before the commands go on.
 * The hours worked are summed from the completed activities each time a tab is chosen.
 */
#include "accounts/Project.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "accounts/ProjectActivities.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "records/TableLookup.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace vm::accounts {
namespace {

// These are tab indexes, so they must match the order in which the constructor adds the pages.
enum Page { ScheduledPage, CompletedPage };

/// A tab page that the activity list moves into when its tab is chosen.
QWidget* ListPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

}

Project::Project()
    : RecordWindow({.table = Projects::Table,
                    .name = "Project",
                    .caption = "Project Details",
                    .icon = "view-time-schedule",
                    .size = Twips{7935, 7095},
                    .savedStatus = Msg::ProjectSaved,
                    .formCaptionsLast = true}),
      m_tabs(new QTabWidget), m_grid(Named(new TableGrid, "TDBGrid1"))
{
    using enum Projects::Position;
    const auto contacts = [this] { return ContactsOf(Text(CustomerName)); };
    m_add = ToolCommand({"SubButton_0", "Add", "&Add"}, [this] { AddActivity(); });
    m_edit = ToolCommand({"SubButton_1", "Edit", "&Edit"}, [this] { EditActivity(); });
    m_remove = ToolCommand({"SubButton_2", "Delete", "&Delete"}, [this] { DeleteActivity(); });
    // One panel holds buttons and grid, so that they move between the pages together.
    m_activities = Column{Row{m_add, m_edit, m_remove, Stretch()}, Grow(m_grid)}.Panel();
    // There is a row to edit or delete only where the list shows one.
    On(m_grid, &Grid::CurrentRowChanged, [this] {
        m_edit->setEnabled(m_grid->HasRows());
        m_remove->setEnabled(m_grid->HasRows());
    });

    // clang-format off
    Lay(Column{
        Row{Form{Field(Name, {.name = "ProjectName"}), records::AccountField(*this, CustomerName),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName})},
            Form{Field(Description), Choice(ProjectType, ProjectTypes::Table), Choice(CurrentStatus, StatusCodes::Table)}},
        Grow(Tabs{m_tabs, {
            {"Scheduled Activities", "Scheduled", ListPage()},
            {"Completed Activities", "Completed", ListPage()},
            {"Summary", "Summary",
             Row{Group{"Dates", "Dates", Form{Field(ScheduledStart, OfferDateBox(), {.name = "SchedStart"}),
                                             Field(ActualStart, OfferDateBox()),
                                             Field(ScheduledCompletion, OfferDateBox(), {.name = "SchedCompletion"}),
                                             Field(ActualCompletion, OfferDateBox())}},
                 Group{"Hours and Costs", "Costs", Form{Field(EstHours), Field(ActHours), Field(EstCost),
                                                        Field(TotalBilled)}}}},
            {"Notes", "Notes", Form{Field(Notes, {.labelled = false})}},
            CustomFieldsTab()}}),
        Commands{SaveCommand("ListCommand_0"), CloseCommand("ListCommand_1")}});
    // clang-format on

    ShowAsNumber(*this, ActHours, "");
    ShowAsNumber(*this, EstHours, "");
    ShowAsNumber(*this, EstCost);
    OnPress(m_grid, &Grid::RowActivated, [this] { EditActivity(); });
    // The scheduled page is in front from the start, before TabChosen is connected, so the panel
    // is put there by hand.
    m_tabs->widget(ScheduledPage)->layout()->addWidget(m_activities);
    // The one list shows the scheduled or the completed activities, each as its page is chosen.
    m_grid->ExpectRowsOf({ScheduledActivities::Table, Activities::Table});
    On(m_tabs, &QTabWidget::currentChanged, [this] { TabChosen(m_tabs->currentIndex()); });
}

void Project::Activated()
{
    // Other tabs have no list to fill; the list is brought up to date when its tab is chosen.
    if (!ActivityTable().isEmpty())
        ShowActivities();
    ShowAmount(Projects::TotalBilled);
    ShowAmount(Projects::EstCost);
    RecordWindow::Activated();
}

void Project::TabChosen(int index)
{
    if (index == ScheduledPage || index == CompletedPage) {
        // A widget sits in one layout at a time: adding the panel here takes it out of the other
        // page.
        m_tabs->widget(index)->layout()->addWidget(m_activities);
        ShowActivities();
    }
    ShowHours();
}

QString Project::ActivityTable() const
{
    switch (m_tabs->currentIndex()) {
    case ScheduledPage:
        return ScheduledActivities::Table;
    case CompletedPage:
        return Activities::Table;
    default:
        return {};
    }
}

void Project::ShowActivities()
{
    const QString table = ActivityTable();
    m_add->setVisible(HasRecordWindow(table));
    m_edit->setVisible(HasRecordWindow(table));
    // The list shares the layout of the table's own list window, and keeps no changes of its own.
    m_grid->SetupGridColumns(table);
    const ProjectKey project{Text(Projects::Name), Text(Projects::CustomerName)};
    m_grid->ShowSelection(LinkedActivitiesSelect(DataDb(), table), LinkOf(project));
    // Each row has the project's account, so the column tells nothing. Field positions run one
    // ahead of the grid's columns, and the position of Activities is used for both tables.
    m_grid->hideColumn(Activities::CustomerName - 1);
}

void Project::ShowHours()
{
    const ProjectKey project{Text(Projects::Name), Text(Projects::CustomerName)};
    SetText(Projects::ActHours, FormatNumber(ProjectHours(DataDb(), project), u"0.00"));
}

void Project::ShowAmount(int position)
{
    const QString text = Text(position);
    // An empty amount stays empty instead of turning into "0.00".
    if (text.isEmpty())
        return;
    const QString amount = FormatNumber(LeadingNumber(text), u"0.00");
    // The stored amount only looks different; a typed one is still the user's change.
    if (text == OriginalValues()[position])
        SetStoredText(position, amount);
    else
        SetText(position, amount);
}

// Only a new project is saved here; an existing one passes at once, even with unsaved edits in the
// window. Declining the question skips the save, and the command that asked stops.
bool Project::EnsureSaved()
{
    if (!IsNew())
        return true;
    return Confirm(Msg::SaveProjectFirst) && SaveFormRecord();
}

void Project::AddActivity()
{
    const QString table = ActivityTable();
    if (!EnsureSaved())
        return;
    using enum Activities::Position;
    // Sized for the chosen table but filled by the positions of Activities, so both tables must
    // keep these fields at the same places.
    RecordValues values(DatabaseOf(table).Table(table).FieldCount());
    values[CustomerName] = Text(Projects::CustomerName);
    values[DateTime] = GeneralDate(Now());
    values[SalesRepId] = Global.CurrentUserId;
    values[ContactName] = Text(Projects::ContactName);
    // These two fields and the account are what the list's SELECT matches; without them the new
    // activity would not appear under this project.
    values[SourceDocType] = "project";
    values[SourceDocId] = Text(Projects::Name);
    values[Billable] = GetSetting("Options", "Bill Activities", "0");
    OpenRecordForm(table, values, EditMode::New);
}

// Also reached by activating a row of the grid. The list is not refreshed here; Activated does
// that.
void Project::EditActivity()
{
    const QString table = ActivityTable();
    if (!EnsureSaved())
        return;
    if (const auto values = m_grid->RequireCurrentRow())
        OpenRecordForm(table, *values, EditMode::Existing);
}

void Project::DeleteActivity()
{
    const QString table = ActivityTable();
    if (!EnsureSaved())
        return;
    // The right is checked against the table in view, so the two lists can differ in what a user
    // may delete.
    if (!HasRight(table, Right::Delete)) {
        ShowMessage(Msg::NoRight);
        return;
    }
    if (m_grid->DeleteCurrentRow())
        ShowActivities();
}

}
