/*
 * Drives the windows for scripts and care plans as a user would, then compares the grids, the
 * printouts and the database rows with what was entered. Each test stores its starting rows, logs
 * in and opens a window. Dialogs and messages are answered by expectations queued on User, which
 * must be in place before the click that brings them up, and the handlers queue further ones for
 * what opens inside a dialog. The clock is set by the fixture, so start times and scheduled
 * activities can be compared to the second.
 */
#include "accounts/MessageNumbers.h"
#include "careplans/MessageNumbers.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QTreeWidget>

namespace vm::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// ListCommand_1 is the add button in the list windows, but in an open script or plan the same name
// prints, so those clicks spell the name out instead of using this constant.
const QString add = "ListCommand_1", save = "ListCommand_2";
// The lines below a record use these names, and the ScriptItem dialog has the same three for its
// responses: there SubButton_0 adds, SubButton_1 changes and SubButton_2 deletes a response.
const QString addLine = "SubButton_0", editLine = "SubButton_1", deleteLine = "SubButton_2";
// The 52 seconds matter: a step due at once is scheduled for the next full minute, 14:38:00, which
// could not be told from the start itself if this were a whole minute.
const Moment applied({2026, 3, 10}, {14, 37, 52});

}

// Shared by the tests of both windows. Its helpers either queue the answers to a dialog or write
// lines straight to the tables, past the windows and their checks.
class CarePlans : public OfficeTest {
protected:
    // Runs before any test body, so that rows stamped during a test carry this moment unless the
    // test sets the clock again.
    CarePlans() { SetNow(applied); }

    void ExpectResponse(const QString& text, const QString& branch)
    {
        // The handler runs only when a later click opens the dialog. It therefore captures by
        // value: callers pass literals, whose temporary strings are gone once this call returns.
        User.ExpectDialog("ScriptResponse", [=](QWidget& dialog) {
            Type(dialog, "ValidResponse", text);
            // The branch is typed and not chosen, because it may name an item that does not exist
            // yet, as Red does with 3 while the script has no items.
            Type(dialog, "BranchList", branch);
            Screenshot(dialog, "ScriptResponse");
            Click(dialog, "SaveDetails");
        });
    }

    void ExpectStep(const QString& number, const QString& description, const QString& trigger)
    {
        User.ExpectDialog("PlanStep", [=](QWidget& step) {
            // Number and user are read before anything is entered, so these are the values that
            // the dialog itself proposes for a new step.
            EXPECT_EQ(TextOf(step, "StepNo"), number);
            EXPECT_EQ(TextOf(step, "UserId"), "admin");
            Choose(step, "ActivityType", "Call");
            Type(step, "Description", description);
            Choose(step, "ScriptName", "Survey 'Q1'");
            Type(step, "TriggerPeriod", trigger);
            Screenshot(step, "PlanStep");
            Click(step, "SaveDetails");
        });
    }

    // Writes the step alone, without a plan record and without a trigger period. A test can thus
    // have steps under a name that no plan has.
    static void AddStep(const QString& plan, int number)
    {
        Add(CustomerCarePlansSteps::Table,
            {{CustomerCarePlansSteps::PlanName, plan}, {CustomerCarePlansSteps::StepNo, number}});
    }

    // Type 2 is the one that the item dialog shows as Text. Such an item has no responses, so a
    // run goes from it to the next item.
    static void AddItem(const QString& script, int number, int type = 2)
    {
        Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, script},
                                   {ScriptsDetail::ScriptBranchId, number},
                                   {ScriptsDetail::Prompt, QString("Question %1").arg(number)},
                                   {ScriptsDetail::ResponseType, type}});
    }
};

