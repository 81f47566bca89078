/*
 * Builds the window for one product of the catalogue. Loading and saving are left to RecordWindow;
 * the code here places the fields and adds number formatting to four of them.
 */
#include "accounts/Product.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "platform/widgets/DateBox.h"

namespace vm::accounts {

// The tax rate is formatted like the prices: 12.5 becomes "12.50" once the user leaves the field,
// and text that is no number becomes "0.00". The discount rules stay as typed.
Product::Product()
    : RecordWindow({.table = Products::Table,
                    .name = "Product",
                    .caption = "Product Details",
                    .icon = "package",
                    .size = Twips{6735, 5775},
                    .savedStatus = Msg::ProductSaved,
                    .formCaptionsLast = true})
{
    using enum Products::Position;
    // clang-format off
    Lay(Column{
        Form{Field(ProductCode, {.name = "ProductName"}), Choice(ProductType, ProductTypes::Table),
             Field(Description)},
        Row{Group{"Prices", "Prices", Form{Field(RetailPrice), Field(SalePrice), Field(SaleStart, OfferDateBox()),
                                           Field(SaleEnd, OfferDateBox()), Field(DiscountRules)}},
            Group{"Purchasing", "Purchasing", Form{Field(TaxRate), Choice(Supplier, Suppliers::Table),
                                                   Field(SupplierRef), Field(CostPrice)}}},
        Field(CustomerInventory),
        Commands{SaveCommand(), CloseCommand()}});
    // clang-format on
    for (const int position : {RetailPrice, SalePrice, CostPrice, TaxRate})
        ShowAsNumber(*this, position);
}

}
