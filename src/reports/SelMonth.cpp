/*
 * Lets the user pick a month and turns it into a pair of dates that can still be edited. InitMonth
 * starts with the current month; a later choice runs SetMonthRange, which finds the month by name
 * and fills both boxes through MonthRange. Ask returns the texts as they stand at OK.
 */
#include "reports/SelMonth.h"

#include "foundation/data/Messages.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Layouts.h"

#include <QComboBox>

namespace vm::reports {

std::pair<QDate, QDate> MonthRange(int month, QDate today)
{
    // With today in March 2024, month 3 gives March 2024 and month 4 gives April 2023.
    const int year = month <= today.month() ? today.year() : today.year() - 1;
    const QDate first(year, month, 1);
    // Stepping back a day from the next month's first handles month lengths: 1 February 2024 leads
    // to 1 March, then 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

SelMonth::SelMonth()
    : Window({.name = "SelMonth",
              .windowKey = "Select Month",
              .caption = "Select Month",
              .icon = "view-calendar-month",
              .size = Twips{4800, 2200}}),
      m_month(Named(new QComboBox, "RepMonth", "ReportMonth")),
      m_start(Named(new DateBox(DateBox::Holds::Day), "StartDate", "StartDate")),
      m_end(Named(new DateBox(DateBox::Holds::Day), "EndDate", "EndDate"))
{
    m_month->setEditable(true);
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(QLocale().standaloneMonthName(month));
    for (DateBox* box : {m_start, m_end})
        box->SetRange(FirstUsualDay, LastUsualDay);
    On(m_month, &QComboBox::activated, [this] { SetMonthRange(); });
    Lay(Column{
        Form{Labelled("Month for Report:", m_month, "ReportMonth"), Labelled("From:", m_start, "StartDate"),
             Labelled("To:", m_end, "EndDate")},
        Commands{
            Command({.name = "ListCommand_0", .tag = "Run", .caption = "&OK", .icon = "dialog-ok", .isDefault = true},
                    [this] { accept(); }),
            CloseCommand("ListCommand_1")}});
    InitMonth();
}

std::optional<SelMonth::Answer> SelMonth::Ask()
{
    SelMonth dialog;
    if (!dialog.ShowModal())
        return {};
    return Answer{dialog.m_start->Text(), dialog.m_end->Text(), dialog.m_month->currentText()};
}

void SelMonth::Activated()
{
    ClearStatusMessage();
}

void SelMonth::InitMonth()
{
    // Index 0 is January. Setting the index in code does not emit activated, so the range is
    // filled by the call below.
    m_month->setCurrentIndex(Today().month() - 1);
    SetMonthRange();
}

void SelMonth::SetMonthRange()
{
    const QString typed = m_month->currentText().trimmed();
    if (typed.isEmpty())
        return;
    int month = 0;
    for (int candidate = 1; candidate <= 12 && !month; ++candidate) {
        // Some languages spell a month differently alone and within a date, so either form is
        // accepted, in any case.
        if (QLocale().standaloneMonthName(candidate).compare(typed, Qt::CaseInsensitive) == 0 ||
            QLocale().monthName(candidate).compare(typed, Qt::CaseInsensitive) == 0)
            month = candidate;
    }
    // Text that names no month leaves the dates as they were.
    if (!month)
        return;
    const auto [first, last] = MonthRange(month, Today());
    m_start->SetText(ShortDate(first));
    m_end->SetText(ShortDate(last));
}

}
