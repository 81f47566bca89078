// Accounts with their contacts, activities and projects.

#include "foundation/Tables.h"
#include "sample/Diary.h"
#include "sample/Names.h"
#include "sample/Sample.h"

#include <algorithm>

namespace vm::sample {
namespace {

// A title and the role that goes with it, kept together so that a contact never gets a mismatched
// pair.
struct Job {
    const char* title;
    const char* role;
};

// AddAccounts deals these out in order and wraps after the sixth, so the main contact is the
// Office Manager and a seventh contact would be another one.
constexpr Job Jobs[] = {
    {"Office Manager", "Buyer"},     {"Managing Director", "Decision Maker"}, {"IT Manager", "Technical"},
    {"Finance Manager", "Accounts"}, {"Head of Operations", "Influencer"},    {"Receptionist", "User"},
};
// Repeated entries act as weights: four of the seven places are plain customers. The known account
// skips the draw and is a key account.
constexpr const char* Relationships[] = {"Customer",    "Customer", "Customer", "Customer",
                                         "Key Account", "Partner",  "Prospect"};
constexpr const char* Interests[] = {"Cycling", "Gardening", "Sailing", "Theatre", "Cricket", "Hill walking", "Choir"};
constexpr const char* Remarks[] = {
    "Deliveries go to the side entrance; please ring ahead.",
    "Every invoice must quote a purchase order number.",
    "Plans to renew all printers within the next year.",
    "Visitors park behind the building and sign in at reception.",
};

struct ProjectKind {
    const char* name;
    const char* type;
    const char* description;
};

constexpr ProjectKind ProjectKinds[] = {
    {"Office Move", "Installation", "Move and reconnect all equipment at the new premises"},
    {"Printer Renewal", "Upgrade", "Replace the desk printers with shared copiers"},
    {"Digital Archive", "Migration", "Scan the paper archive into the document system"},
};

/// A number of rows to share out unevenly, and to the last row, among the accounts.
class Quota {
public:
    explicit Quota(int total) : m_left(total) {}

    // Takes a fixed number without comparing it with what is left, so the caller must keep within
    // the total.
    int Take(int count)
    {
        m_left -= count;
        return count;
    }

    /// At least one while the quota lasts.
    int Share(Random& random, int accountsLeft)
    {
        // Division rounded to the nearest whole number: with 2994 left for 999 accounts, (2994 +
        // 499) / 999 gives 3. For the last account the divisor is 1, so it receives all that is
        // left. accountsLeft must not be zero.
        const int even = (m_left + accountsLeft / 2) / accountsLeft;
        // An even share of 3 gives a spread of 2, so the result stays within 1 to 5. The last 50
        // accounts get no spread, which lets the remainder run out smoothly instead of leaving the
        // final account with a large surplus or shortage.
        const int spread = accountsLeft > 50 ? std::max(0, even - 1) : 0;
        return Take(even + random.Between(-spread, spread));
    }

private:
    int m_left;
};

/// An account before it is written.
struct Draft {
    Firm firm;
    Account account;
    /// The account's place in its representative's current week, if it has one.
    std::optional<Slot> thisWeek;
    // The counts come from the quotas. Logged and scheduled leave out the activity in thisWeek,
    // which DiaryOf books in addition.
    int contacts = 0;
    int logged = 0;
    int scheduled = 0;

