/*
 * Builds the window for one supplier and leaves loading, saving and closing to RecordWindow.
 */
#include "accounts/Supplier.h"

#include "accounts/MessageNumbers.h"

namespace vm::accounts {

// No field here gets an edit handler or a check of its own, so texts stay as typed as far as this
// class goes.
Supplier::Supplier()
    : RecordWindow({.table = Suppliers::Table,
                    .name = "Supplier",
                    .caption = "Supplier Details",
                    .icon = "package",
                    .size = Twips{7125, 7125},
                    .savedStatus = Msg::SupplierSaved,
                    .formCaptionsLast = true})
{
    using enum Suppliers::Position;
    // clang-format off
    Lay(Column{
        Row{Form{Field(SupplierName)}, Form{Field(AccountNo)}},
        Row{Form{Field(Street), Field(CityName), Field(StateCode), Field(PostalCode), Field(Url)},
            Form{Field(ContactName), Field(TelephoneNo), Field(FaxNo), Field(EmailAddress)}},
        Form{Field(Comments)},
        Commands{SaveCommand(), CloseCommand()}});
    // clang-format on
}

}
