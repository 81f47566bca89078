/*
 * Supplies LinesWindow with the tables, texts and printout of a care plan, and opens PlanStep for
 * its lines. PlanStep stores the step itself, so its result is ignored here and the base class
 * reads the grid again.
 */
#include "careplans/Plan.h"

#include "careplans/MessageNumbers.h"
#include "careplans/PlanStep.h"
#include "foundation/data/Global.h"

#include <QPlainTextEdit>

namespace vm::careplans {

// Two similar names are in play: the rows come from CustomerCarePlansSteps, the grid's captions
// and layout from CustomerCarePlanSteps.
Plan::Plan()
    : LinesWindow({.table = CustomerCarePlans::Table,
                   .name = "Plan",
                   .windowKey = "Customer Care Plan",
                   .caption = "Sales Plan Details",
                   .icon = "view-calendar-timeline",
                   .size = Twips{7545, 5895},
                   .savedStatus = Msg::PlanSaved},
                  {.table = CustomerCarePlansSteps::Table,
                   .definitionsKey = CustomerCarePlanSteps::Table,
                   .gridTag = "StepList",
                   .groupCaption = "Sales Plan Steps",
                   .saveFirst = Msg::SavePlanFirst,
                   .printout = {"careplan.rpt", "Customer Care Plans.Plan Name", DocumentLayout::Text}})
{
    using enum CustomerCarePlans::Position;
    auto* description = MemoBox(4, MemoHeight::AtMost);
    // clang-format off
    Lay(Column{
        Form{Field(PlanName), Field(Description, description)},
        Grow(LinesGroup()),
        Commands{PrintCommand("ListCommand_1"), Stretch(), SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
}

// Plan name and number must be filled in here, because PlanStep shows both fields locked.
void Plan::AddLine(qint64 number)
{
    using enum CustomerCarePlansSteps::Position;
    RecordValues step(CustomerCarePlansSteps::StandardFieldCount);
    step[PlanName] = Owner();
    step[StepNo] = QString::number(number);
    step[UserId] = Global.CurrentUserId;
    // Period 0 schedules the step on the start date itself.
    step[TriggerPeriod] = "0";
    PlanStep::Edit({EditMode::New, step});
}

void Plan::EditLine(const RecordValues& line)
{
    PlanStep::Edit({EditMode::Existing, line});
}

}