TEST_F(CarePlans, RoadFromScriptAndPlanToAnAccountsActivitiesAndAnswers)
{
    // The apostrophes in the account and later in the script name would end a quoted SQL text
    // early, so a statement that joined them in unquoted would fail along this road.
    Add(Customers::Table, {{Customers::CustomerName, "O'Hara Ltd"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "O'Hara Ltd"},
                          {Contacts::ContactName, "Ann"},
                          {Contacts::BusinessPhone, "555 0100"},
                          {Contacts::MobilePhone, "555 0199"}});
    LogIn();

    // A script: a choice that skips the yes/no item for Red, the yes/no item, and a number.
    Menu("mnuScripts");
    Click(List(Scripts::Table), add);
    Window& script = Child("Script");
    Type(script, "ScriptName", "Survey 'Q1'");
    Type(script, "Description", "After the first order");
    // Items are stored under the script's name, so the first one can be added only after the
    // script itself is saved. The question comes before the item dialog, hence the order of these
    // two expectations.
    User.Expect(Msg::SaveScriptFirst, Answer::Yes);
    User.ExpectDialog("ScriptItem", [this](QWidget& item) {
        EXPECT_EQ(TextOf(item, "BranchId"), "1");
        Type(item, "Prompt", "Which colour do you like?");
        Choose(item, "ResponseType", "Choice List");
        // Queued from inside the handler, just before the click that opens the response dialog, as
        // the two responses need different answers.
        ExpectResponse("Red", "3");
        Click(item, "SubButton_0");
        ExpectResponse("Green", "");
        Click(item, "SubButton_0");
        Click(item, "SaveDetails");
    });
    Click(script, addLine);
    EXPECT_EQ(Status(), MessageText(Msg::ScriptSaved));

    User.ExpectDialog("ScriptItem", [this](QWidget& item) {
        EXPECT_EQ(TextOf(item, "BranchId"), "2");
        Type(item, "Prompt", "Are you happy with it?");
        Choose(item, "ResponseType", "Yes/No");
        User.ExpectDialog("ScriptResponse", [](QWidget& dialog) {
            // A yes/no item offers fixed responses and not those typed by the user. The branch
            // list holds the items stored so far apart from this one, here just item 1.
            EXPECT_THAT(EntriesOf(dialog, "ValidResponse"), ElementsAre("All Responses", "Yes", "No"));
            EXPECT_THAT(EntriesOf(dialog, "BranchList"), ElementsAre("1"));
            Choose(dialog, "ValidResponse", "Yes");
            Choose(dialog, "BranchList", "1");
            Click(dialog, "SaveDetails");
        });
        Click(item, "SubButton_0");
        const auto& responses = Find<QTreeWidget>(item, "ListView1");
        // Stops the handler when the row is missing, as topLevelItem(0) would then return null and
        // the next line would follow it.
        ASSERT_EQ(responses.topLevelItemCount(), 1);
        // The third column shows the prompt of the item that the branch leads to, looked up by its
        // number, 1.
        EXPECT_EQ(responses.topLevelItem(0)->text(2), "Which colour do you like?");
        Screenshot(item, "ScriptItem");
        Click(item, "SaveDetails");
    });
    Click(script, addLine);

    User.ExpectDialog("ScriptItem", [](QWidget& item) {
        Type(item, "Prompt", "How many units will you need?");
        Settle();
        // Saved without a response type, the item is refused with a message and the dialog stays
        // open with its prompt, so the second save succeeds once Number is chosen.
        Click(item, "SaveDetails");
        Choose(item, "ResponseType", "Number");
        Click(item, "SaveDetails");
    });
    // Queued after the dialog because the message appears while that dialog is already open.
    User.Expect(Msg::ChooseResponseType);
    Click(script, addLine);
    EXPECT_THAT(ColumnOf(script, ScriptsDetail::Prompt),
                ElementsAre("Which colour do you like?", "Are you happy with it?", "How many units will you need?"));
    const Record first = Stored(ScriptsDetail::Table, {"Survey 'Q1'", 1});
    // Responses and branches are two parallel lists in which a tab ends each entry. Green has no
    // branch, yet its empty entry keeps its place: "3", then "", gives "3\t\t".
    EXPECT_EQ(first[ScriptsDetail::Responses].Text(), "Red\tGreen\t");
    EXPECT_EQ(first[ScriptsDetail::Branches].Text(), "3\t\t");
    Screenshot(script, "Script");

    // A test run follows the branch and keeps nothing.
    User.ExpectDialog("RunScript", [](QWidget& run) {
        EXPECT_EQ(TextOf(run, "Question"), "Which colour do you like?");
        Click(run, "ResponseOption_0");
        Click(run, "cmdButton_0");
        // Red leads to item 3, so item 2 is never asked. As 3 is also the last item, the button
        // for the next question gives way to the end message.
        EXPECT_EQ(TextOf(run, "Question"), "How many units will you need?");
        EXPECT_FALSE(Find(run, "cmdButton_0").isVisible());
        EXPECT_TRUE(Find(run, "EndMessage").isVisible());
        // No question about saving is expected here, unlike the run for a contact further down,
        // which is asked about when it closes.
        Click(run, "cmdButton_1");
    });
    Click(script, "ListCommand_0");
    EXPECT_EQ(CountOf(ScriptsHistory::Table), 0);

    {
        // The block ends this printer before the plan is printed with another one, so that each
        // counts one job of its own.
        PdfPrinter printer;
        Click(script, "ListCommand_1");
        ASSERT_EQ(printer.Jobs(), 1);
        const QString text = printer.Text();
        EXPECT_THAT(text.toStdString(), HasSubstr("Survey 'Q1'"));
        EXPECT_THAT(text.toStdString(), HasSubstr("How many units will you need? A number"));
        // Each response on a line of its own, with the item that it leads to beside it.
        const QStringList lines = printer.Pages().join('\n').split('\n');
        // Finds the first line with the words and evens out its spacing, since text taken from a
        // PDF may have gaps between columns and after the arrow. Without a match it gives an empty
        // string, so the comparison fails instead of reading past the end.
        const auto lineWith = [&](const QString& words) {
            const auto line = std::ranges::find_if(lines, [&](const QString& line) { return line.contains(words); });
            return line == lines.end() ? QString() : line->simplified().replace("→ ", "→");
        };
        // The first response shares the line of its item; Green follows on a line without number
        // or prompt. Its empty branch prints as "next item", which is what a run would do.
        EXPECT_EQ(lineWith("Red"), "1 Which colour do you like? A choice Red →3");
        EXPECT_EQ(lineWith("Green"), "Green →next item");
        EXPECT_EQ(lineWith("Are you happy"), "2 Are you happy with it? Yes or no Yes →1");
        ScreenshotPdf(printer.File(), "script-printout");
    }

    // A plan of two steps that name the script.
    Menu("mnuPlans");
    Click(List(CustomerCarePlans::Table), add);
    Window& plan = Child("Plan");
    Type(plan, "PlanName", "Welcome");
    Type(plan, "Description", "For every new account");
    User.Expect(Msg::SavePlanFirst, Answer::Yes);
    ExpectStep("1", "Welcome call", "0");
    Click(plan, addLine);
    User.ExpectDialog("PlanStep", [](QWidget& step) {
        // A period that is not a number is refused with CannotAdd, and the dialog stays open so
        // that it can be corrected to 7 and saved.
        Type(step, "TriggerPeriod", "soon");
        Click(step, "SaveDetails");
        Type(step, "Description", "How is it going?");
        Type(step, "TriggerPeriod", "7");
        Click(step, "SaveDetails");
    });
    User.Expect(Msg::CannotAdd);
    Click(plan, addLine);
    EXPECT_THAT(ColumnOf(plan, CustomerCarePlansSteps::Description), ElementsAre("Welcome call", "How is it going?"));
    Screenshot(plan, "Plan");
    {
        PdfPrinter printer;
        Click(plan, "ListCommand_1");
        ASSERT_EQ(printer.Jobs(), 1);
        EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Welcome call"));
        EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Script: Survey 'Q1'"));
        ScreenshotPdf(printer.File(), "careplan-printout");
    }

    // Applied from the account, the plan schedules its steps and shows on the account's tab.
    OpenStoredRecord(Customers::Table, {"O'Hara Ltd"});
    // The tabs are reached through RecordWindow. The cast to a reference throws if the child
    // window is of another type, which ends the test here and not at a later null pointer.
    RecordWindow& account = dynamic_cast<RecordWindow&>(Child("Customer"));
    account.SetCurrentTab(CustomerCarePlanStatus::Table);
    User.ExpectDialog("CarePlan", [this](QWidget& start) {
        EXPECT_EQ(TextOf(start, "CustomerName"), "O'Hara Ltd");
        // Started without a plan, the dialog reports that and stays open; the same button then
        // applies the plan that was chosen.
        User.Expect(Msg::ChoosePlan);
        Click(start, "cmdButton_0");
        Choose(start, "PlanName", "Welcome");
        Choose(start, "ContactName", "Ann");
        Screenshot(start, "CarePlan");
        Click(start, "cmdButton_0");
    });
    Click(account, addLine);
    EXPECT_THAT(ColumnOf(account, CustomerCarePlanStatus::PlanName), ElementsAre("Welcome"));
    // Step 1 has period 0, so it falls on the first full minute after the start: 14:37:52 plus 8
    // seconds is 14:38:00. Account and time together are the key of the activity.
    const Record call = Stored(ScheduledActivities::Table, {"O'Hara Ltd", applied.AddSeconds(8)});
    EXPECT_EQ(call[ScheduledActivities::Description].Text(), "Welcome call");
    EXPECT_EQ(call[ScheduledActivities::Notes].Text(), "Script: Survey 'Q1'");
    // Step 2 is due 7 days later, on 17 March, and its second place in the plan puts it one minute
    // after the first: 14:39.
    EXPECT_EQ(Stored(ScheduledActivities::Table,
                     {"O'Hara Ltd", Moment({2026, 3, 17}, {14, 39})})[ScheduledActivities::ContactName]
                  .Text(),
              "Ann");

    // The script, run for the contact along the branch of Red, keeps an answer for every item.
    account.SetCurrentTab(ScriptsHistory::Table);
    User.ExpectDialog("SelectScript", [this](QWidget& select) {
        EXPECT_EQ(TextOf(select, "CustomerName"), "O'Hara Ltd");
        Choose(select, "ContactName", "Ann");
        // Choosing the contact fills in its numbers from the Contacts row stored at the start of
        // the test.
        EXPECT_EQ(TextOf(select, "BusinessNo"), "555 0100");
        EXPECT_EQ(TextOf(select, "MobileNo"), "555 0199");
        Choose(select, "ScriptName", "Survey 'Q1'");
        Screenshot(select, "SelectScript");
        // Queued inside the outer handler, since the run opens on top of the selection, which
        // stays open behind it until it is closed by its own button.
        User.ExpectDialog("RunScript", [this](QWidget& run) {
            EXPECT_EQ(TextOf(run, "ContactName"), "Ann");
            Click(run, "ResponseOption_0");
            Click(run, "cmdButton_0");
            Type(run, "NumericResponse", "12.6");
            // A number is kept whole: 12.6 is rounded to 13, and the field already shows the
            // rounded value before the run is saved.
            EXPECT_EQ(TextOf(run, "NumericResponse"), "13");
            Screenshot(run, "RunScript");
            User.Expect(Msg::SaveRun, Answer::Yes);
            Click(run, "cmdButton_1");
        });
        Click(select, "cmdButton_0");
        Click(select, "cmdButton_1");
    });
    Click(account, addLine);
    EXPECT_THAT(ColumnOf(account, ScriptsHistory::ScriptName), ElementsAre("Survey 'Q1'"));
    // Ordered by item number so that the index below is the item number less one: answers[1]
    // belongs to item 2, which Red skipped. It has a row all the same, with a null answer.
    const auto answers = DataDb().SelectAll("SELECT * FROM [Scripts History Detail] ORDER BY BranchId");
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0][ScriptsHistoryDetail::Answer].Text(), "Red");
    EXPECT_TRUE(answers[1][ScriptsHistoryDetail::Answer].IsNull());
    EXPECT_EQ(answers[2][ScriptsHistoryDetail::Answer].Text(), "13");
    // The details carry the start of the run, which ties them to their row in the history; with
    // the clock set it equals the moment of the fixture.
    EXPECT_EQ(answers[2][ScriptsHistoryDetail::Started].When(), applied);
}

