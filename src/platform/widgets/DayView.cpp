/*
 * Draws one day as rows of half an hour with tasks as boxes on them, and turns mouse and keys into
 * a selection. DayView holds the tasks, the hours and the geometry; DayCanvas scrolls, passes
 * events on and calls Paint. AddTask, RemoveTask and SetVisibleHours go through LayTasksOut, which
 * gives overlapping tasks their columns and ends with Relayout for the scroll ranges. TaskRect,
 * TaskAt and Press count in coordinates of the whole day, so the canvas first adds the scroll
 * offset to a point. Tasks are known by their position in m_tasks, and m_columns runs parallel to
 * it.
 */
#include "platform/widgets/DayView.h"

#include "platform/widgets/Look.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace vm::inline widgets {
namespace {

constexpr int SlotSeconds = 30 * 60;
constexpr int DaySeconds = 24 * 60 * 60;
/// Tasks side by side keep room for this many characters of their text.
constexpr int LeastColumnCharacters = 16;

int SecondsOf(QTime time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

/// Where the task ends, in seconds of the day; a task that runs past midnight ends with the day.
int EndOf(const DayTask& task)
{
    // An end of 0:00 means midnight at the day's end: 22:00 to 0:00 gives 79200 to 86400, and so
    // does 22:00 to 1:00.
    const int start = SecondsOf(task.start);
    const int end = SecondsOf(task.end);
    return end > start ? end : DaySeconds;
}

// Whole division drops the part of a slot: 8:45 is 31500, which holds 17 whole slots, so the
// result is 30600 or 8:30.
int SlotFloor(int seconds)
{
    return seconds / SlotSeconds * SlotSeconds;
}

int SlotCeiling(int seconds)
{
    return std::min((seconds + SlotSeconds - 1) / SlotSeconds * SlotSeconds, DaySeconds);
}

}

/// The scrolled part of the view: the slots and their tasks.
class DayCanvas : public QAbstractScrollArea {
public:
    explicit DayCanvas(DayView& view) : m_view(view)
    {
        setObjectName("DayCanvas");
        setAccessibleName("Day");
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
    }

    // Has to run after a change of hours, columns or viewport size, since the ranges come from all
    // three. A range is the contents less the viewport, so the last row stops at the lower edge.
    void Relayout()
    {
        const int height = m_view.SlotCount() * m_view.RowHeight();
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(m_view.RowHeight());
        verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(m_view.LeastColumnWidth() / 2);
        horizontalScrollBar()->setRange(0, std::max(0, m_view.ContentsWidth() - viewport()->width()));
        viewport()->update();
    }

    QPoint Scrolled() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

    QSize sizeHint() const override { return {m_view.TimeColumnWidth() * 10, m_view.RowHeight() * 12}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        // The painter moves with the vertical scroll alone; the sideways offset goes to Paint as a
        // number, because the time column must not move with it.
        painter.translate(0, -verticalScrollBar()->value());
        m_view.Paint(painter, viewport()->rect().translated(0, verticalScrollBar()->value()),
                     horizontalScrollBar()->value());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        Relayout();
    }

