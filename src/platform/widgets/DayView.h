#pragma once

#include <QPixmap>
#include <QTime>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractScrollArea;
class QLabel;

namespace vm::inline widgets {

/// One entry of a day: a coloured block from its start to its end, with a picture and a text.
struct DayTask {
    QTime start;
    /// At or before the start when the task runs past midnight; it is then drawn to the end of the day.
    QTime end;
    QString text;
    QColor back = Qt::white;
    QPixmap picture;
    QString tag;
};

/// A day in half-hour slots between a first and a last visible time, with its tasks drawn to their length and side by
/// side where they overlap. The visible hours widen to take in every task, and every hour is labelled. A task is at
/// least a line of text high, and one that would then reach past the last visible time is drawn ending there. Tasks
/// side by side never become narrower than a few words: the day then scrolls sideways. A click selects a task or, off
/// the tasks, a slot.
class DayView : public QWidget {
    Q_OBJECT

public:
    explicit DayView(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    QTime FirstVisibleTime() const;
    /// 23:59:59 when the view runs to the end of the day.
    QTime LastVisibleTime() const;
    /// Widened to whole half hours, so that the slots begin on the hour and the half hour.
    void SetVisibleHours(QTime first, QTime last);

    void RemoveAll();
    /// Answers the task's number: tasks are numbered from 0 in the order they were added. The visible hours widen to
    /// take the task in, and never narrow.
    int AddTask(DayTask task);
    int TaskCount() const { return static_cast<int>(m_tasks.size()); }
    const DayTask& Task(int number) const { return m_tasks.at(number); }
    void RemoveTask(int number);

    /// -1 when no task is selected.
    int SelectedTask() const { return m_selectedTask; }
    void SelectTask(int number);
    /// The half-hour slot last clicked, from 0 at the first visible time; -1 for none.
    int SelectedSlot() const { return m_selectedSlot; }
    void SelectSlot(int slot);
    /// The start of a slot.
    QTime SlotTime(int slot) const;
    int SlotCount() const;

    /// Asked when the user presses Delete on the selected task: true lets the view remove it.
    void OnDeleteTask(std::function<bool(int number)> decide) { m_deleteTask = std::move(decide); }
    /// The task's place in the view's contents, for tests and for scrolling to it.
    QRect TaskRect(int number) const;
    /// The lines of the task's text as they are drawn: whole lines that fit its box, the last one elided.
    QStringList TaskLines(int number) const;
    QRect SlotRect(int slot) const;
    /// Scrolls so that the time is in view.
    void ScrollTo(QTime time);

Q_SIGNALS:
    /// A double-click, once the task or slot under it has been selected.
    void DoubleClicked();
    void SelectionChanged();

private:
    friend class DayCanvas;
    void LayTasksOut();
    int RowHeight() const;
    int TimeColumnWidth() const;
    int LeastTaskHeight() const;
    int LeastColumnWidth() const;
    /// The width of the contents, the time column included; wider than the view where many tasks stand side by side.
    int ContentsWidth() const;
    int YOfSecond(int second) const;
    int YOf(QTime time) const;
    /// The top and bottom of the task's box: at least a line of text high, and within the shown hours.
    std::pair<int, int> TaskSpan(const DayTask& task) const;
    int TaskAt(QPoint point) const;
    void Paint(QPainter& painter, const QRect& visible, int scrolledBy) const;
    void Press(QPoint point);
    void PressDelete();

    QLabel* m_caption;
    QAbstractScrollArea* m_canvas;
    /// Seconds of the day; the last may be the end of the day.
    int m_first = 6 * 3600;
    int m_last = 22 * 3600;
    std::vector<DayTask> m_tasks;
    /// For each task: its column among those it overlaps, and how many columns that group has.
    std::vector<std::pair<int, int>> m_columns;
    int m_mostColumns = 1;
    int m_selectedTask = -1;
    int m_selectedSlot = -1;
    std::function<bool(int)> m_deleteTask;
};

}