TEST_F(CarePlans, RenameTakesTheStepsAlongUnlessTheNewNameHasSome)
{
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    AddStep("Welcome", 1);
    AddStep("Welcome", 3);
    // These steps belong to no stored plan. Renaming to this name therefore meets no plan of that
    // name, and only the steps stand in the way.
    AddStep("Orphaned", 1);
    LogIn();
    Window& plan = *OpenStoredRecord(CustomerCarePlans::Table, {"Welcome"});
    User.ExpectDialog("PlanStep", [](QWidget& step) {
        // The number offered is one above the highest and does not fill gaps: after 1 and 3 it is
        // 4, not 2. Cancelling stores nothing, as the count of 3 further down confirms.
        EXPECT_EQ(TextOf(step, "StepNo"), "4");
        Click(step, "Cancelf");
    });
    Click(plan, addLine);

    Type(plan, "PlanName", "Hello");
    Click(plan, save);
    EXPECT_THAT(ColumnOf(plan, CustomerCarePlansSteps::StepNo), ElementsAre("1", "3"));
    // Two steps moved to Hello and one left under Orphaned. A count of 5 would mean that the steps
    // had been copied.
    EXPECT_EQ(CountOf(CustomerCarePlansSteps::Table), 3);
    EXPECT_TRUE(DataDb().Find(CustomerCarePlansSteps::Table, {"Hello", 3}));

    Type(plan, "PlanName", "Orphaned");
    User.Expect(Msg::CannotUpdate);
    Click(plan, save);
    // The refusal gives its reason in the text of the message, which is why the text is checked
    // and not just the kind of message.
    EXPECT_THAT(User.LastText().toStdString(), HasSubstr("Lines are already stored under the name"));
    // A refused rename leaves plan and steps together under the former name, while the window
    // keeps the name that was typed so that the user can change it.
    EXPECT_TRUE(DataDb().Find(CustomerCarePlans::Table, {"Hello"}));
    EXPECT_TRUE(DataDb().Find(CustomerCarePlansSteps::Table, {"Hello", 1}));
    EXPECT_EQ(TextOf(plan, "PlanName"), "Orphaned");
}

