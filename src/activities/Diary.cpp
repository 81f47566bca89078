/*
 * Shows the activities of one user, or of all, for the day picked in the month calendar.
 * RefreshDiary rereads the day view, the to-do list and the overdue list, while MarkMonthEvents
 * separately marks the busy days of the month on show. What the user sees is backed by vectors of
 * entries: the day view's task numbers and the indices stored in the list items point into them,
 * so view and vector must change together. Overdue entries arrive in batches as their list is
 * scrolled. Opening or deleting goes back from the picked task or item to its entry and the key it
 * holds.
 */
#include "activities/Diary.h"

#include "activities/MessageNumbers.h"
#include "activities/Requests.h"
#include "foundation/data/Deleting.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/values/Dates.h"
#include "platform/widgets/ChoiceBox.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace vm::activities {
namespace {

// The colours that tell the kinds of task apart, as the standard palette has them.
const QColor ScheduledColour(0, 255, 255);
const QColor CompletedColour(255, 255, 255);
const QColor RequestColour(255, 255, 0);
const QColor EventColour(255, 255, 0);

// How many overdue entries are asked for at a time.
constexpr int OverdueBatch = 100;
// The item data that holds an entry's index in the vector behind its list. It travels with the
// item, so it still fits after the list has been sorted.
constexpr int EntryRole = Qt::UserRole;

QTreeWidget* EntryList(const QString& name, const QStringList& columns)
{
    auto* list = Named(new QTreeWidget, name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    // Qt's own sorting stays off, so that items keep the order in which they are added until a
    // header is clicked. Clicks are turned on separately below for SortOnHeaderClick.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(list->fontMetrics().height() * 7);
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance('0') * 34);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Only a list with a third column, the date, comes here. That column takes the width of its
    // text and the others share the rest.
    if (columns.size() > 2)
        list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    return list;
}

/// A click on a column's header sorts the list by it, for good.
void SortOnHeaderClick(QTreeWidget& list)
{
    QObject::connect(list.header(), &QHeaderView::sectionClicked, &list, [&list](int column) {
        list.header()->setSortIndicatorShown(true);
        list.sortItems(column, Qt::AscendingOrder);
        list.header()->setSortIndicator(column, Qt::AscendingOrder);
        // Remembered on the list itself, so that the order outlasts a refresh. As long as the
        // property is missing, no header has been clicked.
        list.setProperty("sortColumn", column);
    });
}

/// A label above its list, which names the list to a screen reader.
QLabel* Buddy(QLabel* label, QWidget* list)
{
    label->setBuddy(list);
    return label;
}

// Puts a refilled list back into the order chosen by a header click. Without such a click the
// items stay as they were added.
void KeepSorted(QTreeWidget& list)
{
    const QVariant column = list.property("sortColumn");
    if (column.isValid())
        list.sortItems(column.toInt(), Qt::AscendingOrder);
}

}

