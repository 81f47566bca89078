#pragma once

#include "activities/DiaryDay.h"
#include "foundation/windows/Window.h"

class QCheckBox;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {
inline namespace widgets {
class ChoiceBox;
class DayView;
class MonthView;
}
}

namespace vm::activities {

/// A user's day: the timed entries in a day view, the month with its busy days marked, the day's to-do list and the
/// entries that are overdue by then. Entries open in their record windows, and can be deleted from the day view.
class Diary : public Window {
public:
    Diary();

    /// The one diary, brought forward; none when the user may not see scheduled activities.
    static void Show();

    DayView& Day() const { return *m_day; }
    MonthView& Month() const { return *m_month; }

protected:
    void Activated() override;

private:
    DiaryUser User();
    QDate SelectedDay() const;
    void RefreshDiary();
    void MarkMonthEvents();
    void LoadActivityTypeImages();
    void ShowMoreOverdue();
    QTreeWidgetItem* ListItem(const DiaryEntry& entry, int index) const;
    QPixmap PictureOf(const QString& activityType) const;
    void AddTask(const DiaryEntry& entry);

    void OpenListEntry(QTreeWidget& list, const std::vector<DiaryEntry>& entries);
    void OpenTask();
    bool OpenDiaryEntry(const Key& key, bool scheduled);
    void OpenRequestActivity(const Key& key);
    void NewScheduledActivityAt();
    /// Deletes the row behind the task after asking, and then the task.
    void DeleteDiaryEntry(int number);

    MonthView* m_month;
    DayView* m_day;
    QTreeWidget* m_toDo;
    QTreeWidget* m_overdue;
    QList<QRadioButton*> m_display;
    QCheckBox* m_showAll;
    ChoiceBox* m_users;

    std::vector<DiaryEntry> m_tasks;
    std::vector<DiaryEntry> m_toDoEntries;
    std::vector<DiaryEntry> m_overdueEntries;
    std::optional<OverdueEntries> m_moreOverdue;
    QHash<QString, QPixmap> m_typePictures;
    std::set<QDate> m_marked;
    bool m_activated = false;
};

}