TEST_F(CarePlans, AStepWhoseTriggerPeriodIsEmptiedKeepsItsFormerOneAndSaysSo)
{
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    Add(CustomerCarePlansSteps::Table, {{CustomerCarePlansSteps::PlanName, "Welcome"},
                                        {CustomerCarePlansSteps::StepNo, 1},
                                        {CustomerCarePlansSteps::Description, "Call"},
                                        {CustomerCarePlansSteps::TriggerPeriod, 7}});
    LogIn();
    Window& plan = *OpenStoredRecord(CustomerCarePlans::Table, {"Welcome"});
    SelectRow(plan, CustomerCarePlansSteps::StepNo, "1");
    User.ExpectDialog("PlanStep", [](QWidget& step) {
        Type(step, "Description", "Welcome call");
        // An emptied period does not hold back the other changes: the new description is stored,
        // the 7 days stay, and the message tells the user so.
        Type(step, "TriggerPeriod", "");
        Click(step, "SaveDetails");
    });
    User.Expect(Msg::CannotAdd);
    Click(plan, editLine);
    EXPECT_THAT(User.LastText().toStdString(), HasSubstr("keeps its trigger period of 7 days"));
    const Record stored = Stored(CustomerCarePlansSteps::Table, {"Welcome", 1});
    EXPECT_EQ(stored[CustomerCarePlansSteps::Description].Text(), "Welcome call");
    // The stored value must still be the number 7. A null would mean that the emptied field had
    // been written, a zero that the step had become due at once.
    EXPECT_EQ(stored[CustomerCarePlansSteps::TriggerPeriod].Integer(), 7);
    EXPECT_THAT(ColumnOf(plan, CustomerCarePlansSteps::Description), ElementsAre("Welcome call"));
}

