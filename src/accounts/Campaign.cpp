/*
 * Builds the window for one sales campaign, with its name and description above a group for the
 * plan and one for the targets. The constructor does all the work, from the table and captions to
 * the layout.
 */
#include "accounts/Campaign.h"

#include "accounts/MessageNumbers.h"
#include "platform/widgets/DateBox.h"

namespace vm::accounts {

Campaign::Campaign()
    : RecordWindow({.table = SalesCampaigns::Table,
                    .name = "Campaign",
                    .caption = "Sales Campaign Details",
                    .icon = "flag-green",
                    .size = Twips{7560, 3900},
                    .savedStatus = Msg::CampaignSaved,
                    .formCaptionsLast = true})
{
    // The start date brings a box of its own because its range is set here; the end date takes
    // what Field provides.
    auto* start = new DateBox;
    start->SetRange(FirstUsualDay, LastUsualDay);

    using enum SalesCampaigns::Position;
    // clang-format off
    Lay(Column{
        Form{Field(CampaignName), Field(Description)},
        Row{Group{"Plan", "Plan", Form{Field(StartDate, start), Field(EndDate), Field(BudgetedCost)}},
            Group{"Targets", "Targets", Form{Field(Incoming), Field(Outgoing), Field(Revenue)}}},
        Commands{SaveCommand(), CloseCommand()}});
    // clang-format on
}

}