Diary::Diary()
    : Window({.name = "Diary",
              .caption = "Diary",
              .icon = "view-calendar",
              .place = {"Diary"},
              .size = Twips{10725, 7440}}),
      m_month(Named(new MonthView, "SSMonth1")), m_day(Named(new DayView, "SSDay1")),
      m_toDo(EntryList("ListView1", {"Task", "Customer"})),
      m_overdue(EntryList("ListView2", {"Task", "Customer", "Date"})),
      m_showAll(Named(new QCheckBox("Show All Activities"), "ShowAll", "ShowAll")),
      m_users(Named(new ChoiceBox([] { return FillList(SystemUsers::Table); }), "UserList", "UserList"))
{
    // The order counts: RefreshDiary takes the button at index 1 as Completed and the one at index
    // 2 as Both, and otherwise falls back on Scheduled.
    for (const auto& [index, caption, tag] :
         {std::tuple{0, "Scheduled", "Scheduled"}, {1, "Completed", "Completed"}, {2, "Both", "Both"}})
        m_display += Named(new QRadioButton(caption), QString("DisplayOption_%1").arg(index), tag);
    m_display[0]->setChecked(true);
    m_month->DefineStyle("Event", EventColour);
    m_month->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // clang-format off
    QWidget* side = Column{m_month,
                           Row{m_display[0], m_display[1], m_display[2], Stretch()},
                           Form{Labelled(FormLabel("User Id:", "UserList"), m_users)},
                           m_showAll,
                           Buddy(FormLabel("To Do List:", "ToDo"), m_toDo),
                           Grow(m_toDo, 1),
                           Buddy(FormLabel("Overdue Activities:", "Overdue"), m_overdue),
                           Grow(m_overdue, 2)}.Panel();
    side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    Lay(Row{Grow(m_day), side});
    // clang-format on

    const bool mayChooseUser = !Global.RestrictRecords;
    // A user restricted to their own records cannot switch to others: the check box is hidden and
    // the user box is locked on their own id. User and MarkMonthEvents test the restriction again
    // rather than rely on the controls.
    m_showAll->setVisible(mayChooseUser);
    m_users->setEnabled(mayChooseUser);
    m_users->setEditText(Global.CurrentUserId);
    LoadActivityTypeImages();
    SortOnHeaderClick(*m_toDo);
    SortOnHeaderClick(*m_overdue);

    On(m_month, &QCalendarWidget::selectionChanged, [this] {
        m_day->SetCaption(FormatMoment(Moment(SelectedDay()), u"Long Date"));
        // Before the first activation is over only the caption follows the day. Activated does the
        // reading itself, so the day is not read twice on opening.
        if (m_activated)
            RefreshDiary();
    });
    On(m_month, &QCalendarWidget::currentPageChanged, [this] { MarkMonthEvents(); });
    for (QRadioButton* option : m_display) {
        // Uses clicked and not toggled, which would also fire for the button that loses its mark
        // and so refresh twice.
        On(option, &QRadioButton::clicked, [this] {
            RefreshDiary();
            MarkMonthEvents();
        });
    }
    On(m_showAll, &QCheckBox::clicked, [this] {
        RefreshDiary();
        MarkMonthEvents();
        // Ticking empties the user box, since no single user applies. Unticking gets it filled
        // again, because RefreshDiary calls User, which puts the current user into an empty box.
        if (m_showAll->isChecked())
            m_users->setEditText({});
    });
    On(m_users, &QComboBox::activated, [this] {
        if (m_users->currentText().isEmpty())
            return;
        // Choosing a user ends the showing of all activities. The simulated click unticks the box
        // and runs its handler, which refreshes and marks the month, so only the other branch has
        // to do so itself.
        if (m_showAll->isChecked())
            m_showAll->click();
        else {
            RefreshDiary();
            MarkMonthEvents();
        }
    });
    On(m_overdue->verticalScrollBar(), &QScrollBar::valueChanged, [this] {
        const QScrollBar& bar = *m_overdue->verticalScrollBar();
        // Reads on shortly before the end is reached: with a maximum of 80, from a value of 78.
        if (bar.value() >= bar.maximum() - 2)
            ShowMoreOverdue();
    });

    OnPress(m_day, &DayView::DoubleClicked, [this] { OpenTask(); });
    // The diary removes a deleted task itself.
    m_day->OnDeleteTask([this](int number) {
        Guarded([&] { DeleteDiaryEntry(number); });
        return false;
    });
    OnPress(m_toDo, &QTreeWidget::itemActivated, [this] { OpenListEntry(*m_toDo, m_toDoEntries); });
    OnPress(m_overdue, &QTreeWidget::itemActivated, [this] { OpenListEntry(*m_overdue, m_overdueEntries); });
}

void Diary::Show()
{
    if (!MayView(ScheduledActivities::Table))
        return;
    ShowSingle<Diary>();
}