TEST_F(CarePlans, StepsNeedTheEditRightOrTheAddRightForAPlanAddedInTheWindow)
{
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    AddStep("Welcome", 1);
    AddUser("clerk");
    // With this grant the clerk may add plans but not change stored ones: Save is off for Welcome,
    // while Follow-up can be saved below.
    Grant("clerk", CustomerCarePlans::Table, 1 + 2);
    LogIn("clerk");
    Window& plan = *OpenStoredRecord(CustomerCarePlans::Table, {"Welcome"});
    EXPECT_FALSE(Find<QPushButton>(plan, save).isEnabled());
    // The steps are not offered for change, neither by their buttons nor by a double-click.
    for (const QString& button : {addLine, editLine, deleteLine})
        EXPECT_FALSE(Find(plan, button).isEnabled()) << button.toStdString();
    SelectRow(plan, CustomerCarePlansSteps::StepNo, "1");
    // Emits the signal that the grid sends for a double-click, with a row selected for it to act
    // on. No step dialog is queued, so none may open.
    Q_EMIT Find<Grid>(plan, "TDBGrid1").RowActivated();
    EXPECT_EQ(CountOf(CustomerCarePlansSteps::Table), 1);

    // Shows the new record in the window that is already open, so the reference to it is still the
    // right one.
    OpenNewRecord(CustomerCarePlans::Table);
    Type(plan, "PlanName", "Follow-up");
    // Once saved, Follow-up is a stored plan like Welcome, yet its steps can still be added,
    // because it was added in this window.
    User.Expect(Msg::SavePlanFirst, Answer::Yes);
    User.ExpectDialog("PlanStep", [](QWidget& step) {
        Type(step, "TriggerPeriod", "");
        Click(step, "SaveDetails");
    });
    Click(plan, addLine);
    // A new step has no former period to fall back on, so an empty one is stored as null. This
    // differs from a stored step, which keeps its period when the field is emptied.
    EXPECT_TRUE(
        Stored(CustomerCarePlansSteps::Table, {"Follow-up", 1})[CustomerCarePlansSteps::TriggerPeriod].IsNull());
}

