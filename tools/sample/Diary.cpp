/*
 * Fills an account's diary with activities and turns it into database rows. Book places a random
 * topic at a time that comes from WeekSlots for the current week or from FreeSlot for the years
 * before and the months after. The diary is a map ordered by time, and DatesOf relies on that
 * order to find the first, last and next dates. WriteDiary comes last, once any project has been
 * entered in the diary, and sends finished and open entries to different tables.
 */
#include "sample/Diary.h"

#include "foundation/Tables.h"

namespace vm::sample {
namespace {

constexpr Topic Appointments[] = {
    {"Call", "Follow up the quotation", "Followed up the quotation", 15},
    {"Call", "Ask how the new printers are doing", "Asked how the new printers are doing", 15},
    {"Call", "Discuss the contract renewal", "Discussed the contract renewal", 30},
    {"Call", "Confirm the delivery date", "Confirmed the delivery date", 10},
    {"Call", "Introduce the trade-in offer", "Introduced the trade-in offer", 20},
    {"Meeting", "Quarterly account review", "Held the quarterly account review", 60},
    {"Meeting", "Survey the site", "Surveyed the site", 90},
    {"Meeting", "Go through the proposal", "Went through the proposal", 60},
    {"Demo", "Demonstrate the colour copier", "Demonstrated the colour copier", 60},
    {"Demo", "Show the document software", "Showed the document software", 45},
    {"Email", "Send the current price list", "Sent the current price list", 10},
    {"Email", "Answer the questions on leasing", "Answered the questions on leasing", 15},
    {"Letter", "Send the new catalogue", "Sent the new catalogue", 10},
    {"Service", "Train the reception staff", "Trained the reception staff", 90},
    {"Service", "Set up scanning to e-mail", "Set up scanning to e-mail", 60},
};

// Tasks have no past wording. Book uses this table only for midnight slots, which WeekSlots
// creates as not done, and RowOf reads the past wording only for finished entries.
constexpr Topic Tasks[] = {
    {"Task", "Prepare the renewal figures", nullptr, 30},
    {"Task", "Check the toner stock", nullptr, 15},
    {"Call", "Chase the open invoice", nullptr, 10},
    {"Letter", "Write a thank-you letter", nullptr, 15},
    {"Quotation", "Draft a quotation for two scanners", nullptr, 30},
    {"Email", "Send the meeting notes", nullptr, 10},
};

// "Completed" is listed twice to make it the most frequent result.
constexpr const char* CallResults[] = {"Completed", "Completed", "Interested", "Call Back", "Quote Wanted"};
constexpr const char* Notes[] = {
    "Happy with the service so far. The budget for next year is decided in the spring.",
    "Moving to larger premises soon, and will need more equipment then.",
    "Prefers to be called in the morning.",
    "Is comparing us with two other suppliers; response time matters more than price.",
};

/// Older work has been settled, so the billing run finds only the last month's.
constexpr int UnbilledDays = 30;

// Builds the same row for either table and adds the optional fields only where they apply. The
// topic must be set, and a finished entry needs a topic with a past wording.
FieldValues RowOf(Office& office, const Account& account, Moment when, const Entry& entry)
{
    // Both activity tables hold these fields at the same positions.
    FieldValues row{{Activities::CustomerName, account.name},
                    {Activities::DateTime, when},
                    {Activities::ActivityType, entry.topic->type},
                    {Activities::Description, entry.isDone ? entry.topic->done : entry.topic->planned},
                    {Activities::SalesRepId, account.salesRep},
                    {Activities::ContactName, entry.contact},
                    {Activities::Duration, entry.topic->minutes}};
    if (entry.isDone) {
        row[Activities::Result] = office.random.Pick(CallResults);
        // Half a unit for each minute, so an hour's meeting costs 30.
        row[Activities::Cost] = Amount(entry.topic->minutes * 0.5);
    }
    // The difference is negative for a future date, so planned service work is billable too. A
    // visit 40 days ago is not.
    if (QLatin1String(entry.topic->type) == "Service" && when.Date().daysTo(office.today) <= UnbilledDays)
        row[Activities::Billable] = true;
    if (!entry.project.isEmpty())
        row.insert({{Activities::SourceDocType, "project"}, {Activities::SourceDocId, entry.project}});
    if (office.random.OneIn(5))
        row[Activities::Campaign] = office.random.Pick(office.campaigns);
    if (office.random.OneIn(6))
        row[Activities::Notes] = office.random.Pick(Notes);
    return row;
}

}

std::vector<Slot> WeekSlots(const Office& office)
{
    const QTime times[] = {{9, 0}, {10, 30}, {13, 0}, {14, 30}, {16, 0}};
    std::vector<Slot> slots;
    // Saturday and Sunday are skipped unless one of them is today. A week therefore has 30 slots,
    // or 36 at the weekend.
    for (QDate day = office.Monday(); day < office.Monday().addDays(7); day = day.addDays(1)) {
        if (day.dayOfWeek() > Qt::Friday && day != office.today)
            continue;
        // A slot without a time of day stands for a task, which Book recognises by midnight. It
        // keeps the default of not done, while appointments count as done if they start before
        // noon today, whatever the clock says.
        slots.push_back({day});
        for (const QTime time : times)
            slots.push_back({{day, time}, Moment(day, time) < Moment(office.today, QTime(12, 0))});
    }
    return slots;
}

// Draws again for as long as the time is taken, so the period must have room left. Logged work
// falls in the three years before this Monday, scheduled work between next Monday and nine months
// from this one.
Slot FreeSlot(Office& office, const Diary& diary, bool isDone)
{
    const QDate monday = office.Monday();
    const Moment when = office.During(isDone ? office.WorkingDayBetween(monday.addYears(-3), monday.addDays(-1))
                                             : office.WorkingDayBetween(monday.addDays(7), monday.addMonths(9)));
    return diary.contains(when) ? FreeSlot(office, diary, isDone) : Slot{when, isDone};
}

// Replaces whatever the diary holds at that time, so the caller passes a free slot. The entry
// points into the constant topic tables, which outlive every diary. The list of contacts must not
// be empty.
void Book(Office& office, Diary& diary, const Slot& slot, const QStringList& contacts)
{
    const bool isTask = slot.when.Time() == QTime(0, 0);
    diary[slot.when] = {.topic = isTask ? &office.random.Pick(Tasks) : &office.random.Pick(Appointments),
                        .contact = office.random.Pick(contacts),
                        .isDone = slot.isDone};
}

// One pass in order of time is enough: the first finished entry gives the first date, each later
// one overwrites the last date, and the first open entry gives the next date. Dates without a
// matching entry stay null, and an empty contact matches everyone.
ContactDates DatesOf(const Diary& diary, const QString& contact)
{
    ContactDates dates;
    for (const auto& [when, entry] : diary) {
        if (!contact.isEmpty() && entry.contact != contact)
            continue;
        if (Value& earliest = entry.isDone ? dates.first : dates.next; earliest.IsNull())
            earliest = when;
        if (entry.isDone)
            dates.last = when;
    }
    return dates;
}

// Both tables accept the row from RowOf, so only the choice of table depends on whether the entry
// is done.
void WriteDiary(Office& office, const Account& account, const Diary& diary)
{
    for (const auto& [when, entry] : diary)
        office.data.Insert(entry.isDone ? Activities::Table : ScheduledActivities::Table,
                           RowOf(office, account, when, entry));
}

}