void Diary::Activated()
{
    MarkMonthEvents();
    // An empty caption means that the diary is being activated for the first time. Later
    // activations keep the chosen day and only read it again.
    if (m_day->Caption().isEmpty()) {
        m_month->setSelectedDate(Today());
        // Needed although the selection handler sets the caption too, because the calendar sends
        // no signal when today is already the selected day.
        m_day->SetCaption(FormatMoment(Moment(SelectedDay()), u"Long Date"));
    }
    RefreshDiary();
    // Set last, so that selecting today above does not start a refresh of its own.
    m_activated = true;
}

// Whose entries to read; no value stands for all users. It may write to the user box, putting the
// current user there when the box is empty or the records are restricted, so the box shows whose
// diary is read.
DiaryUser Diary::User()
{
    if (m_showAll->isChecked() && !Global.RestrictRecords)
        return std::nullopt;
    if (Global.RestrictRecords || m_users->currentText().trimmed().isEmpty())
        m_users->setEditText(Global.CurrentUserId);
    return m_users->currentText().trimmed();
}

QDate Diary::SelectedDay() const
{
    return m_month->selectedDate();
}

void Diary::LoadActivityTypeImages()
{
    const QPixmap fallback = Icon("view-calendar-tasks").pixmap(16, 16);
    const auto types = OpenRecordset(ActivityTypes::Table);
    if (!types)
        return;
    for (const Record& type : *types) {
        const QString file = type[ActivityTypes::PictureFile].Text();
        if (file.isEmpty())
            continue;
        QPixmap picture;
        // Only a name with a dot is looked up as a file, so "call.bmp" is loaded from the Pictures
        // folder while "12" gets the fallback icon, as does a file that gives no picture. A type
        // without a name was skipped above and has no picture at all.
        if (file.contains('.'))
            picture = LoadPicture(ResolveStoredName(Global.DataFolder, "Pictures/" + file));
        m_typePictures.insert(type[ActivityTypes::Code].Text(), picture.isNull() ? fallback : picture);
    }
}

QPixmap Diary::PictureOf(const QString& activityType) const
{
    // A type that is not in the table yields a null pixmap.
    return m_typePictures.value(activityType);
}

void Diary::AddTask(const DiaryEntry& entry)
{
    // The day view widens its hours to take the task in, also one that runs past midnight, and never narrows them
    // while the diary is open.
    const QColor back = entry.kind == EntryKind::Scheduled   ? ScheduledColour
                        : entry.kind == EntryKind::Completed ? CompletedColour
                                                             : RequestColour;
    m_day->AddTask({.start = entry.start,
                    .end = entry.end,
                    .text = entry.text,
                    .back = back,
                    .picture = entry.kind == EntryKind::CompletedRequest ? QPixmap() : PictureOf(entry.activityType),
                    .tag = entry.Tag()});
    // The day view's task number is used as an index into m_tasks, so a task must enter both in
    // the same order.
    m_tasks.push_back(entry);
}

QTreeWidgetItem* Diary::ListItem(const DiaryEntry& entry, int index) const
{
    auto* item = new QTreeWidgetItem(QStringList{entry.text, entry.account});
    if (entry.kind == EntryKind::Scheduled)
        item->setIcon(0, PictureOf(entry.activityType));
    // The index must be the entry's place in the vector behind the list, since OpenListEntry finds
    // the entry by it.
    item->setData(0, EntryRole, index);
    return item;
}

