/*
 * Drives the product window: tidying typed amounts, renaming a stored product, and enabling Save
 * according to the user's rights. The fixture stores a supplier to choose but does not log in,
 * because one test works as the default user and the other as a clerk with limited rights. The
 * tests type into the window, save, and compare both the boxes and the stored row.
 */
#include "accounts/MessageNumbers.h"
#include "support/OfficeTest.h"

namespace vm::test {

class ProductWindow : public OfficeTest {
protected:
    ProductWindow() { Add(Suppliers::Table, {{Suppliers::SupplierName, "Acme"}}); }

    const QString save = "ListCommand_1";
};

TEST_F(ProductWindow, AddsAProductWithTidiedAmountsAndRenamesIt)
{
    LogIn();
    Menu("mnuProducts");
    Click(List("Products"), "ListCommand_1");
    Window& product = Child("Product");
    Type(product, "ProductName", "HX-200");
    Choose(product, "ProductType", "Hardware");
    Type(product, "Description", "Label printer");
    Type(product, "RetailPrice", "99.5");
    // Text that is not a number turns into 0.00 without a message, whereas 99.5 is merely padded
    // to 99.50.
    Type(product, "SalePrice", "cheap");
    Type(product, "TaxRate", "12.5");
    Type(product, "SaleStart", "2026-03-01");
    Choose(product, "Supplier", "Acme");
    Click(product, "CustomerInventory");
    EXPECT_EQ(TextOf(product, "RetailPrice"), "99.50");
    EXPECT_EQ(TextOf(product, "SalePrice"), "0.00");
    EXPECT_EQ(TextOf(product, "TaxRate"), "12.50");
    Screenshot(product, "Product");
    Click(product, save);
    EXPECT_EQ(Status(), MessageText(Msg::ProductSaved));

    Record stored = Stored(Products::Table, {"HX-200"});
    EXPECT_EQ(stored[Products::TaxRate].Number(), 12.5);
    EXPECT_EQ(stored[Products::Supplier].Text(), "Acme");
    EXPECT_TRUE(stored[Products::CustomerInventory].Bool());
    EXPECT_EQ(stored[Products::SaleStart].When(), Moment(QDate(2026, 3, 1)));

    // A stored field without a box survives a rename, which changes no other table.
    DataDb().Update(Products::Table, {"HX-200"}, {{Products::WarrantyDays, 365}});
    // The feedback refers to the product by its old code, so it would show whether the rename had
    // spread to it.
    Add(CustomerFeedback::Table, {{CustomerFeedback::EntryNo, 1}, {CustomerFeedback::ProductName, "HX-200"}});
    // The product's code is its key, so this save has to move the existing row to HX-210. A count
    // of one shows that no copy was left under HX-200.
    Type(product, "ProductName", "HX-210");
    Click(product, save);
    EXPECT_EQ(CountOf(Products::Table), 1);
    EXPECT_EQ(Stored(Products::Table, {"HX-210"})[Products::WarrantyDays].Integer(), 365);
    EXPECT_EQ(Stored(CustomerFeedback::Table, {1})[CustomerFeedback::ProductName].Text(), "HX-200");
}

TEST_F(ProductWindow, SavesNewProductsOnlyWithTheAddRightAndChangesOnlyWithTheEditRight)
{
    Add(Products::Table, {{Products::ProductCode, "HX-200"}});
    AddUser("clerk");
    Grant("clerk", Products::Table, 1 + 2);
    LogIn("clerk");
    Window& stored = *OpenStoredRecord(Products::Table, {"HX-200"});
    // The same rights give a different Save button for each kind of record: disabled for this
    // stored product, enabled for the new one below.
    EXPECT_FALSE(Find(stored, save).isEnabled());

    Window& fresh = *OpenNewRecord(Products::Table);
    EXPECT_TRUE(Find(fresh, save).isEnabled());
    // The code is already taken, so the enabled button still leads to a refusal and the table
    // keeps its single row.
    Type(fresh, "ProductName", "HX-200");
    User.Expect(Msg::CannotAdd);
    Click(fresh, save);
    EXPECT_EQ(CountOf(Products::Table), 1);
}

}
