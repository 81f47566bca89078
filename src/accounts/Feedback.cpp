/*
 * Builds the window for one numbered feedback entry and its review, on top of RecordWindow. The
 * contact list depends on the chosen account, and PrepareSave tidies the entry number before the
 * record is stored.
 */
#include "accounts/Feedback.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"
#include "records/TableLookup.h"

namespace vm::accounts {

Feedback::Feedback()
    : RecordWindow({.table = CustomerFeedback::Table,
                    .name = "Feedback",
                    .caption = "Feedback Profile",
                    .icon = "dialog-messages",
                    .size = Twips{8400, 6945},
                    .savedStatus = Msg::FeedbackSaved,
                    .keyChange = KeyChange::OffersNewRecord,
                    .numbered = true,
                    .formCaptionsLast = true})
{
    using enum CustomerFeedback::Position;
    // Reads the account at each call, so the contacts offered belong to the account now in the
    // field.
    const auto contacts = [this] { return ContactsOf(Text(CustomerName)); };
    // clang-format off
    Lay(Column{
        Row{Form{Field(EntryNo), records::AccountField(*this, CustomerName, {}, {.name = "Customer"}),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName})},
            Form{Field(Raised, OfferDateBox()), Choice(ProductName, Products::Table),
                 Choice(CurrentStatus, StatusCodes::Table)}},
        Form{Field(Summary), Field(Description)},
        Group{"Review Notes", "Review",
              Form{Field(Reviewed, OfferDateBox()), Field(ReviewedBy, {.name = "Text1"}), Field(Recommendation)}},
        Commands{SaveCommand("ListCommand_0"), CloseCommand("ListCommand_1")}});
    // clang-format on
}

// Changes the number's text only and does not refuse a save: "0" becomes empty, while "17" stays
// as it is.
bool Feedback::PrepareSave()
{
    // An entry numbered 0 has no number yet.
    if (LeadingInteger(Text(CustomerFeedback::EntryNo)) == 0)
        SetText(CustomerFeedback::EntryNo, "");
    return true;
}

}
