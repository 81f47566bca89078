/*
 * Checks cross tables at two levels: CrossTabulate run on activities stored in the test database,
 * and CrossTable filled by hand through Add and ComputeTotals. The fixture's helpers store rows,
 * build requests and look up cells by label. Expected figures come from plain SQL or from sums
 * small enough to do by hand. Column 0 of a table holds the row labels, and the last column and
 * last row hold the totals, so the bottom right corner is the grand total that many tests read.
 */
#include "foundation/data/Databases.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "statistics/Export.h"
#include "support/OfficeTest.h"

#include <QScopeGuard>

namespace vm::test {

using namespace statistics;
using testing::ElementsAre;
using testing::ElementsAreArray;

class CrossTables : public OfficeTest {
protected:
    static void Activity(const QString& customer, QDateTime when, const QString& type, Value duration,
                         const QString& description = {})
    {
        Add(Activities::Table, {{Activities::CustomerName, customer},
                                {Activities::DateTime, Moment(when.date(), when.time())},
                                {Activities::ActivityType, type},
                                {Activities::Duration, duration},
                                {Activities::Description, description}});
    }

    static CrossTable Tabulate(const CrossTableRequest& request)
    {
        const CrossTableOutcome outcome = CrossTabulate(DataDb(), request);
        // A function that returns a value cannot use ASSERT, so a failed outcome is recorded and
        // the table is returned anyway.
        EXPECT_EQ(outcome.result, CrossTableOutcome::Done);
        return outcome.table;
    }

    // Activity types run across without grouping or chosen labels. The request names Duration even
    // for a count, so a test can switch the calculation without naming a field.
    static CrossTableRequest ByType(const AxisChoice& y, const QString& criteria = {},
                                    Calculation calculation = Calculation::Count)
    {
        return {Activities::Table, {"Activity Type", {}, {}}, y, calculation, "Duration", criteria};
    }

