/*
 * Tests the contact window and the reading of birthdays behind it. The fixture fixes today as 10
 * March 2026 and stores one account with the contact Ben Okafor; the tests then type into the
 * window by box name, save, and compare the stored record. Several of them change the database
 * behind the open window, to see which boxes follow the stored values and which keep what the user
 * typed. The last test calls the birthday functions directly, without a window.
 */
#include "accounts/Birthdays.h"
#include "accounts/MessageNumbers.h"
#include "platform/values/Dates.h"
#include "support/LocaleKept.h"
#include "support/OfficeTest.h"

namespace vm::test {

class ContactWindow : public OfficeTest {
protected:
    ContactWindow()
    {
        // Birthdays typed without a year are read against this date, so the expected 2026 dates
        // below depend on it.
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        // 29 February 1980 is a telling birthday: 2026 has no such day, so a save that read the
        // shown "29 Feb" back would change the stored date.
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                              {Contacts::ContactName, "Ben Okafor"},
                              {Contacts::BusinessPhone, "0113 496 0000"},
                              {Contacts::Birthday, QDate(1980, 2, 29)}});
        LogIn();
    }

    const QString save = "ListCommand_1";
};

TEST_F(ContactWindow, AddsAPrefilledContactWithASalutationAndThenUpdatesIt)
{
    // As the account's Contacts tab starts one.
    RecordValues values(Contacts::StandardFieldCount);
    values[Contacts::CustomerName] = "Harbour Lane Studios";
    values[Contacts::BusinessPhone] = "0113 496 0123";
    values[Contacts::PCity] = "Leeds";
    values[Contacts::FirstContact] = ShortDate(QDate(2026, 3, 10));
    Window& contact = *OpenNewRecord(Contacts::Table, values);
    EXPECT_EQ(TextOf(contact, "TelephoneNo"), "0113 496 0123");
    EXPECT_EQ(TextOf(contact, "PCity"), "Leeds");

    Type(contact, "ContactName", "Maria Lopez");
    // An empty salutation is filled with the first word of the name.
    EXPECT_EQ(TextOf(contact, "Salutation"), "Maria");
    Type(contact, "Salutation", "Dr Lopez");
    Type(contact, "ContactName", "Maria Lopez-Ruiz");
    EXPECT_EQ(TextOf(contact, "Salutation"), "Dr Lopez") << "a salutation that is there stays";
    Choose(contact, "Honorific", "Dr");
    Screenshot(contact, "Contact");
    Click(contact, save);
    EXPECT_EQ(Status(), MessageText(Msg::ContactSaved));

    Type(contact, "Title", "Studio Manager");
    Click(contact, save);
    // Ben and Maria make two. A second save that added instead of updating would give three.
    EXPECT_EQ(CountOf(Contacts::Table), 2);
    const Record stored = Stored(Contacts::Table, {"Harbour Lane Studios", "Maria Lopez-Ruiz"});
    EXPECT_EQ(stored[Contacts::Title].Text(), "Studio Manager");
    EXPECT_EQ(stored[Contacts::Honorific].Text(), "Dr");
    EXPECT_EQ(stored[Contacts::FirstContact].When(), Moment(QDate(2026, 3, 10)));
}

