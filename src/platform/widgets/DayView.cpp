#include "platform/widgets/DayView.h"

#include "platform/widgets/Look.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace vm::inline widgets {
namespace {

constexpr int SlotSeconds = 30 * 60;
constexpr int DaySeconds = 24 * 60 * 60;

int SecondsOf(QTime time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

/// Where the task ends, in seconds of the day; a task that runs past midnight ends with the day.
int EndOf(const DayTask& task)
{
    const int start = SecondsOf(task.start);
    const int end = SecondsOf(task.end);
    return end > start ? end : DaySeconds;
}

}

/// The scrolled part of the view: the slots and their tasks.
class DayCanvas : public QAbstractScrollArea {
public:
    explicit DayCanvas(DayView& view) : m_view(view)
    {
        setObjectName("DayCanvas");
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
    }

    void Relayout()
    {
        const int height = m_view.SlotCount() * m_view.RowHeight();
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(m_view.RowHeight());
        verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
        viewport()->update();
    }

    QSize sizeHint() const override { return {m_view.TimeColumnWidth() * 10, m_view.RowHeight() * 12}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.translate(0, -verticalScrollBar()->value());
        m_view.Paint(painter, viewport()->rect().translated(0, verticalScrollBar()->value()));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        Relayout();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus(Qt::MouseFocusReason);
        m_view.Press(event->position().toPoint() + QPoint(0, verticalScrollBar()->value()));
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_view.Press(event->position().toPoint() + QPoint(0, verticalScrollBar()->value()));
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
                m_view.SelectTask((selected + step + m_view.TaskCount()) % m_view.TaskCount());
                return;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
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
}

void DayView::SetVisibleHours(QTime first, QTime last)
{
    m_first = QTime(first.hour(), first.minute());
    m_last = QTime(last.hour(), last.minute());
    static_cast<DayCanvas*>(m_canvas)->Relayout();
}

void DayView::RemoveAll()
{
    m_tasks.clear();
    m_columns.clear();
    m_selectedTask = -1;
    m_canvas->viewport()->update();
}

int DayView::AddTask(DayTask task)
{
    m_tasks.push_back(std::move(task));
    LayTasksOut();
    return TaskCount() - 1;
}

void DayView::RemoveTask(int number)
{
    if (number < 0 || number >= TaskCount())
        return;
    m_tasks.erase(m_tasks.begin() + number);
    if (m_selectedTask == number)
        m_selectedTask = -1;
    else if (m_selectedTask > number)
        --m_selectedTask;
    LayTasksOut();
}

void DayView::SelectTask(int number)
{
    m_selectedTask = number >= 0 && number < TaskCount() ? number : -1;
    if (m_selectedTask >= 0)
        ScrollTo(Task(m_selectedTask).start);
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
    return QTime(0, 0).addSecs(std::min(SecondsOf(m_first) + slot * SlotSeconds, DaySeconds - 60));
}

int DayView::SlotCount() const
{
    const int span = std::max(SecondsOf(m_last) - SecondsOf(m_first), 1);
    return (span + SlotSeconds - 1) / SlotSeconds;
}

int DayView::RowHeight() const
{
    return fontMetrics().height() * 3 / 2 + 6;
}

int DayView::TimeColumnWidth() const
{
    return fontMetrics().horizontalAdvance("00:00") + 16;
}

int DayView::YOf(QTime time) const
{
    return (SecondsOf(time) - SecondsOf(m_first)) * RowHeight() / SlotSeconds;
}

void DayView::ScrollTo(QTime time)
{
    QScrollBar& bar = *m_canvas->verticalScrollBar();
    const int y = YOf(time);
    if (y < bar.value() || y + RowHeight() > bar.value() + m_canvas->viewport()->height())
        bar.setValue(y - RowHeight());
}

void DayView::LayTasksOut()
{
    // Tasks that overlap, directly or through others, share the width in columns; each takes the first column that
    // is free at its start.
    std::vector<int> order(m_tasks.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [this](int task) { return SecondsOf(m_tasks[task].start); });

    m_columns.assign(m_tasks.size(), {0, 1});
    std::vector<int> group;
    std::vector<int> columnEnds;
    int groupEnd = -1;
    const auto closeGroup = [&] {
        for (int task : group)
            m_columns[task].second = static_cast<int>(columnEnds.size());
        group.clear();
        columnEnds.clear();
    };
    for (int task : order) {
        const int start = SecondsOf(m_tasks[task].start);
        // A task drawn shorter than a slot would overlap its neighbours on the screen, so it counts as a slot long.
        const int end = std::max(EndOf(m_tasks[task]), start + SlotSeconds / 2);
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
    closeGroup();
    m_canvas->viewport()->update();
}

QRect DayView::TaskRect(int number) const
{
    const DayTask& task = m_tasks.at(number);
    const int left = TimeColumnWidth() + 2;
    const int width = std::max(m_canvas->viewport()->width() - left - 4, 40);
    const auto [column, columns] = m_columns.at(number);
    const int top = YOf(task.start);
    const int length = (EndOf(task) - SecondsOf(task.start)) * RowHeight() / SlotSeconds;
    const int height = std::max(length, fontMetrics().height() + 6);
    return QRect(left + width * column / columns, top, width / columns - 2, height - 1);
}

QRect DayView::SlotRect(int slot) const
{
    return QRect(0, slot * RowHeight(), m_canvas->viewport()->width(), RowHeight());
}

void DayView::Paint(QPainter& painter, const QRect& visible) const
{
    const QPalette& colours = palette();
    const int timeWidth = TimeColumnWidth();
    const QColor line = colours.color(QPalette::Mid);

    painter.fillRect(QRect(0, visible.top(), timeWidth, visible.height()), colours.color(QPalette::Window));
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const QRect row = SlotRect(slot);
        if (!row.intersects(visible))
            continue;
        if (slot == m_selectedSlot && m_selectedTask < 0)
            painter.fillRect(row.adjusted(timeWidth, 0, 0, 0), colours.color(QPalette::Highlight).lighter(170));
        const QTime time = SlotTime(slot);
        painter.setPen(line);
        painter.drawLine(row.left() + (time.minute() == 0 ? 0 : timeWidth), row.top(), row.right(), row.top());
        if (time.minute() == 0 || slot == 0) {
            painter.setPen(colours.color(QPalette::WindowText));
            painter.drawText(QRect(4, row.top() + 2, timeWidth - 8, row.height()), Qt::AlignRight | Qt::AlignTop,
                             time.toString("H:mm"));
        }
    }
    painter.setPen(line);
    painter.drawLine(timeWidth, visible.top(), timeWidth, visible.bottom());

    for (int number = 0; number < TaskCount(); ++number) {
        const DayTask& task = m_tasks[number];
        const QRect box = TaskRect(number);
        if (!box.intersects(visible))
            continue;
        const bool selected = number == m_selectedTask;
        painter.setPen(QPen(selected ? colours.color(QPalette::Highlight) : task.back.darker(160), selected ? 3 : 1));
        painter.setBrush(task.back);
        painter.drawRoundedRect(box, 3, 3);

        QRect inside = box.adjusted(4, 3, -4, -2);
        if (!task.picture.isNull()) {
            const int side = std::min(16, inside.height());
            painter.drawPixmap(QRect(inside.topLeft(), QSize(side, side)), task.picture);
            inside.setLeft(inside.left() + side + 4);
        }
        painter.setPen(TextColourOn(task.back));
        const QString time = task.start.toString("H:mm") + "  ";
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, time + task.text);
    }
}

void DayView::Press(QPoint point)
{
    for (int number = TaskCount() - 1; number >= 0; --number) {
        if (TaskRect(number).contains(point)) {
            m_selectedTask = number;
            m_canvas->viewport()->update();
            Q_EMIT SelectionChanged();
            return;
        }
    }
    m_selectedTask = -1;
    m_selectedSlot = point.y() / RowHeight() < SlotCount() ? point.y() / RowHeight() : -1;
    m_canvas->viewport()->update();
    Q_EMIT SelectionChanged();
}

void DayView::PressDelete()
{
    const int number = m_selectedTask;
    if (m_deleteTask && m_deleteTask(number))
        RemoveTask(number);
}

}
