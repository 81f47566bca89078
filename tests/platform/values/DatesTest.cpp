/*
 * Checks that moments are written in the form of the default locale and that the texts read back
 * as the same moments. The fixture restores the default locale after each test, so a test may
 * switch it freely. Tables fix the exact text for a few locales, the reading of typed dates, the
 * refusal of bad ones and the format patterns, while two wider tests go through the locales that
 * Qt knows. The last test collects misreads as it runs and reports them at the end.
 */
#include "platform/values/Dates.h"

#include <set>

namespace vm {

class Dates : public testing::Test {
protected:
    ~Dates() override { QLocale::setDefault(m_locale); }

    const Moment m_evening{QDate(2031, 3, 4), QTime(17, 5, 9)};
    // A default-constructed QLocale is the default locale of that moment, so this holds the one in
    // force before the test body changes it.
    const QLocale m_locale;
};

TEST_F(Dates, FollowTheLocaleAndKeepCenturyAndSeconds)
{
    const std::pair<QString, QString> cases[] = {{"C", "2031-03-04 17:05:09"},
                                                 {"en_US", "3/4/2031 5:05:09 PM"},
                                                 {"en_GB", "04/03/2031 17:05:09"},
                                                 {"de_DE", "04.03.2031 17:05:09"}};
    for (const auto& [locale, text] : cases) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(GeneralDate(m_evening), text);
        EXPECT_EQ(DateAndTime(m_evening), text);
    }
    QLocale::setDefault(QLocale("en_GB"));
    // At midnight the general form gives the day alone; a moment that is to stay a time of day keeps it.
    EXPECT_EQ(GeneralDate(Moment({2031, 3, 4})), "04/03/2031");
    EXPECT_EQ(DateAndTime(Moment({2031, 3, 4})), "04/03/2031 00:00:00");
    // On day zero only the time is written, as that day stands for having no date.
    EXPECT_EQ(DateAndTime(Moment(Moment::DayZero(), {9, 15})), "09:15:00");
}

TEST_F(Dates, ReadBackExactlyInEveryLocale)
{
    // Among these are years outside the two-digit window, which would come back in another century
    // if shortened, a leap day, one second past midnight, a time without a date and a default
    // Moment.
    const Moment moments[] = {m_evening,
                              {QDate(1926, 12, 31)},
                              {QDate(2024, 2, 29), QTime(0, 0, 1)},
                              {QDate(2026, 3, 29), QTime(12, 30)},
                              {QDate(1850, 1, 2), QTime(23, 59, 59)},
                              {QDate(100, 1, 1)},
                              {Moment::DayZero(), QTime(9, 15)},
                              {}};
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        for (const Moment moment : moments) {
            // ParseMoment gives an optional, and an empty one never equals a moment, so a refused
            // text fails here just as a misread one does.
            ASSERT_EQ(ParseMoment(GeneralDate(moment)), moment)
                << qPrintable(locale.name() + ": " + GeneralDate(moment));
            ASSERT_EQ(ParseMoment(DateAndTime(moment)), moment)
                << qPrintable(locale.name() + ": " + DateAndTime(moment));
        }
    }
}

TEST_F(Dates, AreReadAsPeopleTypeThem)
{
    // The year 2026 passed below fills in a missing year, so " 4/3 " is 4 March 2026. Two-digit
    // years fall in 1930 to 2029: 29 gives 2029, but 30 gives 1930. A month's name settles the
    // order, as in "March 4, 2031", and fractions of a second are dropped.
    const std::tuple<QString, QString, const char*> cases[] = {
        {"4/3/29", "04/03/2029", "en_GB"},
        {"4-3-30", "04/03/1930", "en_GB"},
        {" 4/3 ", "04/03/2026", "en_GB"},
        {"4 mar", "04/03/2026", "en_GB"},
        {"March 4, 2031 5pm", "04/03/2031 17:00:00", "en_GB"},
        {"Tuesday, 4 March 2031", "04/03/2031", "en_GB"},
        {"2031-03-04T17:05:09.250", "04/03/2031 17:05:09", "en_GB"},
        {"12:30 AM", "00:30:00", "en_GB"},
        // In the words and digits of other languages, as their locales write dates.
        {"1 de marzo de 2027", "1/3/2027", "es_ES"},
        {"2027年3月1日", "2027/03/01", "ja_JP"},
        {"15 7月", "2026/07/15", "ja_JP"},
        {"٤ مارس ٢٠٣١", "4/3/2031", "ar_EG"},
    };
    for (const auto& [typed, text, locale] : cases) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(GeneralDate(ParseMoment(typed, 2026).value_or(Moment())), text) << qPrintable(typed);
    }
}

TEST_F(Dates, NonsenseIsRefusedRatherThanGuessed)
{
    // No year is passed here, so "4/3", which is read above, is refused. Others name a day that
    // does not exist (2025 is no leap year), an hour past 23, a time that contradicts its AM, or a
    // year too large for an int.
    for (const QString text :
         {"", "12", "4/3", "29/2/2025", "3/25/2026", "1/2/3/4", "4/3/20311", "4/3/2031 24:00", "9:", "4/3/2031 soon",
          "13:00 AM", "9:00 10:00", "-4/3/2031", "May June 2031", "4/3/99999999999"})
        EXPECT_FALSE(ParseMoment(text)) << qPrintable(text);
}