void Diary::RefreshDiary()
{
    const BusyPointer busy;
    const DisplayOption display = m_display[1]->isChecked()   ? DisplayOption::Completed
                                  : m_display[2]->isChecked() ? DisplayOption::Both
                                                              : DisplayOption::Scheduled;
    const DiaryUser user = User();
    // Widgets and vectors are emptied together, as the items hold indices into the vectors.
    // Dropping the overdue reader keeps scrolling from continuing with the former day or user.
    m_toDo->clear();
    m_overdue->clear();
    m_day->RemoveAll();
    m_tasks.clear();
    m_toDoEntries.clear();
    m_overdueEntries.clear();
    m_moreOverdue.reset();

    Attempt(Msg::CannotOpenRecords, [&] {
        DiaryDay day = ReadDiaryDay(DataDb(), SelectedDay(), user, display);
        for (const DiaryEntry& entry : day.tasks)
            AddTask(entry);
        m_toDoEntries = std::move(day.toDo);
        for (int index = 0; index < std::ssize(m_toDoEntries); ++index)
            m_toDo->addTopLevelItem(ListItem(m_toDoEntries[index], index));
        KeepSorted(*m_toDo);

        // A new reader for this day and user, of which the first batch is shown at once.
        m_moreOverdue.emplace(DataDb(), SelectedDay(), user);
        ShowMoreOverdue();
    });
    // Scrolls to the first task of the day: with tasks at 9:30 and 7:15 to 7:15, and without tasks
    // to 8:00.
    QTime earliest = m_tasks.empty() ? QTime(8, 0) : m_tasks.front().start;
    for (const DiaryEntry& task : m_tasks)
        earliest = std::min(earliest, task.start);
    m_day->ScrollTo(earliest);
}

void Diary::ShowMoreOverdue()
{
    // There is no reader until the first refresh has got that far, and nothing is left to add once
    // it has reached its end.
    if (!m_moreOverdue || m_moreOverdue->AtEnd())
        return;
    // Sorting needs every entry; otherwise the list reads on as it is scrolled.
    const bool sorted = m_overdue->property("sortColumn").isValid();
    Attempt(Msg::CannotOpenRecords, [&] {
        // At least one batch is read. With 250 overdue entries in batches of 100, an unsorted list
        // takes 100 now and the rest on later calls, while a sorted one takes all of them in this
        // call.
        do {
            for (DiaryEntry& entry : m_moreOverdue->Next(OverdueBatch)) {
                // The size before the entry is appended is the index it will get. The item is also
                // built first because the entry is moved from afterwards.
                QTreeWidgetItem* item = ListItem(entry, static_cast<int>(m_overdueEntries.size()));
                item->setText(2, ShortDate(entry.day));
                m_overdue->addTopLevelItem(item);
                m_overdueEntries.push_back(std::move(entry));
            }
        } while (sorted && !m_moreOverdue->AtEnd());
    });
    KeepSorted(*m_overdue);
}

void Diary::MarkMonthEvents()
{
    const BusyPointer busy;
    const std::pair<QDate, QDate> shown = m_month->ShownDays();
    // Unlike a refresh, marking leaves an empty user box as it is.
    const QString chosen = Global.RestrictRecords ? QString() : m_users->currentText().trimmed();
    const DiaryUser user = m_showAll->isChecked() && !Global.RestrictRecords ? std::nullopt
                           : chosen.isEmpty()                                ? DiaryUser(Global.CurrentUserId)
                                                                             : DiaryUser(chosen);

    std::set<QDate> marked;
    // When reading fails, the marks already in the calendar stay.
    if (!Attempt(Msg::CannotOpenRecords, [&] { marked = MarkedDays(DataDb(), user, shown.first, shown.second); }))
        return;
    // The old marks are taken off before the new ones are set, so that a day in both sets ends up
    // marked. m_marked remembers the marked days, including those of a month no longer on show.
    for (const QDate& day : m_marked)
        m_month->SetDayStyle(day, "Normal");
    for (const QDate& day : marked)
        m_month->SetDayStyle(day, "Event");
    m_marked = std::move(marked);
}

void Diary::OpenListEntry(QTreeWidget& list, const std::vector<DiaryEntry>& entries)
{
    const QTreeWidgetItem* item = list.currentItem();
    if (!item)
        return;
    // Goes by the stored index and not by the row in the list, which sorting changes.
    const DiaryEntry& entry = entries.at(item->data(0, EntryRole).toInt());
    if (entry.kind == EntryKind::OpenRequest)
        OpenRequestActivity(entry.key);
    else
        OpenDiaryEntry(entry.key, true);
}