TEST_F(CarePlans, AnItemMovesToAFreeNumberAndAScriptWithoutItemsRunsToItsEnd)
{
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, "Survey"},
                               {ScriptsDetail::ScriptBranchId, 1},
                               {ScriptsDetail::ResponseType, 0},
                               {ScriptsDetail::Responses, "Red\tGreen\tBlue\t"},
                               {ScriptsDetail::Branches, "2\t\t\t"}});
    AddItem("Survey", 2);
    Add(Scripts::Table, {{Scripts::ScriptName, "Empty"}});
    LogIn();
    Window& script = *OpenStoredRecord(Scripts::Table, {"Survey"});

    // Responses are changed in place and deleted without a question; only Save stores them.
    SelectRow(script, ScriptsDetail::ScriptBranchId, "1");
    User.ExpectDialog("ScriptItem", [this](QWidget& item) {
        auto& responses = Find<QTreeWidget>(item, "ListView1");
        ASSERT_EQ(responses.topLevelItemCount(), 3);
        EXPECT_EQ(responses.topLevelItem(0)->text(2), "Question 2");
        responses.setCurrentItem(responses.topLevelItem(0));
        // The dialog opens with the current row's response and branch. Only the text is changed
        // here, so branch 2 must come through the edit as it was.
        User.ExpectDialog("ScriptResponse", [](QWidget& dialog) {
            EXPECT_EQ(TextOf(dialog, "ValidResponse"), "Red");
            EXPECT_EQ(TextOf(dialog, "BranchList"), "2");
            Type(dialog, "ValidResponse", "Rose");
            Click(dialog, "SaveDetails");
        });
        Click(item, "SubButton_1");
        // Row 1 is still Green, because changing Red to Rose left it in its place. Its branch has
        // to go with it, or Blue would be paired with the wrong entry.
        responses.setCurrentItem(responses.topLevelItem(1));
        Click(item, "SubButton_2");
        Click(item, "SaveDetails");
    });
    Click(script, editLine);
    const Record first = Stored(ScriptsDetail::Table, {"Survey", 1});
    EXPECT_EQ(first[ScriptsDetail::Responses].Text(), "Rose\tBlue\t");
    // Rose keeps 2 and Blue its empty entry: two responses, two branches, with the deleted Green
    // gone from both lists.
    EXPECT_EQ(first[ScriptsDetail::Branches].Text(), "2\t\t");
    SelectRow(script, ScriptsDetail::ScriptBranchId, "2");
    User.ExpectDialog("ScriptItem", [this](QWidget& item) {
        EXPECT_EQ(TextOf(item, "ResponseType"), "Text");
        Type(item, "BranchId", "1");
        // Number 1 belongs to the other item, so the save is refused and the dialog stays open.
        // Number 5 is free although it leaves a gap.
        User.Expect(Msg::ItemNumberTaken);
        Click(item, "SaveDetails");
        Type(item, "BranchId", "5");
        Type(item, "Prompt", "Anything else?");
        Click(item, "SaveDetails");
    });
    Click(script, editLine);
    EXPECT_THAT(ColumnOf(script, ScriptsDetail::ScriptBranchId), ElementsAre("1", "5"));
    EXPECT_EQ(Stored(ScriptsDetail::Table, {"Survey", 5})[ScriptsDetail::Prompt].Text(), "Anything else?");
    // Still two items, so the renumbered one was moved and left no copy behind under 2.
    EXPECT_EQ(CountOf(ScriptsDetail::Table), 2);

    OpenStoredRecord(Scripts::Table, {"Empty"});
    EXPECT_THAT(ColumnOf(script, ScriptsDetail::ScriptBranchId), ElementsAre());
    User.ExpectDialog("RunScript", [](QWidget& run) {
        // With no items there is no question to ask, and the run opens at its end at once.
        EXPECT_EQ(TextOf(run, "Question"), "");
        EXPECT_FALSE(Find(run, "cmdButton_0").isVisible());
        EXPECT_TRUE(Find(run, "EndMessage").isVisible());
        Click(run, "cmdButton_1");
    });
    Click(script, "ListCommand_0");
}