    bool viewportEvent(QEvent* event) override
    {
        // The whole text of a task whose box cannot show it all.
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int number = m_view.TaskAt(help->pos() + Scrolled());
            if (number >= 0) {
                const DayTask& task = m_view.Task(number);
                QToolTip::showText(help->globalPos(),
                                   task.start.toString("H:mm") + "\u2013" +
                                       (EndOf(task) == DaySeconds ? QString("24:00") : task.end.toString("H:mm")) +
                                       "  " + task.text,
                                   viewport(), m_view.TaskRect(number).translated(-Scrolled()));
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        return QAbstractScrollArea::viewportEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus(Qt::MouseFocusReason);
        m_view.Press(event->position().toPoint() + Scrolled());
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_view.Press(event->position().toPoint() + Scrolled());
        Q_EMIT m_view.DoubleClicked();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int selected = m_view.SelectedTask();
        switch (event->key()) {
        case Qt::Key_Delete:
            m_view.PressDelete();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT m_view.DoubleClicked();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (m_view.TaskCount() > 0 && event->modifiers().testAnyFlags(Qt::ControlModifier)) {
                const int step = event->key() == Qt::Key_Tab ? 1 : -1;
                // Adding the count before the remainder keeps it from going negative: of three
                // tasks, back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 0.
                // Forward with none selected, which is -1, starts at 0.
                m_view.SelectTask((selected + step + m_view.TaskCount()) % m_view.TaskCount());
                return;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // With no slot chosen the count starts from 0, so Down goes to slot 1. The steps stop
            // at both ends.
            m_view.SelectSlot(std::clamp(std::max(m_view.SelectedSlot(), 0) + (event->key() == Qt::Key_Up ? -1 : 1), 0,
                                         m_view.SlotCount() - 1));
            return;
        default:
            break;
        }
        QAbstractScrollArea::keyPressEvent(event);
    }

private:
    DayView& m_view;
};

DayView::DayView(QWidget* parent) : QWidget(parent), m_caption(new QLabel), m_canvas(new DayCanvas(*this))
{
    m_caption->setObjectName("Caption");
    m_caption->setAlignment(Qt::AlignCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setContentsMargins(0, 4, 0, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_canvas, 1);
    setFocusProxy(m_canvas);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString DayView::Caption() const
{
    return m_caption->text();
}

void DayView::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_canvas->setAccessibleName(caption.isEmpty() ? QString("Day") : caption);
}

QTime DayView::FirstVisibleTime() const
{
    return QTime(0, 0).addSecs(m_first);
}

QTime DayView::LastVisibleTime() const
{
    // QTime has no 24:00, and adding a whole day would wrap to 0:00, so 23:59:59 stands for the
    // end of the day; SetVisibleHours reads it the same way.
    return m_last >= DaySeconds ? QTime(23, 59, 59) : QTime(0, 0).addSecs(m_last);
}

void DayView::SetVisibleHours(QTime first, QTime last)
{
    // Widens to whole slots and keeps at least one: 8:10 to 17:20 becomes 8:00 to 17:30, which is
    // 19 slots. A last time before the first leaves a single slot.
    m_first = SlotFloor(SecondsOf(first));
    m_last = std::max(SlotCeiling(last == QTime(23, 59, 59) ? DaySeconds : SecondsOf(last)), m_first + SlotSeconds);
    LayTasksOut();
    static_cast<DayCanvas*>(m_canvas)->Relayout();
}

void DayView::RemoveAll()
{
    // Tasks and columns are emptied together, as both are read by task number. The chosen slot
    // stays, and SelectionChanged is not emitted.
    m_tasks.clear();
    m_columns.clear();
    m_mostColumns = 1;
    m_selectedTask = -1;
    static_cast<DayCanvas*>(m_canvas)->Relayout();
}

int DayView::AddTask(DayTask task)
{
    // Both times are read before the task is moved away. A task outside the hours widens them: at
    // 8:00 to 18:00, one from 7:15 moves the start to 7:00.
    const int start = SecondsOf(task.start);
    const int end = EndOf(task);
    m_tasks.push_back(std::move(task));
    if (start < m_first || end > m_last)
        SetVisibleHours(QTime(0, 0).addSecs(std::min(m_first, start)),
                        std::max(m_last, end) >= DaySeconds ? QTime(23, 59, 59)
                                                            : QTime(0, 0).addSecs(std::max(m_last, end)));
    else
        LayTasksOut();
    return TaskCount() - 1;
}

void DayView::RemoveTask(int number)
{
    if (number < 0 || number >= TaskCount())
        return;
    m_tasks.erase(m_tasks.begin() + number);
    // Numbers above the removed one fall by one, and the selection follows: with 3 selected,
    // removing 1 leaves 2.
    if (m_selectedTask == number)
        m_selectedTask = -1;
    else if (m_selectedTask > number)
        --m_selectedTask;
    LayTasksOut();
}

void DayView::SelectTask(int number)
{
    m_selectedTask = number >= 0 && number < TaskCount() ? number : -1;
    if (m_selectedTask >= 0) {
        // The whole task comes into view, or as much of it as the view holds; one beside others may lie to the right.
        const QRect box = TaskRect(m_selectedTask);
        const QSize room = m_canvas->viewport()->size();
        QScrollBar& down = *m_canvas->verticalScrollBar();
        // The smaller of two offsets wins. With rows of 30 and a room of 300, a box from 600 to
        // 660 gives min(585, 375) and ends half a row above the lower edge; one from 100 to 700
        // gives min(85, 415), so its start shows.
        if (box.top() < down.value() || box.bottom() > down.value() + room.height())
            down.setValue(std::min(box.top() - RowHeight() / 2, box.bottom() + RowHeight() / 2 - room.height()));
        QScrollBar& across = *m_canvas->horizontalScrollBar();
        const int timeWidth = TimeColumnWidth();
        // The time column covers the left of the viewport, so a box behind it counts as out of
        // view. The first task column starts 2 to the right of the time column, which makes its
        // offset 0.
        if (box.left() - timeWidth < across.value() || box.right() > across.value() + room.width())
            across.setValue(box.left() - timeWidth - 2);
    }
    m_canvas->viewport()->update();
    Q_EMIT SelectionChanged();
}

void DayView::SelectSlot(int slot)
{
    m_selectedSlot = slot >= 0 && slot < SlotCount() ? slot : -1;
    m_selectedTask = -1;
    if (m_selectedSlot >= 0)
        ScrollTo(SlotTime(m_selectedSlot));
    m_canvas->viewport()->update();
    Q_EMIT SelectionChanged();
}

QTime DayView::SlotTime(int slot) const
{
    // Stops at 23:59, since a full day's seconds would wrap to 0:00.
    return QTime(0, 0).addSecs(std::min(m_first + slot * SlotSeconds, DaySeconds - 60));
}

int DayView::SlotCount() const
{
    return std::max((m_last - m_first + SlotSeconds - 1) / SlotSeconds, 1);
}

int DayView::RowHeight() const
{
    return fontMetrics().height() * 3 / 2 + 6;
}

int DayView::TimeColumnWidth() const
{
    return fontMetrics().horizontalAdvance("00:00") + 16;
}

int DayView::LeastTaskHeight() const
{
    return fontMetrics().height() + 6;
}

int DayView::LeastColumnWidth() const
{
    return fontMetrics().averageCharWidth() * LeastColumnCharacters + 28;
}

int DayView::ContentsWidth() const
{
    const int timeWidth = TimeColumnWidth();
    // The 6 is the sum of the margins that TaskRect leaves, 2 before the columns and 4 after them;
    // the two places have to change together.
    return std::max(m_canvas->viewport()->width(), timeWidth + 6 + m_mostColumns * LeastColumnWidth());
}

int DayView::YOfSecond(int second) const
{
    // Multiplies before dividing, so that minutes within a slot count: with rows of 30 and a day
    // shown from 8:00, 9:15 is 4500 * 30 / 1800 = 75.
    return (second - m_first) * RowHeight() / SlotSeconds;
}

int DayView::YOf(QTime time) const
{
    return YOfSecond(SecondsOf(time));
}

void DayView::ScrollTo(QTime time)
{
    QScrollBar& bar = *m_canvas->verticalScrollBar();
    const int y = YOf(time);
    if (y < bar.value() || y + RowHeight() > bar.value() + m_canvas->viewport()->height())
        bar.setValue(y - RowHeight());
}

std::pair<int, int> DayView::TaskSpan(const DayTask& task) const
{
    // A short task's box is as high as a line of its text; one that would then reach past the last slot rises
    // until it ends there.
    const int start = YOf(task.start);
    // With rows of 30, a least height of 22 and hours of 8:00 to 18:00, a task from 17:50 to 18:00
    // starts at 590 and is 10 high; it grows to 22 and rises to 578, to end at 600.
    const int height = std::max(YOfSecond(EndOf(task)) - start, LeastTaskHeight());
    const int top = std::max(std::min(start, SlotCount() * RowHeight() - height), 0);
    return {top, top + height};
}

void DayView::LayTasksOut()
{
    // Tasks whose boxes overlap, directly or through others, share the width in columns; each takes the first column
    // that is free at its top.
    const auto top = [this](int task) { return TaskSpan(m_tasks[task]).first; };
    const auto bottom = [this](int task) { return TaskSpan(m_tasks[task]).second; };
    std::vector<int> order(m_tasks.size());
    std::iota(order.begin(), order.end(), 0);
    // Taken by their tops, tasks can be placed in one pass against the columns begun so far. The
    // stable sort keeps tasks with the same top in the order of their numbers.
    std::ranges::stable_sort(order, {}, top);

    m_columns.assign(m_tasks.size(), {0, 1});
    m_mostColumns = 1;
    std::vector<int> group;
    std::vector<int> columnEnds;
    int groupEnd = std::numeric_limits<int>::min();
    const auto closeGroup = [&] {
        // The number of columns is known once the group is complete, so its tasks get it now.
        for (int task : group)
            m_columns[task].second = static_cast<int>(columnEnds.size());
        m_mostColumns = std::max(m_mostColumns, static_cast<int>(columnEnds.size()));
        group.clear();
        columnEnds.clear();
    };
    for (int task : order) {
        const int start = top(task);
        const int end = bottom(task);
        // Take boxes 0 to 60, 30 to 90, 60 to 120 and 120 to 150. The first two get columns 0 and
        // 1, the third reuses column 0, which ended at 60, and the fourth starts a new group. The
        // first three thus share two columns.
        if (start >= groupEnd)
            closeGroup();
        const auto free = std::ranges::find_if(columnEnds, [start](int columnEnd) { return columnEnd <= start; });
        const int column = static_cast<int>(free - columnEnds.begin());
        if (free == columnEnds.end())
            columnEnds.push_back(end);
        else
            *free = end;
        m_columns[task].first = column;
        group.push_back(task);
        groupEnd = std::max(groupEnd, end);
    }
    // The last group has no follower to close it, and Relayout needs the final m_mostColumns.
    closeGroup();
    static_cast<DayCanvas*>(m_canvas)->Relayout();
}

QRect DayView::TaskRect(int number) const
{
    const DayTask& task = m_tasks.at(number);
    const int left = TimeColumnWidth() + 2;
    const auto [column, columns] = m_columns.at(number);
    // Only tasks that stand beside many others reach past the view.
    const int width = std::max(m_canvas->viewport()->width() - left - 4, columns * LeastColumnWidth());
    const auto [top, bottom] = TaskSpan(task);
    const int height = bottom - top;
    // Both edges come from the same formula, so rounding leaves neither gap nor overlap: a width
    // of 100 in 3 columns splits at 33 and 66. The 2 and the 1 taken off below keep neighbours
    // apart.
    const int columnLeft = left + width * column / columns;
    const int columnRight = left + width * (column + 1) / columns;
    return QRect(columnLeft, top, columnRight - columnLeft - 2, height - 1);
}

QStringList DayView::TaskLines(int number) const
{
    const DayTask& task = m_tasks.at(number);
    // These insets and the room for the picture have to match those in Paint, or the text would be
    // wrapped for another width than it is drawn in.
    QRect inside = TaskRect(number).adjusted(4, 3, -4, -2);
    if (!task.picture.isNull())
        inside.setLeft(inside.left() + std::min(16, inside.height()) + 4);
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(inside.width(), 1);
    const int room = std::max(inside.height() / metrics.lineSpacing(), 1);

    const QString text =
        task.start.toString("H:mm") + "  " + QString(task.text).replace("\r\n", " ").replace('\n', ' ');
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() + 1 == room) {
            // The last line that fits takes the rest of the text, cut with an ellipsis where it does not fit.
            lines += metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines += text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QRect DayView::SlotRect(int slot) const
{
    return QRect(0, slot * RowHeight(), m_canvas->viewport()->width(), RowHeight());
}

void DayView::Paint(QPainter& painter, const QRect& visible, int scrolledBy) const
{
    const QPalette& colours = palette();
    const int timeWidth = TimeColumnWidth();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    // Lines and the chosen slot are mixed from the ground and its text, so that they show in light and dark palettes.
    const QColor hourLine = Between(base, text, 0.35);
    const QColor halfHourLine = Between(base, text, 0.18);
    const QColor chosenSlot = Between(base, colours.color(QPalette::Highlight), 0.3);

    for (int slot = 0; slot < SlotCount(); ++slot) {
        const QRect row = SlotRect(slot);
        if (!row.intersects(visible))
            continue;
        if (slot == m_selectedSlot && m_selectedTask < 0)
            painter.fillRect(row.adjusted(timeWidth, 0, 0, 0), chosenSlot);
        painter.setPen(SlotTime(slot).minute() == 0 ? hourLine : halfHourLine);
        painter.drawLine(timeWidth, row.top(), row.right(), row.top());
    }

    painter.save();
    // The clip is set before the sideways shift and so stays put, keeping scrolled boxes out of
    // the time column.
    painter.setClipRect(QRect(timeWidth + 1, visible.top(), visible.width(), visible.height()));
    painter.translate(-scrolledBy, 0);
    for (int number = 0; number < TaskCount(); ++number) {
        const DayTask& task = m_tasks[number];
        const QRect box = TaskRect(number);
        if (!box.intersects(visible.translated(scrolledBy, 0)))
            continue;
        const bool selected = number == m_selectedTask;
        // A task of the ground's own colour still shows its edges, and the chosen one its outline, in any palette.
        const QColor edge = selected ? colours.color(QPalette::Highlight) : task.back.darker(160);
        painter.setPen(QPen(ReadableOn(edge, base, 3), selected ? 3 : 1));
        painter.setBrush(task.back);
        painter.drawRoundedRect(box, 3, 3);

        QRect inside = box.adjusted(4, 3, -4, -2);
        if (!task.picture.isNull()) {
            const int side = std::min(16, inside.height());
            painter.drawPixmap(QRect(inside.topLeft(), QSize(side, side)), task.picture);
            inside.setLeft(inside.left() + side + 4);
        }
        painter.setPen(TextColourOn(task.back));
        const int lineSpacing = fontMetrics().lineSpacing();
        const QStringList lines = TaskLines(number);
        for (int line = 0; line < lines.size(); ++line)
            painter.drawText(QRect(inside.left(), inside.top() + line * lineSpacing, inside.width(), lineSpacing),
                             Qt::AlignLeft | Qt::AlignTop, lines[line]);
    }
    painter.restore();

    // The time column stays in place when the day scrolls sideways; every hour has its label.
    painter.fillRect(QRect(0, visible.top(), timeWidth, visible.height()), colours.color(QPalette::Window));
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const QRect row = SlotRect(slot);
        if (!row.intersects(visible))
            continue;
        const QTime time = SlotTime(slot);
        painter.setPen(time.minute() == 0 ? hourLine : halfHourLine);
        if (time.minute() == 0)
            painter.drawLine(0, row.top(), timeWidth, row.top());
        // The first row has its label even when the day starts on a half hour, as at 8:30.
        if (time.minute() == 0 || slot == 0) {
            painter.setPen(colours.color(QPalette::WindowText));
            painter.drawText(QRect(4, row.top() + 2, timeWidth - 8, row.height()), Qt::AlignRight | Qt::AlignTop,
                             time.toString("H:mm"));
        }
    }
    painter.setPen(hourLine);
    painter.drawLine(timeWidth, visible.top(), timeWidth, visible.bottom());
}

int DayView::TaskAt(QPoint point) const
{
    for (int number = TaskCount() - 1; number >= 0; --number) {
        if (TaskRect(number).contains(point))
            return number;
    }
    return -1;
}

void DayView::Press(QPoint point)
{
    const int scrolledBy = m_canvas->horizontalScrollBar()->value();
    // The point includes the sideways scroll; without it, x tells whether the press fell on the
    // fixed time column, under which a box may lie hidden. Such a press picks the slot.
    const int number = point.x() - scrolledBy >= TimeColumnWidth() ? TaskAt(point) : -1;
    m_selectedTask = number;
    // A press on a task leaves the slot as it was. Below the last row there is no slot: with 20
    // rows of 30, a y of 610 gives 20, and so -1.
    if (number < 0)
        m_selectedSlot = point.y() / RowHeight() < SlotCount() ? point.y() / RowHeight() : -1;
    m_canvas->viewport()->update();
    Q_EMIT SelectionChanged();
}

void DayView::PressDelete()
{
    // The number is taken before m_deleteTask runs, and the task goes only when that answers true.
    // With no task selected it is asked with -1, which RemoveTask ignores.
    const int number = m_selectedTask;
    if (m_deleteTask && m_deleteTask(number))
        RemoveTask(number);
}

}
