/*
 * Builds the quotation window on DocumentWindow, which gets the tables, print layout and total
 * positions from the constructor. Before a save, PrepareSave clears a number that counts as 0;
 * during it, SaveDependents runs the base's part and then logs an activity for a new quotation.
 */
#include "sales/Quote.h"

#include "foundation/data/ActivityLog.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"
#include "records/TableLookup.h"
#include "sales/MessageNumbers.h"

namespace vm::sales {

using enum Quotations::Position;

Quote::Quote()
    : DocumentWindow({.table = Quotations::Table,
                      .name = "Quote",
                      .caption = "Quotation",
                      .icon = "view-list-text",
                      .size = Twips{9300, 9000},
                      .savedStatus = Msg::QuotationSaved,
                      .numbered = true},
                     {.detailTable = QuotationsDetail::Table,
                      .layout = {"Quote.rpt", "Quotations Detail.QuoteNo"},
                      .itemTotal = ItemTotal,
                      .freight = FreightTotal,
                      .salesTax = SalesTax,
                      .total = TotalValue,
                      .totalsWhenEmpty = false})
{
    // The customer is read when the list is asked for, not here, so the contacts follow the
    // customer shown at that time.
    const Choices contacts = [this] { return ContactsOf(Text(CustomerName)); };
    // clang-format off
    Lay(Column{
        Row{Form{Field(QuoteNo, {.name = "DocumentId"}),
                 records::AccountField(*this, CustomerName, {}, {.name = "CustomerName", .locked = true}),
                 Choice(ContactName, contacts, {.name = "ContactName", .dependsOn = CustomerName})},
            Form{Field(DocumentDate, {.name = "DocumentDate"}),
                 Field(ExpiryDate, {.name = "ExpiryDate"}),
                 Choice(Campaign, SalesCampaigns::Table, {.name = "Campaign"}),
                 Choice(SalesRep, SystemUsers::Table, {.name = "SalesRep"})}},
        Grow(LineEditor(), 4),
        Grow(Form{Field(Comments)}, 1),
        Commands{PrintCommand(), Stretch(), SaveCommand(), CloseCommand()}});
    // clang-format on
}

bool Quote::PrepareSave()
{
    // A quotation numbered 0 takes the next number too.
    if (LeadingInteger(Text(QuoteNo)) == 0)
        SetText(QuoteNo, {});
    // This step does not hold up a save.
    return true;
}

void Quote::SaveDependents(Database& database)
{
    // The base's own dependents are written first. The activity follows for a new quotation alone,
    // so saving an existing one again adds no second entry.
    DocumentWindow::SaveDependents(database);
    if (IsNew())
        LogRecordActivity(database, Quotations::Table, Text(QuoteNo), Text(CustomerName), Text(ContactName));
}

}