TEST_F(CarePlans, TheScriptPrintsWhereEachResponseLeadsAsARunFollowsIt)
{
    // Another program stored No before Yes: a run takes the first branch for Yes all the same. A response that leads
    // to no item of the script (none, 0, or a number that no item has) goes on to the next item, or ends the last.
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    const auto item = [](int number, const QString& prompt, int type, const QString& responses,
                         const QString& branches) {
        Add(ScriptsDetail::Table, {{ScriptsDetail::ScriptName, "Survey"},
                                   {ScriptsDetail::ScriptBranchId, number},
                                   {ScriptsDetail::Prompt, prompt},
                                   {ScriptsDetail::ResponseType, type},
                                   {ScriptsDetail::Responses, responses},
                                   {ScriptsDetail::Branches, branches}});
    };
    // Yes takes the first branch, 7, and No the second, 99. As no item has the number 99, the
    // printout names it and sends No on to the next item.
    item(1, "Is it working?", 3, "No\tYes\t", "7\t99\t");
    // Three responses but only two branches: Blue has no entry at all and is treated like Green,
    // whose entry is 0. Red leads back to item 1.
    item(2, "Which colour?", 0, "Red\tGreen\tBlue\t", "1\t0\t");
    // A number item has no choices to branch on, so its stored response and branch must not show
    // in print: its line ends with "A number".
    item(7, "How many?", 1, "Some\t", "2\t");
    // Yes and No are printed even with empty lists. This is the last item, so both lead to the
    // end.
    item(8, "Anything else?", 3, "", "");
    LogIn();
    Window& script = *OpenStoredRecord(Scripts::Table, {"Survey"});

    PdfPrinter printer;
    Click(script, "ListCommand_1");
    ASSERT_EQ(printer.Jobs(), 1);
    QStringList lines;
    for (const QString& line : printer.Pages().join('\n').split('\n'))
        lines << line.simplified().replace("→ ", "→");
    // Contains compares whole lines, so extra text on a line, such as a branch printed after "A
    // number", makes it fail.
    for (const char* line : {"1 Is it working? Yes or no Yes →7", "No →next item (no item 99)",
                             "2 Which colour? A choice Red →1", "Green →next item", "Blue →next item",
                             "7 How many? A number", "8 Anything else? Yes or no Yes →end", "No →end"})
        EXPECT_THAT(lines, testing::Contains(line)) << lines.join('\n').toStdString();
    ScreenshotPdf(printer.File(), "script-printout-onward");
}

TEST_F(CarePlans, APlanThatCannotBeStartedIsReportedAndSchedulesNothing)
{
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    Add(CustomerCarePlans::Table, {{CustomerCarePlans::PlanName, "Welcome"}});
    AddStep("Welcome", 1);
    AddStep("Welcome", 2);
    LogIn();
    User.ExpectDialog("CarePlan", [this](QWidget& start) {
        Choose(start, "PlanName", "Welcome");
        // A contact name of 101 characters is what makes the start fail; plan, steps and account
        // are in order.
        Type(start, "ContactName", QString(101, 'c'));
        User.Expect(Msg::CannotApplyPlan);
        Click(start, "cmdButton_0");
        // The dialog must survive the failure, so that the user can correct the entry or leave by
        // the other button.
        EXPECT_TRUE(start.isVisible());
        Click(start, "cmdButton_1");
    });
    OpenWindow("CarePlan", {"Acme"});
    // Two steps and a start were to be written. Both tables being empty shows that no part of them
    // is left behind.
    EXPECT_EQ(CountOf(ScheduledActivities::Table), 0);
    EXPECT_EQ(CountOf(CustomerCarePlanStatus::Table), 0);
}

