#pragma once

#include <QCalendarWidget>
#include <QHash>

namespace vm::inline widgets {

/// Gives the calendar's days of the neighbouring months, and its weekends, colours that read on its ground in the
/// palette it has now. The calendar keeps its weekends red, or black like the other days with `redWeekends` off.
void MakeDaysReadable(QCalendarWidget& calendar, bool redWeekends = true);

/// A month calendar whose days can be given named styles, such as the style of days that hold an event. A styled day
/// of a neighbouring month keeps a text that can be read on its style's ground.
class MonthView : public QCalendarWidget {
public:
    explicit MonthView(QWidget* parent = nullptr);

    /// A style with that background; "Normal" is the calendar's own.
    void DefineStyle(const QString& name, const QColor& back);
    void SetDayStyle(QDate day, const QString& style);
    QString DayStyle(QDate day) const;
    /// The first and the last day that the shown page holds, the days of the neighbouring months among them.
    std::pair<QDate, QDate> ShownDays() const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void changeEvent(QEvent* event) override;

private:
    QHash<QString, QTextCharFormat> m_styles;
    QHash<QDate, QString> m_dayStyles;
};

}
