/*
 * Asks for a plan, a start date and a contact, and applies the plan to the account passed in.
 * Start shows the window modally; its Start button runs Apply, which checks the input, gathers it
 * into a PlanApplication and hands that to ApplyCarePlan. Apply closes the window only when that
 * has succeeded.
 */
#include "careplans/CarePlan.h"

#include "careplans/Applying.h"
#include "careplans/Contacts.h"
#include "careplans/MessageNumbers.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/ChoiceBox.h"
#include "platform/widgets/DateBox.h"

#include <QLineEdit>

namespace vm::careplans {

// The contact list is read for the name in m_customer, so that member must be initialized first;
// the declaration order in the class sees to it.
CarePlan::CarePlan(const FormArgs& args)
    : Window({.name = "CarePlan",
              .caption = "Start Customer Care Plan",
              .icon = "view-calendar-timeline",
              .size = Twips{5400, 2700}}),
      m_customer(Named(new QLineEdit(args.customerName), "CustomerName", "Customer")),
      m_contact(Named(new ChoiceBox([this] { return ContactNamesOf(m_customer->text()); }), "ContactName", "Contact")),
      m_plan(Named(new ChoiceBox([] { return FillList(CustomerCarePlans::Table); }), "PlanName", "Plan")),
      m_startDate(Named(new DateBox(DateBox::Holds::Day), "StartDate", "StartDate"))
{
    m_customer->setReadOnly(true);
    m_customer->setFocusPolicy(Qt::NoFocus);
    // A name too long for the box then shows its beginning.
    m_customer->setCursorPosition(0);
    TintLocked(*m_customer);
    m_startDate->SetRange(FirstUsualDay, LastUsualDay);
    m_startDate->SetText(ShortDate(Today()));

    // clang-format off
    Lay(Column{
        Form{Labelled(FormLabel("Customer", "Customer"), m_customer),
             Labelled(FormLabel("Care Plan", "Plan"), m_plan),
             Labelled(FormLabel("Start Date", "StartDate"), m_startDate),
             Labelled(FormLabel("Contact Name", "Contact"), m_contact)},
        Commands{Command({.name = "cmdButton_0", .tag = "Run", .caption = "&Start", .icon = "media-playback-start",
                          .isDefault = true}, [this] { Apply(); }),
                 CloseCommand("cmdButton_1")}});
    // clang-format on
    m_plan->setFocus();
}

void CarePlan::Start(const FormArgs& args)
{
    CarePlan(args).ShowModal();
}

// A missing plan or a bad date puts the focus on its box and leaves the window open. The contact
// is not checked and may be empty.
void CarePlan::Apply()
{
    if (m_plan->currentText().isEmpty()) {
        m_plan->setFocus();
        ShowMessage(Msg::ChoosePlan);
        return;
    }
    const auto start = m_startDate->When();
    // When may give no value; the two limit days themselves are accepted.
    if (!start || start->Date() < FirstUsualDay || start->Date() > LastUsualDay) {
        m_startDate->setFocus();
        ShowMessage(Msg::InvalidDate);
        return;
    }
    const PlanApplication application{.account = m_customer->text(),
                                      .contact = m_contact->currentText(),
                                      .plan = m_plan->currentText(),
                                      .startDate = start->Date(),
                                      .userId = Global.CurrentUserId,
                                      .now = Now()};
    // The inner block ends the busy pointer before the window closes. After a failure applied is
    // false, and the window stays with its entries.
    bool applied = false;
    {
        const BusyPointer busy;
        applied = Attempt(Msg::CannotApplyPlan, [&] { ApplyCarePlan(DataDb(), application); });
    }
    if (applied)
        accept();
}

}