TEST_F(ContactWindow, SwitchesToAnotherContactOfTheAccount)
{
    Window& contact = *OpenStoredRecord(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
    Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"}, {Contacts::ContactName, "Ada Lind"}});
    // Ada was stored after the window opened and after Ben, so the list has to reflect the table
    // as it is now, in order of name.
    EXPECT_THAT(EntriesOf(contact, "ContactName"), testing::ElementsAre("Ada Lind", "Ben Okafor"));
    Choose(contact, "ContactName", "Ada Lind");
    // Ada has no number, and Ben's 0113 496 0000 must not be left over from the record shown
    // before.
    EXPECT_EQ(TextOf(contact, "TelephoneNo"), "");
    Screenshot(contact, "ContactNumbers");

    EXPECT_EQ(EntriesOf(contact, "ContactName").size(), 2);
    // The list was read just above and still offers Ben, so choosing him meets a record that is
    // gone.
    DataDb().Delete(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
    User.Expect(Msg::ContactNotFound);
    Choose(contact, "ContactName", "Ben Okafor");
    EXPECT_EQ(TextOf(contact, "ContactName"), "Ben Okafor");
    EXPECT_EQ(TextOf(contact, "Birthday"), "") << "the window still shows Ada Lind";
}

TEST_F(ContactWindow, KeepsAStoredBirthdayThatWasNotTouched)
{
    Window& contact = *OpenStoredRecord(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
    EXPECT_EQ(TextOf(contact, "Birthday"), "29 Feb");
    Type(contact, "Interests", "Sailing");
    Click(contact, save);
    const auto birthday = [] {
        return Stored(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"})[Contacts::Birthday].When();
    };
    // The box shows no year, yet 1980 survives, because a box that was not touched is not written
    // back.
    EXPECT_EQ(birthday(), Moment(QDate(1980, 2, 29)));

    Type(contact, "Birthday", "no date");
    // Text that cannot be read as a date empties the box.
    EXPECT_EQ(TextOf(contact, "Birthday"), "");
    Type(contact, "Birthday", "1975-07-04");
    EXPECT_EQ(TextOf(contact, "Birthday"), "04 Jul");
    Click(contact, save);
    // The typed year is lost on the way: 1975-07-04 is shown as "04 Jul", and that text is read on
    // saving as a day of the current year, 2026.
    EXPECT_EQ(birthday(), Moment(QDate(2026, 7, 4)));
}

TEST_F(ContactWindow, TakesBackTheBirthdaysItShowsInEveryLanguage)
{
    // QLocale::setDefault acts on the whole process and would reach later tests, so this guard
    // spans the loop.
    const LocaleKept keptLocale;
    for (const char* locale : {"ja_JP", "ko_KR", "zh_TW", "ar_EG", "ru_RU", "vi_VN"}) {
        QLocale::setDefault(QLocale(locale));
        Window& contact = *OpenStoredRecord(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
        // A day typed as the locale writes it shows as its day and month, and a date box takes that form too.
        Type(contact, "Birthday", ShortDate({1980, 7, 15}));
        EXPECT_EQ(TextOf(contact, "Birthday"), FormatMoment(Moment({1980, 7, 15}), u"dd mmm")) << locale;
        Type(contact, "SpouseBDay", FormatMoment(Moment({1982, 3, 9}), u"dd mmm"));
        if (QLocale().language() == QLocale::Japanese)
            Screenshot(contact, "ContactBirthdaysInJapanese");
        Click(contact, save);
        EXPECT_EQ(Status(), MessageText(Msg::ContactSaved)) << locale;
        const Record stored = Stored(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
        // Both birthdays were typed from dates in the 1980s; the year drops out of the shown form,
        // so they are stored in 2026.
        EXPECT_EQ(stored[Contacts::Birthday].When(), Moment({2026, 7, 15})) << locale;
        EXPECT_EQ(stored[Contacts::SpouseBDay].When(), Moment({2026, 3, 9})) << locale;
        // The window is closed and its events are run, so that the next pass opens a new one under
        // the next locale.
        contact.close();
        Settle();
    }
}

TEST_F(ContactWindow, ShowsTheContactDatesThatActivitiesRolledUpMeanwhile)
{
    Window& contact = *OpenStoredRecord(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"});
    Type(contact, "NextContact", "20/03/2026");
    // Another workstation logs a call and schedules the next one while the window is open.
    DataDb().Update(Contacts::Table, {"Harbour Lane Studios", "Ben Okafor"},
                    {{Contacts::LastContact, Moment(QDate(2026, 3, 10), QTime(8, 30))},
                     {Contacts::NextContact, Moment(QDate(2026, 3, 24), QTime(9, 0))}});
    OpenStoredRecord(Customers::Table, {"Harbour Lane Studios"});
    Window& again = Child("Contact");
    EXPECT_EQ(TextOf(again, "LastContact"), "10/03/2026 08:30:00");
    // The user typed 20 March and the other workstation stored 24 March. The typed date wins,
    // while the untouched LastContact above takes the stored value.
    EXPECT_EQ(TextOf(again, "NextContact"), "20/03/2026") << "a date that the user typed stays";
}

TEST(Birthdays, AreReadAsADayInTheCurrentYearOrInALeapYear)
{
    const QDate today(2026, 3, 10);
    EXPECT_EQ(accounts::ReadBirthday("12 Mar", today), QDate(2026, 3, 12));
    // Neither 2026 nor 2025 has a 29 February, so the date falls back to 2024. In 2028, itself a
    // leap year, the next line expects the current year.
    EXPECT_EQ(accounts::ReadBirthday("29 Feb", today), QDate(2024, 2, 29));
    EXPECT_EQ(accounts::ReadBirthday("29 Feb", QDate(2028, 1, 1)), QDate(2028, 2, 29));
    // A date typed in full keeps its year here; it is the window's short form that drops it.
    EXPECT_EQ(accounts::ReadBirthday("1975-07-04", today), QDate(1975, 7, 4));
    // No year has this day, so the result is empty and not a nearby date.
    EXPECT_EQ(accounts::ReadBirthday("30 Feb", today), std::nullopt);
    EXPECT_EQ(accounts::ShownBirthday(""), "");
}

}
