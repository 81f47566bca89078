/*
 * Lets a date be typed into a combo box or picked from a calendar popup that takes the place of
 * the box's own list. m_typed tells two states apart: after SetText the text is answered as it was
 * set, while typed text is parsed and answered in its full form. Leaving the box or pressing Enter
 * turns typed text into that form through SetText, which ends the typed state. Typing and picking
 * emit Edited; SetText does not.
 */
#include "platform/widgets/DateBox.h"

#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/MonthView.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace vm::inline widgets {

namespace {

/// Closes itself when a day is picked, or none.
class CalendarPopup : public QFrame {
public:
    CalendarPopup(QWidget* box, QDate day, QDate first, QDate last, std::function<void(std::optional<QDate>)> picked)
        : QFrame(box, Qt::Popup), m_picked(std::move(picked))
    {
        setObjectName("CalendarPopup");
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(StyledPanel);

        auto* calendar = new QCalendarWidget;
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setDateRange(first, last);
        calendar->setSelectedDate(day);
        MakeDaysReadable(*calendar, false);
        // The month buttons are found by the object names that Qt gives them; where a name finds
        // nothing, the arrow is left as it is.
        for (const auto& [name, arrow] : {std::pair("prev", Qt::LeftArrow), {"next", Qt::RightArrow}}) {
            if (auto* button = calendar->findChild<QToolButton*>(QString("qt_calendar_%1month").arg(name)))
                button->setArrowType(arrow);
        }
        connect(calendar, &QCalendarWidget::clicked, this, &CalendarPopup::Pick);
        connect(calendar, &QCalendarWidget::activated, this, &CalendarPopup::Pick);

        auto* buttons = new QHBoxLayout;
        AddButton(buttons, "Today", Today())->setEnabled(first <= Today() && Today() <= last);
        buttons->addStretch();
        AddButton(buttons, "Clear", std::nullopt);

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        column->addWidget(calendar);
        column->addLayout(buttons);
        calendar->setFocus();
    }

    /// Opens below the box, or above it where the screen ends.
    void Open()
    {
        adjustSize();
        const QWidget* box = parentWidget();
        const QRect screen = box->screen()->availableGeometry();
        QPoint corner = box->mapToGlobal(QPoint(0, box->height()));
        // Moving up by both heights sets the popup's lower edge at the box's upper edge: with a
        // box 25 high and a popup of 250, the corner goes from 900 to 625.
        if (corner.y() + height() > screen.bottom())
            corner.ry() -= height() + box->height();
        // The left edge wins where the popup is wider than the screen.
        corner.rx() = std::max(screen.left(), std::min(corner.x(), screen.right() - width()));
        move(corner);
        show();
    }

protected:
    /// A click on the box's arrow closes the calendar, and must not open it again.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QWidget* box = parentWidget();
        // Qt replays the press that closes a popup to the widget under it. Over the box that would
        // call showPopup again, so the replay is off there and stays on elsewhere.
        setAttribute(Qt::WA_NoMouseReplay, box->rect().contains(box->mapFromGlobal(event->globalPosition().toPoint())));
        QFrame::mousePressEvent(event);
    }

private:
    QPushButton* AddButton(QBoxLayout* row, const QString& name, std::optional<QDate> day)
    {
        auto* button = new QPushButton(u'&' + name);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, day] { Pick(day); });
        row->addWidget(button);
        return button;
    }

    void Pick(std::optional<QDate> day)
    {
        // A double-click or Enter can bring both clicked and activated; once closed, the popup is
        // no longer visible and the second is dropped. Deletion on close is deferred, so m_picked
        // can still be called.
        if (isVisible() && close())
            m_picked(day);
    }

    std::function<void(std::optional<QDate>)> m_picked;
};

}

DateBox::DateBox(Holds holds, QWidget* parent) : QComboBox(parent), m_showsTime(holds == Holds::DayAndTime)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes from the user's typing; setEditText in SetText does not raise it.
        m_typed = true;
        // A time typed into a box for a day gets its room at once.
        if (!m_showsTime && text.contains(u':')) {
            m_showsTime = true;
            updateGeometry();
        }
        Q_EMIT Edited();
    });
}

QString DateBox::Text() const
{
    if (!m_typed)
        return currentText();
    const auto when = When();
    return when ? GeneralDate(*when) : currentText().trimmed();
}

void DateBox::SetText(const QString& text)
{
    m_typed = false;
    m_showsTime = m_showsTime || text.contains(u':');
    setEditText(text);
    lineEdit()->setCursorPosition(0);
    updateGeometry();
}

std::optional<Moment> DateBox::When() const
{
    return ParseMoment(currentText(), Today().year());
}

void DateBox::SetRange(QDate first, QDate last)
{
    m_first = first;
    m_last = last;
}

void DateBox::SetReadOnly(bool readOnly)
{
    lineEdit()->setReadOnly(readOnly);
}

QSize DateBox::sizeHint() const
{
    // Once it has held a time of day, it keeps the room for one.
    const bool showsTime = m_showsTime || currentText().contains(u':');
    // Two-digit day, month and hour make a wide sample, and the "00" added below leaves two digits
    // to spare.
    const QString widest = GeneralDate(Moment(QDate(2000, 12, 28), showsTime ? QTime(22, 0) : QTime(0, 0)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(widest + "00"), 0);
    return {style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width(),
            QComboBox::sizeHint().height()};
}

QSize DateBox::minimumSizeHint() const
{
    return sizeHint();
}

void DateBox::showPopup()
{
    // Releases the arrow, which QComboBox keeps pressed until its own list closes.
    QComboBox::hidePopup();
    if (lineEdit()->isReadOnly())
        return;
    // A moment on day zero counts as having no day, and the calendar then opens on today.
    const QDate day = When().value_or(Moment()).Date();
    const auto picked = [this](std::optional<QDate> chosen) { Pick(chosen); };
    (new CalendarPopup(this, day == Moment::DayZero() ? Today() : day, m_first, m_last, picked))->Open();
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // Switching to another window leaves half-typed text alone.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        ShowFullForm();
    QComboBox::focusOutEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    // The text is completed before the base class handles the key, so whatever reacts to it finds
    // the full form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ShowFullForm();
    QComboBox::keyPressEvent(event);
}

void DateBox::ShowFullForm()
{
    if (m_typed)
        SetText(Text());
}

void DateBox::Pick(std::optional<QDate> day)
{
    // A picked day keeps the time of day already in the box: 9:30 stays when the 5th becomes the
    // 12th. No day empties the box, and an unchanged text emits nothing.
    const QString text = day ? GeneralDate(Moment(*day, When().value_or(Moment()).Time())) : QString();
    if (text == currentText())
        return;
    SetText(text);
    Q_EMIT Edited();
}

}
