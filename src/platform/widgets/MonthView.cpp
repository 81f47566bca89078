#include "platform/widgets/MonthView.h"

#include "platform/widgets/Look.h"

#include <QPainter>

namespace vm::inline widgets {

void MakeDaysReadable(QCalendarWidget& calendar, bool redWeekends)
{
    // The calendar draws the days of the neighbouring months in the disabled text colour, which palettes make too
    // faint to read, or not faint at all: they are mixed halfway to the ground, or as far as they still read.
    QPalette colours = calendar.palette();
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    const QColor faint = ReadableOn(Between(colours.color(QPalette::Active, QPalette::Text), base, 0.55), base);
    if (colours.color(QPalette::Disabled, QPalette::Text) != faint) {
        colours.setColor(QPalette::Disabled, QPalette::Text, faint);
        calendar.setPalette(colours);
    }
    // Weekends stand on the days' ground and in the heading's.
    QTextCharFormat weekend;
    if (redWeekends)
        weekend.setForeground(
            ReadableOn(ReadableOn(QColor(Qt::red), base), colours.color(QPalette::Active, QPalette::AlternateBase)));
    for (const auto day : {Qt::Saturday, Qt::Sunday})
        calendar.setWeekdayTextFormat(day, weekend);
}

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setMinimumDate({1960, 1, 1});
    setMaximumDate({2050, 12, 31});
    m_styles.insert("Normal", QTextCharFormat());
    MakeDaysReadable(*this);
}

void MonthView::changeEvent(QEvent* event)
{
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        MakeDaysReadable(*this);
}

void MonthView::DefineStyle(const QString& name, const QColor& back)
{
    QTextCharFormat format;
    format.setBackground(back);
    format.setForeground(TextColourOn(back));
    format.setFontWeight(QFont::Bold);
    m_styles.insert(name, format);
}

void MonthView::SetDayStyle(QDate day, const QString& style)
{
    if (style == "Normal")
        m_dayStyles.remove(day);
    else
        m_dayStyles.insert(day, style);
    setDateTextFormat(day, m_styles.value(style));
}

QString MonthView::DayStyle(QDate day) const
{
    return m_dayStyles.value(day, "Normal");
}

std::pair<QDate, QDate> MonthView::ShownDays() const
{
    const QDate first(yearShown(), monthShown(), 1);
    const int lead = (first.dayOfWeek() - static_cast<int>(firstDayOfWeek()) + 7) % 7;
    const QDate start = first.addDays(-(lead == 0 ? 7 : lead));
    return {start, start.addDays(6 * 7 - 1)};
}

void MonthView::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    // The calendar draws the days of the neighbouring months in the disabled text colour, whatever their ground.
    const auto style = m_dayStyles.find(date);
    if (style == m_dayStyles.end() || date.month() == monthShown()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    const QTextCharFormat format = m_styles.value(*style);
    const QColor back = format.background().color();
    painter->save();
    painter->fillRect(rect, back);
    QFont font = this->font();
    font.setBold(format.fontWeight() >= QFont::Bold);
    painter->setFont(font);
    // Halfway to the ground, or as far as it still reads well: the day looks apart from those of the shown month.
    const QColor text = TextColourOn(back);
    painter->setPen(ReadableOn(Between(text, back, 0.5), back));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

}