TEST_F(Dates, AreWrittenByPatternOrName)
{
    // "mm" is the month after a year, 03, but the minutes after an hour, 05. A backslash or quotes
    // keep text as it stands, so \Qq gives Q and then the quarter, 1. Tuesday is weekday 3,
    // counted from Sunday as 1. Medium Date writes 2031 in full because 31 would read back as
    // 1931. No locale is set first, so 04/03/2031 needs a default locale that puts the day first.
    const std::pair<QString, QString> cases[] = {
        {"dd mmm", "04 Mar"},
        {"dddd d MMMM yy", "Tuesday 4 March 31"},
        {"yyyy-mm-dd hh:mm:ss", "2031-03-04 17:05:09"},
        {"h:nn am/pm", "5:05 pm"},
        {R"(\Qq "week" ww, w)", "Q1 week 10, 3"},
        {"short date", "04/03/2031"},
        {"Medium Date", "04-Mar-2031"},
        {"Short Time", "17:05"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(FormatMoment(m_evening, pattern), text);
    // Two digits of a year stand for it only where they read back as it.
    EXPECT_EQ(FormatMoment(Moment(QDate(2029, 3, 4)), u"Medium Date"), "04-Mar-29");
    // A month named without its day takes the form that it has alone, and the form that it has in a date beside it.
    QLocale::setDefault(QLocale("ru_RU"));
    EXPECT_EQ(FormatMoment(m_evening, u"mmmm yyyy"), "март 2031");
    EXPECT_EQ(FormatMoment(m_evening, u"d mmmm yyyy"), "4 марта 2031");
}

}

namespace vm {
namespace {

/// The days that show a reader's faults: the first and the last days of every month, in years on both sides of 2000
/// and of the two-digit window.
std::vector<QDate> TelltaleDays()
{
    std::vector<QDate> days;
    // Days that a month lacks drop out: February gives 1 and 28, and 29 only in 2000. That makes
    // 425 days in all.
    for (const int year : {1850, 1929, 1930, 1999, 2000, 2029, 2030, 2031})
        for (int month = 1; month <= 12; ++month)
            for (const int day : {1, 28, 29, 30, 31})
                if (QDate::isValid(year, month, day))
                    days.emplace_back(year, month, day);
    return days;
}

// One text that did not read back as the moment it was written from; `read` is empty where the
// text was refused.
struct Misread {
    QString locale;
    QString form;
    QString text;
    std::optional<Moment> read;
    Moment meant;
};

std::ostream& operator<<(std::ostream& out, const Misread& misread)
{
    // DateAndTime writes midnight too, so a moment that lost or gained a time of day can be told
    // from the one meant.
    const QString read = misread.read ? DateAndTime(*misread.read) : QString("nothing");
    // Passing all texts to one arg() call replaces the markers in a single pass, so a percent sign
    // within a text is not taken for a marker.
    return out << qPrintable(QString("%1 %2 \"%3\" read as %4, meant %5")
                                 .arg(misread.locale, misread.form, misread.text, read, DateAndTime(misread.meant)));
}

}

TEST_F(Dates, EveryFormWrittenReadsBackInEveryLocale)
{
    const std::vector<QDate> days = TelltaleDays();
    // Midnight, where the general form leaves the time out, noon, where a 12-hour clock changes
    // its half, and the day's last minute.
    const QTime times[] = {QTime(0, 0), QTime(12, 0), QTime(23, 59)};
    std::vector<Misread> misreads;
    // Locale and form together, as in "en_GB general". Only the first misread of each pair is
    // kept, since one broken form could otherwise report all 1275 moments of a locale.
    std::set<QString> failing;
    const auto check = [&](const QString& form, const QString& text, std::optional<Moment> read, Moment meant) {
        if (read != meant) {
            if (failing.insert(QLocale().name() + ' ' + form).second)
                misreads.push_back({QLocale().name(), form, text, read, meant});
        }
    };
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        for (const QDate day : days) {
            for (const QTime time : times) {
                const Moment moment(day, time);
                check("general", GeneralDate(moment), ParseMoment(GeneralDate(moment)), moment);
                check("date and time", DateAndTime(moment), ParseMoment(DateAndTime(moment)), moment);
                // As criteria write a date for the query reader.
                const QString criterion = FormatMoment(moment, u"dd-mmm-yyyy hh:nn:ss");
                check("criterion", criterion, ParseMomentOfAnyLocale(criterion), moment);
            }
            // The named date forms carry no time, so they can only read back as the day at
            // midnight.
            const Moment moment(day);
            for (const auto form : {u"Short Date", u"Medium Date", u"Long Date"}) {
                const QString text = FormatMoment(moment, form);
                check(QString::fromUtf16(form), text, ParseMoment(text), moment);
            }
            const QString criterion = FormatMoment(moment, u"dd-mmm-yyyy");
            check("criterion", criterion, ParseMomentOfAnyLocale(criterion), moment);
            // A birthday shows its day and month, and is read in the year that it is saved in.
            const QString birthday = FormatMoment(moment, u"dd mmm");
            // The day's own year is needed for 29 February, which of the years tried exists only
            // in 2000.
            check("birthday", birthday, ParseMoment(birthday, day.year()), moment);
        }
    }
    // An EXPECT lets the test go on, so the misreads are still listed after the count.
    EXPECT_EQ(failing.size(), 0u);
    for (const Misread& misread : misreads)
        ADD_FAILURE() << misread;
}

}