void Diary::OpenTask()
{
    const int number = m_day->SelectedTask();
    // A negative number means that no task is selected, so the double click landed on free time
    // and starts a new activity there.
    if (number < 0) {
        NewScheduledActivityAt();
        return;
    }
    const DiaryEntry& entry = m_tasks.at(number);
    if (entry.kind == EntryKind::CompletedRequest)
        OpenRequestActivity(entry.key);
    else
        OpenDiaryEntry(entry.key, entry.kind == EntryKind::Scheduled);
}

bool Diary::OpenDiaryEntry(const Key& key, bool scheduled)
{
    const BusyPointer busy;
    const QString table = scheduled ? ScheduledActivities::Table : Activities::Table;
    const auto values = LoadRecordToArray(table, key);
    // The row may have been deleted since the diary was read. The message then names the first two
    // parts of its key.
    if (!values) {
        ShowMessage(Msg::DiaryEntryNotFound, "\n" + key[0].Text() + "\n" + key[1].Text());
        return false;
    }
    OpenRecordForm(table, *values, EditMode::Existing);
    return true;
}

void Diary::OpenRequestActivity(const Key& key)
{
    OpenRequestOnItsWork(key[0].Text(), key[1].Text());
}

void Diary::NewScheduledActivityAt()
{
    const int slot = m_day->SelectedSlot();
    // Without a selected slot there is no time to plan for, and no window opens.
    if (slot < 0)
        return;
    const BusyPointer busy;
    RecordValues values(ScheduledActivities::StandardFieldCount);
    // Day and time are joined as text, so a slot at half past nine gives the short date followed
    // by " 09:30".
    values[ScheduledActivities::SchedDateTime] =
        ShortDate(SelectedDay()) + ' ' + m_day->SlotTime(slot).toString("hh:mm");
    // The new activity goes to the current user, even while the diary shows someone else's day.
    values[ScheduledActivities::UserId] = Global.CurrentUserId;
    OpenNewRecord(ScheduledActivities::Table, values);
}

void Diary::DeleteDiaryEntry(int number)
{
    if (number < 0) {
        ShowMessage(Msg::NoTaskSelected);
        return;
    }
    // A copy and not a reference, since a refresh during the question below would empty m_tasks
    // and leave a reference dangling.
    const DiaryEntry entry = m_tasks.at(number);
    // Completed requests are shown in the day view but cannot be deleted from it.
    if (entry.kind == EntryKind::CompletedRequest)
        return;

    const bool scheduled = entry.kind == EntryKind::Scheduled;
    const QString table = scheduled ? ScheduledActivities::Table : Activities::Table;
    if (!HasRight(table, Right::Delete)) {
        ShowMessage(Msg::NoRight);
        return;
    }
    if (!Confirm(scheduled ? Msg::ConfirmDeleteScheduled : Msg::ConfirmDeleteActivity, "\n\n" + entry.Tag()))
        return;

    const BusyPointer busy;
    // The user has already agreed above, so the deletion is told not to count on a further
    // question. If it does not go through, the task stays in view.
    if (!DeleteRecord(table, entry.key, Confirmation::Given))
        return;
    CloseDeletedRecordWindows(table, entry.key);
    // The diary may have been read again while the question was open, so the task is looked up afresh.
    const auto task = std::ranges::find_if(
        m_tasks, [&entry](const DiaryEntry& shown) { return shown.kind == entry.kind && shown.key == entry.key; });
    if (task != m_tasks.end()) {
        // Worked out before the erasure, which invalidates the iterator. The day view must lose
        // the same position, or its later task numbers would point to the wrong entries.
        const auto index = static_cast<int>(task - m_tasks.begin());
        m_tasks.erase(task);
        m_day->RemoveTask(index);
    }
    // The deleted entry may have been the only one of its day, whose mark then has to go.
    MarkMonthEvents();
}

}
