#include "platform/widgets/MonthView.h"

#include "platform/widgets/Look.h"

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

}