TEST_F(CarePlans, RunsAreStartedFromTheMainWindowAndCheckTheirInput)
{
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Bo"}});
    Add(Scripts::Table, {{Scripts::ScriptName, "Survey"}});
    AddItem("Survey", 1);
    LogIn();
    User.ExpectDialog("SelectScript", [this](QWidget& select) {
        EXPECT_TRUE(Find(select, "AutoDial").isVisible());
        // Opened from the main window, the dialog knows no account. Each click on start reports
        // the first thing that is missing, in the order account, contact, script.
        User.Expect(Msg::ChooseCustomer);
        Click(select, "cmdButton_0");
        Type(select, "CustomerName", "Acme");
        User.Expect(Msg::ChooseContact);
        Click(select, "cmdButton_0");
        Choose(select, "ContactName", "Bo");
        User.Expect(Msg::ChooseScript);
        Click(select, "cmdButton_0");
        Choose(select, "ScriptName", "Survey");
        // The selection stays open after a run, so two runs can follow each other from it. Of
        // these only the one answered Yes is kept, hence the count of 1 below.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            User.ExpectDialog("RunScript", [this, answer](QWidget& run) {
                Type(run, "TextResponse", "Fine");
                User.Expect(Msg::SaveRun, answer);
                Click(run, "cmdButton_1");
            });
            Click(select, "cmdButton_0");
        }
        Click(select, "cmdButton_1");
    });
    Menu("Toolbar1_13");
    EXPECT_EQ(CountOf(ScriptsHistory::Table), 1);
    EXPECT_EQ(Stored(ScriptsHistoryDetail::Table, {"Acme", "Survey", applied, 1})[ScriptsHistoryDetail::Answer].Text(),
              "Fine");

    // With AutoDial the contact is dialled before the run starts; a stand-in for the dialler records whom.
    auto dialled = std::make_shared<std::vector<Addressee>>();
    RegisterWindow("DialUp", [this, dialled](const Addressee& addressee) {
        // The first run is the only one in the history at this point, which shows that dialling
        // comes before the second run is saved.
        EXPECT_EQ(CountOf(ScriptsHistory::Table), 1);
        dialled->push_back(addressee);
    });
    // A later moment gives the second run a start time of its own, as the start is part of the key
    // of a run.
    SetNow(applied.AddSeconds(60));
    User.ExpectDialog("SelectScript", [this](QWidget& select) {
        Type(select, "ContactName", "Bo");
        Choose(select, "ScriptName", "Survey");
        Click(select, "AutoDial");
        User.ExpectDialog("RunScript", [this](QWidget& run) {
            User.Expect(Msg::SaveRun, Answer::Yes);
            Click(run, "cmdButton_1");
        });
        Click(select, "cmdButton_0");
        Click(select, "cmdButton_1");
    });
    OpenWindow("SelectScript", {"Acme"});
    ASSERT_EQ(dialled->size(), 1);
    EXPECT_EQ(dialled->front().customerName, "Acme");
    EXPECT_EQ(dialled->front().contactName, "Bo");
    EXPECT_EQ(CountOf(ScriptsHistory::Table), 2);

    // Another account keeps none of this one's contacts, so that none of them is dialled for it.
    User.ExpectDialog("SelectScript", [this](QWidget& select) {
        Type(select, "ContactName", "Bo");
        // Changing the account must empty the contact. Starting then stops at the missing contact,
        // and the list of dialled contacts stays at one.
        Type(select, "CustomerName", "Nobody Ltd");
        EXPECT_EQ(TextOf(select, "ContactName"), "");
        User.Expect(Msg::ChooseContact);
        Click(select, "cmdButton_0");
        Click(select, "cmdButton_1");
    });
    OpenWindow("SelectScript", {"Acme"});
    EXPECT_EQ(dialled->size(), 1);
}

}
