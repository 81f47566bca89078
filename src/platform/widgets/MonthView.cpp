#include "platform/widgets/MonthView.h"

#include "platform/widgets/Look.h"

#include <QPainter>

namespace vm::inline widgets {

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setMinimumDate({1960, 1, 1});
    setMaximumDate({2050, 12, 31});
    m_styles.insert("Normal", QTextCharFormat());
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
    // A third of the way to the ground: the day looks apart from those of the shown month, and still reads well.
    const QColor text = TextColourOn(back);
    painter->setPen(QColor((text.red() * 2 + back.red()) / 3, (text.green() * 2 + back.green()) / 3,
                           (text.blue() * 2 + back.blue()) / 3));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

}
