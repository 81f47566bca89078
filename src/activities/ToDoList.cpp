#include "activities/ToDoList.h"

#include "activities/Requests.h"
#include "foundation/data/Global.h"
#include "foundation/data/Records.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/WindowTexts.h"
#include "platform/database/Dialect.h"
#include "platform/system/Clock.h"
#include "records/PrintList.h"

#include <QTabBar>

namespace vm::activities {
namespace {

struct ToDoTab {
    const char* caption;
    const char* key;
    const QString& table;
};

// The constructor adds the tabs in this order, and TabTable uses a tab's index in the bar as the
// index into this array, so the two must stay in step.
const ToDoTab Tabs[] = {{"Scheduled Activities", "Scheduled", ScheduledActivities::Table},
                        {"Service Requests", "Requests", CurrentRequests::Table},
                        {"Service Request - Scheduled Activities", "RActivities", RequestActivities::Table}};

}

// The parameters stand in the order of the question marks. Current Requests has no date condition,
// so its rows are listed whatever their day. A table that is neither of the first two gets the
// Request Activities query.
std::pair<QString, Parameters> ToDoSelection(const QString& table, const QString& user, QDate today)
{
    // The day ends at 23:59, so that an activity set for the last minute counts as tomorrow's.
    const Moment endOfToday(today, QTime(23, 59));
    if (table == ScheduledActivities::Table)
        return {
            "SELECT * FROM [Scheduled Activities] WHERE [User Id] = ? AND SchedDateTime <= ? ORDER BY SchedDateTime" +
                SortDirection(table),
            {user, endOfToday}};
    if (table == CurrentRequests::Table)
        return {"SELECT * FROM [Current Requests] WHERE Personnel = ? ORDER BY RequestNo" + SortDirection(table),
                {user}};
    return {"SELECT * FROM [Request Activities] WHERE Personnel = ? AND " + IsOpenWork() +
                " AND Scheduled >= ? AND Scheduled <= ? ORDER BY ActivityNo" + SortDirection(table),
            {user, Moment(Moment::FirstDay()), endOfToday}};
}

ToDoList::ToDoList()
    : Window({.name = "ToDoList",
              .windowKey = "To Do",
              .caption = "To Do List",
              .icon = "view-task",
              .place = {"To Do"},
              .size = Twips{7155, 5565}}),
      m_tabs(Named(new QTabBar, "TabStrip1")), m_grid(Named(new TableGrid, "TDBGrid1"))
{
    // QTabBar reports a change when its first tab is added. The handler is connected only after
    // this loop, so ShowToDoTab can't run before m_open, which it uses, has been set.
    for (const ToDoTab& tab : Tabs) {
        const int index = m_tabs->addTab(tab.caption);
        const QString caption = GetCaptionText("To Do", tab.key);
        if (!caption.isEmpty())
            m_tabs->setTabText(index, caption);
        m_tabs->setTabToolTip(index, GetToolTipText("To Do", tab.key));
        m_tabs->setTabData(index, QString(tab.key));
    }
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);

    m_open = Command({"ListCommand_0", "Update", "&Open", "document-open"}, [this] { OpenToDoItem(); });
    // clang-format off
    Lay(Column{m_tabs,
               Grow(m_grid),
               Commands{m_open,
                        Command({"ListCommand_1", "Print", "&Print", "document-print"}, [this] { Print(); }),
                        CloseCommand("ListCommand_2")}});
    // clang-format on

    On(m_tabs, &QTabBar::currentChanged, [this] { ShowToDoTab(); });
    OnPress(m_grid, &Grid::RowActivated, [this] { OpenToDoItem(); });
}

QString ToDoList::TabTable() const
{
    // currentIndex is -1 while no tab is current; max turns that into 0, the scheduled activities.
    return Tabs[std::max(m_tabs->currentIndex(), 0)].table;
}

void ToDoList::Activated()
{
    ShowToDoTab();
}

void ToDoList::Closing()
{
    m_grid->SaveLayout();
}

void ToDoList::ShowToDoTab()
{
    // Must come before SetupGridColumns, while the grid still has the columns of the tab being
    // left.
    m_grid->SaveLayout();
    const QString table = TabTable();
    m_grid->SetupGridColumns(table);
    const auto [statement, parameters] = ToDoSelection(table, Global.CurrentUserId, Today());
    m_grid->ShowSelection(statement, parameters);
    // Requests open in the service request window, which an installation may not have.
    const QString opens = table == ScheduledActivities::Table ? table : CurrentRequests::Table;
    m_open->setEnabled(HasRecordWindow(opens));
}

void ToDoList::OpenToDoItem()
{
    if (!m_open->isEnabled())
        return;
    const auto values = m_grid->RequireCurrentRow();
    if (!values)
        return;
    const QString table = TabTable();
    SetStatusMessage(Msg::OpeningRecord);
    if (table == RequestActivities::Table) {
        // A request activity is reached through its request, with the activity number passed
        // along.
        const QString requestNo = (*values)[RequestActivities::RequestNo];
        OpenRequestOnItsWork(requestNo, (*values)[RequestActivities::ActivityNo]);
    } else {
        OpenRecordForm(table, *values, EditMode::Existing);
    }
    ClearStatusMessage();
}

void ToDoList::Print()
{
    // Without records there is nothing to print, and the dereference below relies on this test.
    if (!m_grid->Records())
        return;
    records::PrintList(*m_grid, {.tableName = windowTitle(),
                                 .recordCount = m_grid->Count(),
                                 .reportHeading = windowTitle(),
                                 .rows = *m_grid->Records()})
        .ShowModal();
}

}
