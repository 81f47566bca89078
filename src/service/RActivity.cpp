#include "service/RActivity.h"

#include "foundation/data/Lookups.h"
#include "platform/values/Exact.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/DateBox.h"
#include "service/Requests.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace vm::service {

using enum RequestActivities::Position;

RActivity::RActivity(const FormArgs& args)
    : Window({.name = "RActivity",
              .windowKey = "Request Activity",
              .caption = "Request Activity Details",
              .table = RequestActivities::Table,
              // Its own captions have the last word: the duration is typed in minutes, not in the hours stored.
              .formCaptionsLast = true,
              .place = {RequestActivities::Table},
              .size = Twips{7245, 5790}}),
      m_mode(args.mode)
{
    auto* description = MemoBox(4, MemoHeight::AtLeast);
    // The hours, their charge and their cost go into the request's totals, which money must hold.
    const auto beyond = [this](int position) {
        return [this, position](double number) {
            const auto value = [&](int at) { return at == position ? number : LeadingNumber(Standing(at)); };
            // The hours as the row stores them, times each rate exactly, as the request's totals work them.
            const Exact hours(value(Duration) / 60);
            const bool held = hours.ToMoney() && (hours * Exact(value(ChargeRate))).ToMoney() &&
                              (hours * Exact(value(CostRate))).ToMoney();
            return held ? QString() : QStringLiteral("the work's charge or cost");
        };
    };
    // clang-format off
    Lay(Column{
        Row{Form{Field(RequestNo, {.locked = true}), Field(DateTime, {.name = "DateTime"}),
                 Choice(WorkGroup, SupportAreas::Table), Choice(Personnel, SystemUsers::Table, {.name = "Person"})},
            Form{Field(ActivityNo, {.locked = true}), Field(Duration, {.beyond = beyond(Duration)}),
                 Field(ChargeRate, {.beyond = beyond(ChargeRate)}), Field(CostRate, {.beyond = beyond(CostRate)})}},
        Grow(Form{Field(Description, description)}),
        Row{Form{Field(Scheduled)}, Form{Field(Completed)}},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { Save(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    for (const int position : {RequestNo, ActivityNo})
        Control(position)->setFocusPolicy(Qt::NoFocus);
    for (const int position : {Scheduled, Completed}) {
        if (auto* box = qobject_cast<DateBox*>(Control(position)))
            box->SetRange(FirstUsualDay, LastUsualDay);
    }

    RecordValues values = args.activity;
    values[Duration] = NumberText(LeadingNumber(values[Duration]) * 60);
    FillFormFields(values);
    // Rates show with their cents; one that is left alone keeps the digits that it has.
    for (const int position : {ChargeRate, CostRate})
        ShowRounded(position, values[position], FormatNumber(LeadingNumber(values[position]), u"0.00"));

    OnEdited(Duration, [this] { SetText(Duration, NumberText(LeadingNumber(Text(Duration)))); });
    for (const int position : {ChargeRate, CostRate})
        OnEdited(position,
                 [this, position] { SetText(position, FormatNumber(LeadingNumber(Text(position)), u"0.00")); });
    // A person picked from the list brings the rate; one typed by hand does not.
    On(qobject_cast<QComboBox*>(Control(Personnel)), &QComboBox::activated, [this] { DefaultChargeRate(); });
}

bool RActivity::Edit(const FormArgs& args)
{
    RActivity dialog(args);
    return dialog.ShowModal();
}

void RActivity::Activated()
{
    Control(Description)->setFocus();
    if (LeadingNumber(Text(ChargeRate)) == 0)
        DefaultChargeRate();
}

void RActivity::DefaultChargeRate()
{
    const QString person = Text(Personnel).trimmed();
    if (person.isEmpty())
        return;
    const QString rate = LookupValue(SystemUsers::Table, {person}, SystemUsers::ChargeRate);
    SetText(ChargeRate, rate.isEmpty() ? QString() : FormatNumber(LeadingNumber(rate), u"0.00"));
}

void RActivity::Save()
{
    RecordValues entry = Collect();
    entry[Duration] = NumberText(LeadingNumber(entry[Duration]) / 60);
    for (const int position : {ChargeRate, CostRate})
        entry[position] = NumberText(LeadingNumber(entry[position]));
    const bool isNew = m_mode == EditMode::New;
    const bool stored = Attempt(isNew ? Msg::CannotAdd : Msg::CannotUpdate, [&] {
        if (isNew)
            AddSubRow(DataDb(), RequestActivities::Table, LeadingInteger(entry[RequestNo]), entry);
        else
            UpdateSubRow(DataDb(), RequestActivities::Table, KeyOf(RequestActivities::Table, entry), entry);
    });
    // A refused entry stays in the dialog, to be corrected or abandoned.
    if (stored)
        accept();
}

}
