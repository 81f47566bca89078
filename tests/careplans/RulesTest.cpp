/*
 * Checks the rules behind care plans and scripts by calling their functions directly, without
 * opening a window. The tests for applying plans, numbering lines and saving runs go through the
 * database and look at the rows that remain, also after a refusal. The tests of a script run build
 * their items in memory and walk them by storing an answer and moving on, since the answer decides
 * where the next move leads.
 */
#include "careplans/Applying.h"
#include "careplans/Lines.h"
#include "careplans/Lists.h"
#include "careplans/ScriptRun.h"
#include "support/OfficeTest.h"

namespace vm::test {
namespace {

using testing::ElementsAre;
using namespace careplans;

// Eight seconds short of a full minute, so the first activity is expected at 14:38:00.
const Moment tenMarch({2026, 3, 10}, {14, 37, 52});

void AddStep(const QString& plan, int number, const QString& trigger, FieldValues more = {})
{
    more.insert({{CustomerCarePlansSteps::PlanName, plan},
                 {CustomerCarePlansSteps::StepNo, number},
                 {CustomerCarePlansSteps::ActivityType, "Call"},
                 {CustomerCarePlansSteps::Description, QString("Step %1").arg(number)}});
    // An empty text leaves the period out, so the column stays null, which differs from a stored
    // 0. Both kinds are needed: the plan has to cope with a step without a period.
    if (!trigger.isEmpty())
        more.insert({CustomerCarePlansSteps::TriggerPeriod, trigger.toInt()});
    DataDb().Insert(CustomerCarePlansSteps::Table, more);
}

std::vector<Record> Scheduled(const QString& account)
{
    // Rows come back in the order of their times and not of their steps, so a step due in a week
    // is the last one whatever its number.
    return DataDb().SelectAll("SELECT * FROM [Scheduled Activities] WHERE [Customer Name] = ? ORDER BY SchedDateTime",
                              {account}, Reach::AllRows);
}

QStringList TimesOf(const std::vector<Record>& rows)
{
    QStringList times;
    // The seconds are part of the text so that an activity which is not on a full minute shows up
    // in the comparison.
    for (const Record& row : rows)
        times += row[ScheduledActivities::SchedDateTime].When()->Date().toString("d MMM ") +
                 row[ScheduledActivities::SchedDateTime].When()->Time().toString("hh:mm:ss");
    return times;
}

}

class PlanRules : public OfficeTest {
protected:
    // The names hold apostrophes, so a statement that pasted them in unescaped would fail. Contact
    // and user are the fallbacks that the activities should take over.
    PlanApplication Application(const QString& account = "O'Hara Ltd") const
    {
        return {.account = account,
                .contact = "Ann",
                .plan = "Welcome 'first'",
                .startDate = tenMarch.Date(),
                .userId = "admin",
                .now = tenMarch};
    }
};

TEST_F(PlanRules, SchedulesEachStepByItsPeriodAndPlaceAndRecordsTheStart)
{
    // Stored out of order on purpose of the check below: the place of a step follows from its
    // number, not from the order of insertion.
    AddStep("Welcome 'first'", 9, "0",
            {{CustomerCarePlansSteps::DocumentName, "Brochure"}, {CustomerCarePlansSteps::ScriptName, "Survey"}});
    AddStep("Welcome 'first'", 1, "0", {{CustomerCarePlansSteps::UserId, "bsmith"}});
    AddStep("Welcome 'first'", 5, "7",
            {{CustomerCarePlansSteps::ScriptName, "Survey"}, {CustomerCarePlansSteps::FormLetter, "Thanks"}});
    AddStep("Welcome 'first'", 12, "");
    AddStep("Other", 1, "0");

    const AppliedPlan applied = ApplyCarePlan(DataDb(), Application());
    EXPECT_EQ(applied.started, tenMarch);
    const auto rows = Scheduled("O'Hara Ltd");
    // In order of number the steps are 1, 5, 9 and 12, which get the minutes 14:38, 14:39, 14:40
    // and 14:41. Step 5 keeps its minute but moves 7 days on, leaving a gap on 10 March. Step 12
    // has no period and counts as due at once.
    EXPECT_THAT(TimesOf(rows), ElementsAre("10 Mar 14:38:00", "10 Mar 14:40:00", "10 Mar 14:41:00", "17 Mar 14:39:00"));

    using enum ScheduledActivities::Position;
    const Record& first = rows[0];
    EXPECT_EQ(first[Description].Text(), "Step 1");
    // A step with a user of its own goes to that user; the others go to the user who applies the
    // plan, as the row of step 9 shows.
    EXPECT_EQ(first[UserId].Text(), "bsmith");
    EXPECT_EQ(first[ContactName].Text(), "Ann");
    EXPECT_EQ(first[SalesPlan].Text(), "Welcome 'first'");
    EXPECT_TRUE(first[Notes].IsNull());
    EXPECT_EQ(rows[1][UserId].Text(), "admin");
    // Document and script share the notes, the document first and each on its own line. The form
    // letter of step 5 has a column of its own and does not appear in its notes.
    EXPECT_EQ(rows[1][Notes].Text(), "Document: Brochure\r\nScript: Survey");
    EXPECT_EQ(rows[3][Notes].Text(), "Script: Survey");
    EXPECT_EQ(rows[3][LetterId].Text(), "Thanks");

    const Record status = Stored(CustomerCarePlanStatus::Table, {"O'Hara Ltd", "Welcome 'first'", tenMarch});
    EXPECT_EQ(status[CustomerCarePlanStatus::StartedBy].Text(), "admin");
    EXPECT_EQ(status[CustomerCarePlanStatus::ContactName].Text(), "Ann");
}

TEST_F(PlanRules, MovesAStepToTheNextFreeMinuteAndAPlanStartedTwiceToTheNextSecond)
{
    AddStep("Welcome 'first'", 1, "0");
    AddStep("Welcome 'first'", 2, "0");
    ApplyCarePlan(DataDb(), Application());
    const AppliedPlan again = ApplyCarePlan(DataDb(), Application());
    // The start is part of the key of the status row, so a second start in the same second is
    // recorded one second later, at 14:37:53.
    EXPECT_EQ(again.started, tenMarch.AddSeconds(1));
    // On the second start 14:38 and 14:39 are taken, so step 1 moves on to 14:40. Step 2 would
    // begin at 14:39 and finds 14:41 as the next free minute.
    EXPECT_THAT(TimesOf(Scheduled("O'Hara Ltd")),
                ElementsAre("10 Mar 14:38:00", "10 Mar 14:39:00", "10 Mar 14:40:00", "10 Mar 14:41:00"));
    EXPECT_EQ(CountOf(CustomerCarePlanStatus::Table), 2);
}

TEST_F(PlanRules, WritesNothingWhenOneActivityIsRefused)
{
    // The step is scheduled for its own user; the start, by a user id too long to record, fails after it.
    AddStep("Welcome 'first'", 1, "0", {{CustomerCarePlansSteps::UserId, "bsmith"}});
    PlanApplication application = Application();
    application.userId = QString(31, 'u');
    EXPECT_THROW(ApplyCarePlan(DataDb(), application), DatabaseError);
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    EXPECT_EQ(CountOf(CustomerCarePlanStatus::Table), 0);
}

TEST_F(PlanRules, RecordsTheStartOfAPlanWithoutSteps)
{
    // No plan record is stored either: applying works from the steps under the name, and the start
    // is recorded even when there are none.
    ApplyCarePlan(DataDb(), Application());
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    EXPECT_EQ(CountOf(CustomerCarePlanStatus::Table), 1);
}

TEST(ResponseLists, EndEachEntryWithATab)
{
    EXPECT_THAT(SplitEntries("Yes\tNo\t"), ElementsAre("Yes", "No"));
    // A tab ends an entry and does not merely separate two. The empty entry between the tabs
    // counts, while Blue has no closing tab and is dropped.
    EXPECT_THAT(SplitEntries("Red\t\tBlue"), ElementsAre("Red", ""));
    EXPECT_THAT(SplitEntries(""), ElementsAre());
    EXPECT_EQ(JoinEntries({"3", "", "5"}), "3\t\t5\t");
    EXPECT_EQ(WithoutTabs("a\tb"), "a b");
}

class LineNumbers : public OfficeTest {};

TEST_F(LineNumbers, OffersOneAboveTheHighestAndMovesLinesOnlyToAFreeName)
{
    const QString table = CustomerCarePlansSteps::Table;
    // A plan without lines starts at 1. With 1 and 3 stored the next is 4, so a gap is never
    // offered.
    EXPECT_EQ(NextLineNumber(DataDb(), table, "Welcome"), 1);
    AddStep("Welcome", 1, "0");
    AddStep("Welcome", 3, "0");
    AddStep("Taken", 1, "0");
    EXPECT_EQ(NextLineNumber(DataDb(), table, "Welcome"), 4);

    // The steps are stored under "Taken", so names must be compared without regard to case for
    // this move to be refused.
    EXPECT_THROW(MoveLines(DataDb(), table, "Welcome", "taken"), DatabaseError);
    EXPECT_EQ(NextLineNumber(DataDb(), table, "Welcome"), 4);
    // Changing just the case is allowed: the lines found under the new name are the very ones
    // being moved.
    MoveLines(DataDb(), table, "Welcome", "WELCOME");
    MoveLines(DataDb(), table, "WELCOME", "Hello");
    EXPECT_EQ(NextLineNumber(DataDb(), table, "Welcome"), 1);
    EXPECT_EQ(Stored(table, {"Hello", 3})[CustomerCarePlansSteps::PlanName].Text(), "Hello");

    EXPECT_THROW(RenumberLine(DataDb(), table, "Hello", 1, 3), DatabaseError);
    RenumberLine(DataDb(), table, "Hello", 1, 7);
    EXPECT_FALSE(HasLine(DataDb(), table, "Hello", 1));
    EXPECT_TRUE(HasLine(DataDb(), table, "Hello", 7));
}

TEST_F(LineNumbers, ASavedLineTakesOnlyAFreeNumberAndWritesNothingElse)
{
    using enum CustomerCarePlansSteps::Position;
    const QString table = CustomerCarePlansSteps::Table;
    AddStep("Welcome", 1, "0");
    AddStep("Welcome", 2, "0");
    RecordValues step(CustomerCarePlansSteps::StandardFieldCount);
    step[PlanName] = "Welcome";
    step[StepNo] = "2";
    step[Description] = "Call back";
    // A new line and a renumbered one alike are refused under a number that is taken.
    EXPECT_EQ(SaveLine(DataDb(), table, step, std::nullopt), LineSave::NumberTaken);
    EXPECT_EQ(SaveLine(DataDb(), table, step, 1), LineSave::NumberTaken);
    EXPECT_EQ(Stored(table, {"Welcome", 1})[Description].Text(), "Step 1");
    EXPECT_EQ(Stored(table, {"Welcome", 2})[Description].Text(), "Step 2");

    step[StepNo] = "3";
    EXPECT_EQ(SaveLine(DataDb(), table, step, 1), LineSave::Stored);
    EXPECT_FALSE(HasLine(DataDb(), table, "Welcome", 1));
    EXPECT_EQ(Stored(table, {"Welcome", 3})[Description].Text(), "Call back");
    step[StepNo] = "4";
    EXPECT_EQ(SaveLine(DataDb(), table, step, std::nullopt), LineSave::Stored);
    EXPECT_EQ(CountOf(table), 3);
}

namespace {

RunItem Item(qint64 id, int type, const QString& responses = {}, const QString& branches = {})
{
    return {id, QString("Question %1").arg(id), type, responses, branches};
}

// The codes that an item stores as its response type; they decide whether a run looks at the
// branches at all.
constexpr int choice = 0, number = 1, text = 2, yesNo = 3;

}

TEST(ScriptRuns, FollowTheBranchOfTheChosenResponse)
{
    struct Case {
        QString answer;
        qint64 expected;
    };
    // Item 4 offers Red, Green and Blue, which lead to 5, nowhere and 2.
    const std::vector<RunItem> items{Item(1, text), Item(2, number), Item(4, choice, "Red\tGreen\tBlue\t", "5\t\t2\t"),
                                     Item(6, text), Item(8, text)};
    // Item 6 follows item 4, so 6 means that no branch was taken. Green has an empty branch, Red
    // names item 5, which is not in this list, and "red" matches no response because case counts.
    // Only Blue has a branch to an existing item, and it leads back to 2.
    for (const auto& [answer, expected] : {Case{"Blue", 2}, {"Green", 6}, {"Red", 6}, {"", 6}, {"red", 6}}) {
        ScriptRun run(items);
        run.Next();
        run.Next();
        ASSERT_EQ(run.Current()->branchId, 4);
        run.StoreAnswer(answer);
        run.Next();
        EXPECT_EQ(run.Current()->branchId, expected) << qPrintable(answer);
    }

    std::vector<RunItem> withFive = items;
    // Inserted before item 6 to keep the list in the order of its numbers. With item 5 present,
    // the same answer Red now follows its branch.
    withFive.insert(withFive.begin() + 3, Item(5, text));
    ScriptRun run(withFive);
    run.Next();
    run.Next();
    run.StoreAnswer("Red");
    run.Next();
    EXPECT_EQ(run.Current()->branchId, 5);
}

TEST(ScriptRuns, BranchYesAndNoByPlaceAndNeverFromNumbersOrTexts)
{
    // The stored responses say No first, but the first branch belongs to Yes.
    const std::vector<RunItem> items{Item(1, yesNo, "No\tYes\t", "7\t4\t"), Item(2, number, "All Responses\t", "7\t"),
                                     Item(4, text), Item(7, text)};
    // Item 2 comes next after item 1, so neither 7 nor 4 can be reached by merely moving on.
    for (const auto& [answer, expected] : {std::pair{"Yes", 7}, {"No", 4}}) {
        ScriptRun run(items);
        EXPECT_THAT(run.Choices(), ElementsAre("Yes", "No"));
        run.StoreAnswer(answer);
        run.Next();
        EXPECT_EQ(run.Current()->branchId, expected);
    }
    ScriptRun run(items);
    run.Next();
    // The answer equals the stored response to the letter, and its branch leads to 7. A number
    // item ignores it and goes on to item 4.
    run.StoreAnswer("All Responses");
    run.Next();
    EXPECT_EQ(run.Current()->branchId, 4);
}

TEST(ScriptRuns, EndAtTheLastItemAndKeepAnAnswerForEveryItem)
{
    ScriptRun run({Item(1, choice, "Done\tMore\t", "9\t\t"), Item(2, text), Item(9, text)});
    EXPECT_FALSE(run.AtEnd());
    run.StoreAnswer("Done");
    run.Next();
    EXPECT_TRUE(run.AtEnd());
    run.StoreAnswer("Bye");
    // Moving on from the last item does nothing, so a caller may do so without checking AtEnd
    // first.
    run.Next();
    EXPECT_EQ(run.Current()->branchId, 9);
    // One entry for each item in the order of the list: item 2 was skipped by the branch to 9 and
    // has an empty answer.
    EXPECT_THAT(run.Answers(), ElementsAre("Done", "", "Bye"));

    EXPECT_TRUE(ScriptRun({Item(1, text)}).AtEnd());
    ScriptRun empty({});
    EXPECT_TRUE(empty.AtEnd());
    // Without items there is no current one, so callers must be ready for null; storing an answer
    // and moving on are then without effect.
    EXPECT_EQ(empty.Current(), nullptr);
    empty.StoreAnswer("x");
    empty.Next();
    EXPECT_THAT(empty.Choices(), ElementsAre());
}

TEST(ScriptRuns, ReadANumberByItsLeadingDigits)
{
    // A fraction is rounded, text after the digits is ignored, and text without digits gives 0 and
    // no error.
    for (const auto& [typed, answer] : {std::pair{"12.6", "13"}, {"7 boxes", "7"}, {"lots", "0"}, {"-2", "-2"}})
        EXPECT_EQ(NumberAnswer(typed), answer) << typed;
}

class ScriptHistory : public OfficeTest {};

TEST_F(ScriptHistory, KeepsTheRunWithAnAnswerForEveryItemAndMovesASecondRunOn)
{
    ScriptRun run({Item(1, text), Item(2, text), Item(3, text)});
    run.StoreAnswer("Fine");
    const RunHeader header{"Acme", "Survey", "Ann", "admin", tenMarch};
    EXPECT_EQ(SaveScriptHistory(DataDb(), header, run), tenMarch);
    // The same header is saved again, so the key is taken and the start moves on by a second. The
    // moment returned is the one stored, which may differ from the header's.
    EXPECT_EQ(SaveScriptHistory(DataDb(), header, run), tenMarch.AddSeconds(1));

    EXPECT_EQ(Stored(ScriptsHistory::Table, {"Acme", "Survey", tenMarch})[ScriptsHistory::Operator].Text(), "admin");
    // Two runs of three items each. The items that were not answered have rows too, with null in
    // place of an empty text.
    EXPECT_EQ(CountOf(ScriptsHistoryDetail::Table), 6);
    EXPECT_EQ(Stored(ScriptsHistoryDetail::Table, {"Acme", "Survey", tenMarch, 1})[ScriptsHistoryDetail::Answer].Text(),
              "Fine");
    EXPECT_TRUE(
        Stored(ScriptsHistoryDetail::Table, {"Acme", "Survey", tenMarch, 3})[ScriptsHistoryDetail::Answer].IsNull());

    // The next day gives this run a free key, so the refusal can come only from the contact name
    // of 101 characters. The unchanged counts show that neither the run nor its answers were kept.
    const RunHeader tooLong{"Acme", "Survey", QString(101, 'c'), "admin", tenMarch.AddDays(1)};
    EXPECT_THROW(SaveScriptHistory(DataDb(), tooLong, run), DatabaseError);
    EXPECT_EQ(CountOf(ScriptsHistory::Table), 2);
    EXPECT_EQ(CountOf(ScriptsHistoryDetail::Table), 6);
}

}