    /// The cell of the labels, by their texts.
    static double Cell(const CrossTable& table, const QString& x, const QString& y)
    {
        const auto column = table.XValues().indexOf(x);
        const auto row = table.YValues().indexOf(y);
        // Index 0 of the x labels is the empty corner above the row labels, so a real column
        // starts at 1, while rows start at 0. With labels "", Call, Fax, TOTAL, the column of Call
        // is 1.
        EXPECT_GT(column, 0) << x.toStdString();
        EXPECT_GE(row, 0) << y.toStdString();
        return table.Value(static_cast<int>(column), row);
    }
};

TEST_F(CrossTables, ASumOfMoneyKeepsItsCents)
{
    // Added as doubles, each cent added to a large amount is off by a third of the last place, and the error grows.
    const Moment start(QDate(2026, 3, 2), QTime(9, 0));
    Add(Activities::Table, {{Activities::CustomerName, "Abbot"},
                            {Activities::DateTime, start},
                            {Activities::ActivityType, "Call"},
                            {Activities::Cost, *Money::FromText(u"99999999980.00")}});
    // One transaction holds the thousand inserts, and each row is a second later than the one
    // before.
    DataDb().Transact([&] {
        for (int cent = 1; cent <= 1000; ++cent)
            DataDb().Insert(Activities::Table, {{Activities::CustomerName, "Abbot"},
                                                {Activities::DateTime, start.AddSeconds(cent)},
                                                {Activities::ActivityType, "Call"},
                                                {Activities::Cost, *Money::FromText(u"0.01")}});
    });
    const CrossTable table = Tabulate(
        {Activities::Table, {"Activity Type", {}, {}}, {"Customer Name", {}, {}}, Calculation::Sum, "Cost", {}});
    // 1000 cents are 10.00, and 99999999980.00 + 10.00 = 99999999990.00. Comparing the formatted
    // text checks the cents themselves, with no tolerance.
    EXPECT_EQ(FormatNumber(Cell(table, "Call", "Abbot"), u"0.00"), "99999999990.00");
}

TEST_F(CrossTables, AgreeWithPlainSqlForEachCalculation)
{
    const QStringList types{"Call", "Meeting", "Email"};
    const QDateTime start(QDate(2025, 8, 3), QTime(9, 15));
    // One activity every three days runs from 3 August 2025 to 27 April 2026, so rows lie on both
    // sides of the criteria's window. Durations end in .5, which a double holds exactly.
    for (int index = 0; index < 90; ++index)
        Activity(index % 2 ? "Abbot" : "Birch", start.addDays(index * 3).addSecs(index * 61), types[index % 3],
                 (index * 7) % 23 + 0.5);
    const QString criteria = "[DateTime] >= #10/01/2025# And [DateTime] < #04/01/2026#";
    const AxisChoice month{"DateTime", DateGrouping::MonthOfYear, {}};
    const QStringList months{"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"};

    for (const Calculation calculation : {Calculation::Count, Calculation::Sum, Calculation::Average}) {
        const CrossTable table = Tabulate({Activities::Table,
                                           {"Activity Type", {}, FillList("Activity Types")},
                                           month,
                                           calculation,
                                           "Duration",
                                           criteria});
        QStringList monthLabels;
        // Months 13 to 15 wrap round to January to March: (13 - 1) % 12 + 1 = 1. The year 2000
        // does not matter, as just the month's name is formatted.
        for (int month = 10; month < 16; ++month)
            monthLabels += FormatMoment(Moment(QDate(2000, (month - 1) % 12 + 1, 1)), u"mmm");
        // The rows follow the criteria's window and begin with October, not with January.
        ASSERT_THAT(table.YValues().mid(0, 6), ElementsAreArray(monthLabels));
        double grand = 0;
        for (int step = 0; step < 6; ++step) {
            // Each month runs from its first day up to, but not including, the first of the next,
            // so an activity late on the 31st still counts.
            const QDate first = QDate(2025, 10, 1).addMonths(step);
            for (const QString& type : types) {
                const auto sql =
                    DataDb().SelectFirst("SELECT COUNT(*), SUM([Duration]), AVG([Duration]) FROM Activities "
                                         "WHERE [Activity Type] = ? AND [DateTime] >= ? AND [DateTime] < ?",
                                         {type, Moment(first), Moment(first.addMonths(1))});
                // The selected values start at index 1 of the record, so the count is [1], the sum
                // [2] and the average [3].
                const double expected = calculation == Calculation::Count ? (*sql)[1].Number()
                                        : calculation == Calculation::Sum ? (*sql)[2].Number()
                                                                          : (*sql)[3].Number();
                EXPECT_NEAR(Cell(table, type, monthLabels[step]), expected, 1e-9) << type.toStdString() << step;
                grand += expected;
            }
        }
        // The corner is the sum of the cells for all three calculations. For Average it therefore
        // adds up the eighteen cell averages and is not the average of all rows.
        EXPECT_NEAR(table.Value(table.XCount() - 1, table.YCount() - 1), grand, 1e-9);
        if (calculation == Calculation::Count) {
            // The same criteria text is put into plain SQL, dates between hash signs included, and
            // must select as many rows as the table counted.
            EXPECT_EQ(grand, DataDb().SelectValue("SELECT COUNT(*) FROM Activities WHERE " + criteria).Number());
        }
    }
}

TEST_F(CrossTables, TakeTheCriteriaAsOneConditionWithOrBindingFirst)
{
    const QDateTime when(QDate(2026, 3, 2), QTime(10, 0));
    Activity("Abbot", when, "Call", 5, "Smith and Sons");
    Activity("Abbot", when.addSecs(1), "Call", 20, "Made in Peru");
    Activity("Birch", when.addSecs(2), "Fax", 30);
    Activity("Birch", when.addSecs(3), "Meeting", 40);
    const AxisChoice customer{"Customer Name", {}, {}};
    // Reads the bottom right corner, which for a count is the number of rows that met the
    // criteria.
    const auto total = [](const CrossTable& table) { return table.Value(table.XCount() - 1, table.YCount() - 1); };

    struct Case {
        QString criteria;
        double count;
    };
    // The quoted texts contain "and" and "in", which must not be taken for operators. In the third
    // case Or binds before And: (Call or Fax) and over 10 leaves the durations 20 and 30, hence 2,
    // where SQL's usual order would give 3. The And of Between joins its two limits. Blank
    // criteria select all 4 rows.
    for (const Case& test : std::initializer_list<Case>{
             {"[Description] = 'Smith and Sons'", 1},
             {"[Description] Like 'Made in Peru'", 1},
             {"[Activity Type] = 'Call'\r\n Or [Activity Type] = 'Fax'\r\nAnd [Duration] > 10", 2},
             {"[Duration] Between 10 And 35", 2},
             {"  \r\n  ", 4},
             {"", 4},
         })
        EXPECT_EQ(total(Tabulate(ByType(customer, test.criteria))), test.count) << test.criteria.toStdString();

    // The first text would close a bracket put round the criteria and open another, the second
    // adds a statement, and the third names a column that does not exist. CrossTabulate is called
    // directly because it throws instead of returning an outcome.
    for (const QString escape : {"1=1) Or (1=1", "[Duration] > 1; DELETE FROM Activities", "[Nothing] = 1"})
        EXPECT_THROW(CrossTabulate(DataDb(), ByType(customer, escape)), DatabaseError) << escape.toStdString();
    // The four rows are still there, so the DELETE did not run.
    EXPECT_EQ(CountOf(Activities::Table), 4);
}

TEST_F(CrossTables, MatchRowsToDataLabelsIgnoringCase)
{
    const QDateTime when(QDate(2026, 3, 2), QTime(10, 0));
    Activity("Perth", when, "Call", 1);
    Activity("perth", when.addSecs(1), "Call", 1);
    Activity("TOTAL", when.addSecs(2), "Call", 1);
    Activity("Abbot", when.addSecs(3), "Call", 1);
    const CrossTable table = Tabulate(ByType({"Customer Name", {}, {}}));
    // Abbot, Perth in either spelling, the customer called TOTAL, and the row of totals make 4.
    ASSERT_EQ(table.YCount(), 4);
    EXPECT_EQ(table.YValues().back(), "TOTAL");
    // The pattern ignores case, so this check does not depend on which spelling became the label.
    EXPECT_EQ(table.Value(1, table.YValues().indexOf(QRegularExpression("(?i)perth"))), 2);
    // indexOf finds the first TOTAL, which is the customer's row with its one activity; the row of
    // totals has to be addressed by its position at the end.
    EXPECT_EQ(table.Value(1, table.YValues().indexOf("TOTAL")), 1);
    EXPECT_EQ(table.Value(1, table.YCount() - 1), 4);
}

TEST_F(CrossTables, GatherDistinctLabelsFromAllRowsAndCountOnlyThoseThatMeetTheCriteria)
{
    const QDateTime when(QDate(2026, 3, 2), QTime(10, 0));
    Activity("perth", when, "Call", 20);
    Activity("Perth", when.addSecs(1), "call", 30);
    Activity("Birch", when.addSecs(2), "Fax", 5);
    Activity("Abbot", when.addDays(1), "Call", 40);
    const CrossTableRequest request{
        Activities::Table, {"Activity Type", {}, {}}, {"Customer Name", {}, {}}, Calculation::Sum,
        "Duration",        "[Duration] > 10"};
    const CrossTable table = Tabulate(request);
    // Each label is spelt as the first row stored with it.
    EXPECT_THAT(table.XValues(), ElementsAre("", "Call", "Fax", "TOTAL"));
    // The order ignores case as well: by character code, a small p would sort after TOTAL.
    EXPECT_THAT(table.YValues(), ElementsAre("Abbot", "Birch", "perth", "TOTAL"));
    // 20 from "perth" and "Call" plus 30 from "Perth" and "call" meet in one cell.
    EXPECT_EQ(Cell(table, "Call", "perth"), 50);
    EXPECT_EQ(Cell(table, "Call", "Abbot"), 40);
    EXPECT_EQ(Cell(table, "Fax", "Birch"), 0);
    EXPECT_EQ(table.Value(table.XCount() - 1, table.YCount() - 1), 90);

    const CrossTable days = Tabulate({Activities::Table,
                                      {"DateTime", DateGrouping::Date, {}},
                                      {"Customer Name", {}, {}},
                                      Calculation::Count,
                                      "Duration",
                                      "[Activity Type] = 'Fax'"});
    // The second day has no fax, yet keeps its column.
    EXPECT_THAT(days.XValues(), ElementsAre("", ShortDate({2026, 3, 2}), ShortDate({2026, 3, 3}), "TOTAL"));
    EXPECT_EQ(Cell(days, ShortDate({2026, 3, 2}), "Birch"), 1);
    EXPECT_EQ(days.Value(days.XCount() - 1, days.YCount() - 1), 1);
}

TEST_F(CrossTables, GroupDatesIntoEveryWeekAndTheirMonths)
{
    Activity("Abbot", QDateTime(QDate(2000, 12, 31), QTime(23, 0)), "Call", 1);
    Activity("Abbot", QDateTime(QDate(2022, 12, 31), QTime(8, 0)), "Call", 1);
    Activity("Abbot", QDateTime(QDate(2026, 1, 5), QTime(8, 0)), "Fax", 1);
    const CrossTable weeks = Tabulate(ByType({"DateTime", DateGrouping::WeekOfYear, {}}));
    // All 54 possible weeks are listed, whether or not they have activities, and TOTAL makes 55.
    EXPECT_EQ(weeks.YCount(), 55);
    // Weeks start on Sunday, and week 1 is the one with 1 January. The year 2000 began on a
    // Saturday, so week 1 was one day long and Sunday 31 December opened week 54. The last day of
    // 2022 falls in week 53, and 5 January 2026 in week 2.
    EXPECT_EQ(Cell(weeks, "Call", "54"), 1);
    EXPECT_EQ(Cell(weeks, "Call", "53"), 1);
    EXPECT_EQ(Cell(weeks, "Fax", "2"), 1);

    const CrossTable hours = Tabulate(ByType({"DateTime", DateGrouping::HourOfDay, {}}));
    EXPECT_EQ(hours.YValues().front(), "00");
    EXPECT_EQ(Cell(hours, "Call", "23"), 1);
    EXPECT_EQ(Cell(hours, "Call", "08"), 1);

    const CrossTable days = Tabulate(ByType({"DateTime", DateGrouping::Date, {}}));
    EXPECT_THAT(days.YValues(),
                ElementsAre(ShortDate({2000, 12, 31}), ShortDate({2022, 12, 31}), ShortDate({2026, 1, 5}), "TOTAL"));

    const auto months = [](std::optional<QDate> low, std::optional<QDate> high) { return MonthWindow(low, high); };
    EXPECT_THAT(months(QDate(2025, 10, 9), QDate(2026, 3, 1)), ElementsAre(10, 11, 12, 1, 2, 3));
    // January to the next January touches thirteen calendar months; each month is still listed
    // once, from January on.
    EXPECT_THAT(months(QDate(2023, 1, 15), QDate(2024, 1, 10)), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    // Without a lower limit the window is the twelve months that end with the upper one, so it
    // starts in April.
    EXPECT_THAT(months({}, QDate(2026, 3, 1)), ElementsAre(4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3));
    EXPECT_THAT(months(QDate(2026, 3, 1), QDate(2026, 3, 31)), ElementsAre(3));

    const auto labels = [](const QString& criteria) {
        return AxisLabels(DataDb(), DataDb().Table(Activities::Table), {"DateTime", DateGrouping::MonthOfYear, {}},
                          criteria)
            .size();
    };
    // October to March gives 6 labels, as conditions joined by And narrow the window even with
    // another field between them. Joined by Or, the two dates limit nothing and all 12 months
    // stay. AxisLabels does not count TOTAL.
    EXPECT_EQ(labels("[DateTime] >= #10/01/2025# And [Duration] < 5 And [DateTime] <= #03/15/2026#"), 6);
    EXPECT_EQ(labels("[DateTime] >= #10/01/2025# Or [DateTime] <= #03/15/2026#"), 12);
    EXPECT_EQ(labels("[Duration] > 3 And [DateTime] Between #11/01/2025# And #01/31/2026#"), 3);
}

TEST_F(CrossTables, CountBeyondSixteenBitsAndWriteNumbersWithAPoint)
{
    CrossTable table({"a \"b\", c"}, {"x"});
    // 40,000 is more than a signed 16-bit counter can hold. Half the values are 0.5 and half 1.5,
    // so the average is 1.
    for (int row = 0; row < 40'000; ++row)
        table.Add(1, 0, row % 2 ? 1.5 : 0.5, Calculation::Average);
    table.ComputeTotals();
    EXPECT_EQ(table.Count(1, 0), 40'000);
    EXPECT_DOUBLE_EQ(table.Value(1, 0), 1.0);
    // A cell outside the table reads as 0.
    EXPECT_EQ(table.Value(5, 9), 0);

    // The default locale belongs to the whole process, so it is kept here and put back below; the
    // checks in between are EXPECTs, which do not leave the test early.
    const QLocale former;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A sum added to the cell builds on the average already there: 1 + 2 = 3. The totals are
    // worked out afresh, so they are 3 as well and not 4.
    table.Add(1, 0, 2, Calculation::Sum);
    table.ComputeTotals();
    // Labels are quoted with inner quotes doubled, figures stand bare, and each line ends in a
    // carriage return and line feed, the last one included.
    EXPECT_EQ(ExportText(table), "\"\",\"a \"\"b\"\", c\",\"TOTAL\"\r\n\"x\",3,3\r\n\"TOTAL\",3,3\r\n");
    QLocale::setDefault(former);

    // For a chart the table is turned round: x labels become categories, y labels become series,
    // and the totals are left out.
    EXPECT_THAT(ChartData(table), ElementsAre(ElementsAre("", "x"), ElementsAre("a \"b\", c", "3")));
    EXPECT_TRUE(ChartData(CrossTable()).empty());
}

TEST_F(CrossTables, AddSumsAndTheirTotalsExactly)
{
    // A tenth added a hundred thousand times is ten thousand, to the last digit that the export writes.
    CrossTable table({"a", "b"}, {"x"});
    // A tenth has no exact double, so a plain running sum would drift. Columns 1 and 2 take 50,000
    // additions each, which makes 5000 each and 10000 in the TOTAL column, index 3. The checks
    // allow no tolerance.
    for (int row = 0; row < 100'000; ++row)
        table.Add(1 + row % 2, 0, 0.1, Calculation::Sum);
    table.ComputeTotals();
    EXPECT_EQ(table.Value(1, 0), 5000);
    EXPECT_EQ(table.Value(3, 0), 10000);
    EXPECT_EQ(table.Value(3, 1), 10000);
}

TEST_F(CrossTables, AverageTheExactSumDividedOnce)
{
    // A running mean in doubles ends a few places off: 2.00000000000001.
    const Moment start(QDate(2026, 3, 2), QTime(9, 0));
    DataDb().Transact([&] {
        for (int row = 0; row < 40'000; ++row)
            DataDb().Insert(Activities::Table, {{Activities::CustomerName, "Abbot"},
                                                {Activities::DateTime, start.AddSeconds(row)},
                                                {Activities::ActivityType, "Call"},
                                                {Activities::Duration, row < 20'000 ? 1 : 3}});
    });
    const CrossTable table = Tabulate(ByType({"Customer Name", {}, {}}, {}, Calculation::Average));
    // 20,000 ones and 20,000 threes make 80,000, and 80,000 / 40,000 = 2. There is a single cell,
    // so the total of the averages is also 2.
    EXPECT_EQ(NumberText(Cell(table, "Call", "Abbot")), "2");
    EXPECT_EQ(NumberText(Cell(table, "TOTAL", "TOTAL")), "2");

    CrossTable added({"a"}, {"x"});
    for (int row = 0; row < 40'000; ++row)
        added.Add(1, 0, row < 20'000 ? 0.1 : 0.3, Calculation::Average);
    // (2,000 + 6,000) / 40,000 = 0.2. A cell can be read without ComputeTotals, which fills in
    // just the totals.
    EXPECT_EQ(NumberText(added.Value(1, 0)), "0.2");
}

TEST_F(CrossTables, LetAnotherWorkstationSaveWhileTheRowsAreRead)
{
    DataDb().Transact([] {
        for (int index = 0; index < 10'000; ++index)
            Activity(index % 2 ? "Abbot" : "Birch", QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(index), "Call",
                     1);
    });
    // A writer that found the file locked would give up at once rather than wait for the reading to end.
    Database::SetPatience(std::chrono::milliseconds(50));
    // The guard also runs when the ASSERT below leaves the test, so later tests do not inherit the
    // short patience.
    const auto restore = qScopeGuard([] { Database::SetPatience(std::chrono::seconds(10)); });
    // A second connection to the same file stands for the other workstation.
    Database other = Database::Open(DataDb().Path());
    int saved = 0;
    const CrossTableOutcome outcome =
        CrossTabulate(DataDb(), ByType({"Customer Name", {}, {}}), [&](qint64 read, qint64) {
            // The saves happen inside the progress callback, while the rows are still being read.
            // Multiples of 2,500 among 10,000 rows give the four saves expected below, each at its
            // own time of day.
            if (read % 2'500 == 0) {
                other.Insert(Activities::Table,
                             {{Activities::CustomerName, "Cole"},
                              {Activities::DateTime, Moment(QDate(2026, 2, 1), QTime(8, 0).addSecs(read))},
                              {Activities::ActivityType, "Call"}});
                ++saved;
            }
            // True lets the reading go on, which the outcome Done depends on.
            return true;
        });
    ASSERT_EQ(outcome.result, CrossTableOutcome::Done);
    EXPECT_EQ(saved, 4);
    EXPECT_EQ(DataDb().SelectValue("SELECT COUNT(*) FROM Activities WHERE [Customer Name] = 'Cole'").Integer(), 4);
}

}
