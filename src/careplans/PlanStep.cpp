/*
 * Edits one step of a care plan in a modal dialog and stores it. Edit shows the dialog filled with
 * the step it is given; the Save button passes the fields to SaveLine and closes the dialog once
 * the step is stored. Plan name and step number are locked, so they come from the caller and
 * identify the row.
 */
#include "careplans/PlanStep.h"

#include "careplans/Lines.h"
#include "careplans/MessageNumbers.h"
#include "platform/values/Numbers.h"

#include <QPlainTextEdit>

namespace vm::careplans {

PlanStep::PlanStep(const FormArgs& args)
    : Window({.name = "PlanStep",
              .windowKey = "Plan Step",
              .caption = "Plan Step Details",
              .table = CustomerCarePlansSteps::Table,
              .definitionsKey = CustomerCarePlanSteps::Table,
              .size = Twips{6300, 5400}}),
      m_mode(args.mode)
{
    using enum CustomerCarePlansSteps::Position;
    auto* description = MemoBox(4, MemoHeight::Fixed);
    // clang-format off
    Lay(Column{
        Form{Field(PlanName, {.locked = true}), Field(StepNo, {.locked = true}),
             Choice(ActivityType, ActivityTypes::Table),
             Field(Description, description),
             Choice(FormLetter, FormLetters::Table), Choice(DocumentName, DocumentList::Table),
             Choice(UserId, SystemUsers::Table), Choice(ScriptName, Scripts::Table),
             Field(TriggerPeriod)},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { Save(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    FillFormFields(args.step);
}

// Gives no value when the dialog was closed without saving, otherwise the contents of the fields.
std::optional<RecordValues> PlanStep::Edit(const FormArgs& args)
{
    PlanStep dialog(args);
    if (!dialog.ShowModal())
        return {};
    return dialog.Collect();
}

void PlanStep::Save()
{
    using enum CustomerCarePlansSteps::Position;
    RecordValues step = Collect();
    // Attempt tells only success or failure, so the lambda passes SaveLine's outcome out through
    // this variable.
    LineSave outcome = LineSave::Stored;
    const bool isNew = m_mode == EditMode::New;
    // A stored step whose period is emptied keeps the period it has; the rest of the step is saved all the same.
    std::optional<QString> keptPeriod;
    const bool stored = Attempt(isNew ? Msg::CannotAdd : Msg::CannotUpdate, [&] {
        // A step's number is locked: it is stored under the number that it was read with.
        const auto readAs = isNew ? std::nullopt : std::optional(LeadingInteger(step[StepNo]));
        // A new step is exempt, as it has no stored period to fall back on.
        if (readAs && step[TriggerPeriod].trimmed().isEmpty()) {
            // If the row is gone, keptPeriod stays unset and SaveLine is called with the empty
            // period.
            if (const auto former = DataDb().Find(CustomerCarePlansSteps::Table, {step[PlanName], *readAs}))
                keptPeriod = step[TriggerPeriod] = (*former)[TriggerPeriod].Text();
        }
        outcome = SaveLine(DataDb(), CustomerCarePlansSteps::Table, step, readAs);
    });
    // Arises for new steps, when the offered number, say 4, has been used while the dialog was
    // open. Nothing was written, and the dialog stays open.
    if (stored && outcome == LineSave::NumberTaken) {
        ShowMessage(Msg::StepNumberTaken, step[StepNo] + '.');
        return;
    }
    // The step is already stored at this point; the DatabaseError is not thrown but only supplies
    // the text of the message.
    if (stored && keptPeriod && !keptPeriod->isEmpty()) {
        ShowMessage(Msg::CannotAdd, "\n\n" + DatabaseError(DatabaseError::Conversion,
                                                           "The trigger period was left empty, so the step keeps its "
                                                           "trigger period of " +
                                                               *keptPeriod + " days.")
                                                 .Description());
    }
    if (stored)
        accept();
}

}