    // Decided by name alone. The known account gets a fixed main contact, fixed counts and the
    // optional details that other accounts have only by chance.
    bool IsKnown() const { return account.name == KnownAccount; }
};

// Plans all accounts before any is written, because the quotas must be shared out over the whole
// set. At scale 1 that is 1000 accounts with 3000 contacts, 10,000 logged and 2000 scheduled
// activities. The users must exist already, since their number is a divisor and their ids become
// the sales representatives.
std::vector<Draft> DraftAccounts(Office& office)
{
    const int count = 1000 * office.scale;
    const int userCount = static_cast<int>(office.users.size());
    const std::vector<Slot> week = WeekSlots(office);
    const auto loggedThisWeek = static_cast<int>(std::ranges::count(week, true, &Slot::isDone));
    Quota contacts(3 * count);
    // Every user's current week is filled separately, so its finished slots are deducted here and
    // its open ones below. With 20 users on a Wednesday, 12 of the 30 slots are done, leaving
    // 10,000 - 240 = 9760 logged and 2000 - 360 = 1640 scheduled activities to share out.
    Quota logged(10 * count - userCount * loggedThisWeek);
    Quota scheduled(2 * count - userCount * (static_cast<int>(week.size()) - loggedThisWeek));

    // The known account draws its fixed numbers first, so the other accounts share only what
    // remains. It has no place in the current week.
    std::vector<Draft> drafts{{.firm = {KnownAccount, "Media", KnownEmailAddress.section('@', 1)},
                               .account = {KnownAccount, "C10000", WorkflowUser, KnownContact, KnownTelephone},
                               .contacts = contacts.Take(6),
                               .logged = logged.Take(60),
                               .scheduled = scheduled.Take(8)}};
    for (int index = 1; index < count; ++index) {
        const Firm firm = FirmAt(index);
        // Works together with the index % userCount below: with 20 users, indexes 1 to 20 take
        // slot 0 for one user each, 21 to 40 take slot 1, and so on. Every user thus gets each
        // slot of the week once, and accounts past the last slot get none.
        const int slot = (index - 1) / userCount;
        // Numbers are given before the sort, so they do not follow the order of the names. The
        // main contact stays empty until AddAccounts has drawn the staff.
        drafts.push_back({.firm = firm,
                          .account = {.name = firm.name,
                                      .number = 'C' + QString::number(10'000 + index),
                                      .salesRep = office.users[index % userCount].id,
                                      .telephone = AnyTelephone(office.random)},
                          .thisWeek = slot < std::ssize(week) ? std::optional(week[slot]) : std::nullopt,
                          .contacts = contacts.Share(office.random, count - index),
                          .logged = logged.Share(office.random, count - index),
                          .scheduled = scheduled.Share(office.random, count - index)});
    }
    // Rows that are written in key order fill the file much faster.
    std::ranges::sort(
        drafts.begin() + 1, drafts.end(), {}, [](const Draft& draft) -> auto& { return draft.firm.name; });
    // The sort leaves out the first element, so the known account is still the first to be
    // written.
    return drafts;
}

// Draws people until the account has its number of contacts. Surnames are unique within an account
// because diary entries refer to a contact by name, and two people of the same name would share
// each other's dates.
std::vector<Person> StaffOf(Office& office, const Draft& draft)
{
    std::vector<Person> people;
    // The known contact goes first and so becomes the main contact. The name is split at its first
    // space, and everything after that counts as the surname.
    if (draft.IsKnown())
        people.push_back({"Ms", KnownContact.section(' ', 0, 0), KnownContact.section(' ', 1)});
    // A repeated surname adds nobody and leads to another draw, so the loop ends only if there are
    // at least as many different surnames as contacts.
    while (std::ssize(people) < draft.contacts) {
        const Person person = AnyPerson(office.random);
        if (std::ranges::find(people, person.surname, &Person::surname) == people.end())
            people.push_back(person);
    }
    return people;
}

// Books the current week's slot first, then the shared-out activities. These cannot collide with
// it, because FreeSlot looks only before or after the current week.
Diary DiaryOf(Office& office, const Draft& draft, const std::vector<Person>& people)
{
    QStringList contacts;
    for (const Person& person : people)
        contacts << person.Name();
    Diary diary;
    if (draft.thisWeek)
        Book(office, diary, *draft.thisWeek, contacts);
    // One loop serves both kinds: the known account makes 68 passes, of which 0 to 59 are logged
    // and 60 to 67 scheduled.
    for (int entry = 0; entry < draft.logged + draft.scheduled; ++entry)
        Book(office, diary, FreeSlot(office, diary, entry < draft.logged), contacts);
    return diary;
}

void AddCustomer(Office& office, const Draft& draft, const ContactDates& dates)
{
    Random& random = office.random;
    const Address postal = AnyAddress(random);
    // Only the street is taken from the second address. The city, county and postcode remain those
    // of the postal address, so the delivery address still agrees with itself.
    const QString deliveryStreet = random.OneIn(4) ? AnyAddress(random).street : postal.street;
    // Governs the fax number, campaign, referrer and remarks together, so an account is either
    // well documented or sparse. The campaigns must have been added before one can be picked.
    const bool isDetailed = draft.IsKnown() || random.OneIn(3);
    office.data.Insert(Customers::Table,
                       {{Customers::CustomerName, draft.account.name},
                        {Customers::PStreet, postal.street},
                        {Customers::PCity, postal.city},
                        {Customers::PState, postal.county},
                        {Customers::PPCode, postal.postCode},
                        {Customers::DStreet, deliveryStreet},
                        {Customers::DCity, postal.city},
                        {Customers::DState, postal.county},
                        {Customers::DPCode, postal.postCode},
                        {Customers::Country, "United Kingdom"},
                        {Customers::TelephoneNo, draft.account.telephone},
                        {Customers::FaxNo, isDetailed ? AnyTelephone(random) : ""},
                        {Customers::InternetURL, "https://www." + draft.firm.domain},
                        {Customers::EMailAddress, "hello@" + draft.firm.domain},
                        {Customers::IndustryType, draft.firm.industry},
                        {Customers::SalesTerritory, postal.territory},
                        {Customers::SalesRepresentative, draft.account.salesRep},
                        {Customers::Campaign, isDetailed ? random.Pick(office.campaigns) : ""},
                        {Customers::Relationship, draft.IsKnown() ? "Key Account" : random.Pick(Relationships)},
                        {Customers::TimeZone, "GMT"},
                        {Customers::FirstDate, dates.first},
                        {Customers::LastDate, dates.last},
                        {Customers::NextDate, dates.next},
                        {Customers::AccountNo, draft.account.number},
                        {Customers::ReferredBy, isDetailed ? AnyPerson(random).Name() : ""},
                        {Customers::Comments, isDetailed ? random.Pick(Remarks) : ""},
                        {Customers::PaymentDays, 30}});
}

// The dates cover only the activities booked with this person, so they can be null even where the
// account's own are set.
void AddContact(Office& office, const Draft& draft, const Person& person, const Job& job, const ContactDates& dates)
{
    Random& random = office.random;
    FieldValues row{{Contacts::CustomerName, draft.account.name},
                    {Contacts::ContactName, person.Name()},
                    {Contacts::Title, job.title},
                    {Contacts::BusinessPhone, AnyTelephone(random)},
                    {Contacts::EMailAddress, person.EmailAt(draft.firm.domain)},
                    {Contacts::Role, job.role},
                    {Contacts::TimeZone, "GMT"},
                    {Contacts::Honorific, person.honorific},
                    {Contacts::Salutation, person.firstName},
                    {Contacts::FirstContact, dates.first},
                    {Contacts::LastContact, dates.last},
                    {Contacts::NextContact, dates.next}};
    if (draft.IsKnown() || random.OneIn(3)) {
        // The range of 14,000 days puts birthdays between January 1960 and the spring of 1998.
        row.insert({{Contacts::MobilePhone, AnyMobile(random)},
                    {Contacts::Birthday, QDate(1960, 1, 1).addDays(random.Between(0, 14'000))},
                    {Contacts::Interests, random.Pick(Interests)}});
    }
    office.data.Insert(Contacts::Table, row);
}

/// A project under way, which takes in the diary's longer activities of its time.
void AddProject(Office& office, const Account& account, Diary& diary)
{
    const ProjectKind& kind = office.random.Pick(ProjectKinds);
    // Starting 10 to 26 weeks back and ending on a Friday 6 to 18 weeks ahead, the project takes
    // in the whole current week.
    const QDate start = office.Monday().addDays(-7 * office.random.Between(10, 26));
    const QDate end = office.Monday().addDays(7 * office.random.Between(6, 18) + 4);
    int minutes = 0;
    // The entries are changed in place, so this must happen before WriteDiary turns them into
    // rows.
    for (auto& [when, entry] : diary) {
        if (when.Date() < start || when.Date() > end || entry.topic->minutes < 30)
            continue;
        entry.project = kind.name;
        // Planned activities are linked to the project but add no time. Finished ones of 60 and 90
        // minutes give 150 minutes, stored as 2.5 hours.
        minutes += entry.isDone ? entry.topic->minutes : 0;
    }
    // Between 12 and 48 hours in steps of four, drawn independently of the time spent. The cost
    // follows at 85 an hour, so 12 hours come to 1020.
    const int estimatedHours = 4 * office.random.Between(3, 12);
    office.data.Insert(Projects::Table, {{Projects::Name, kind.name},
                                         {Projects::CustomerName, account.name},
                                         {Projects::ContactName, account.mainContact},
                                         {Projects::Description, kind.description},
                                         {Projects::Notes, "The work must not disturb the office's opening hours."},
                                         {Projects::ScheduledStart, start},
                                         {Projects::ActualStart, start},
                                         {Projects::ScheduledCompletion, end},
                                         {Projects::ProjectType, kind.type},
                                         {Projects::CurrentStatus, "In Progress"},
                                         {Projects::ActHours, minutes / 60.0},
                                         {Projects::TotalBilled, 0},
                                         {Projects::EstHours, estimatedHours},
                                         {Projects::EstCost, estimatedHours * 85}});
}

}

// Each step feeds the next: the staff supply the names for the diary, the diary supplies the dates
// for the customer and contact rows, and the project marks diary entries before they are written.
// The users and campaigns must be in place beforehand.
void AddAccounts(Office& office)
{
    for (Draft& draft : DraftAccounts(office)) {
        const std::vector<Person> people = StaffOf(office, draft);
        // Needs at least one contact in the draft. It is set here because AddProject and the
        // stored account both use it.
        draft.account.mainContact = people.front().Name();
        Diary diary = DiaryOf(office, draft, people);

        AddCustomer(office, draft, DatesOf(diary));
        for (std::size_t job = 0; const Person& person : people)
            AddContact(office, draft, person, Jobs[job++ % std::size(Jobs)], DatesOf(diary, person.Name()));
        // The account is appended only at the end of the pass, so the size counts the earlier
        // ones. Starting from an empty list, the 1st, 21st and 41st accounts get a project, the
        // known account among them.
        if (office.accounts.size() % 20 == 0)
            AddProject(office, draft.account, diary);
        WriteDiary(office, draft.account, diary);
        office.accounts.push_back(draft.account);
    }
}

}
