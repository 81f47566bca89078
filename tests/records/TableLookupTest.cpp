/*
 * Checks what PickValue returns when its lookup dialog is answered by typing, choosing, closing or
 * adding. The fixture stores four customers shared between two sales representatives, and each
 * test logs in as the user whose view it needs. The handler given to ExpectDialog plays the user
 * while PickValue waits, so it is set up before the call.
 */
#include "records/TableLookup.h"

#include "records/MessageNumbers.h"
#include "support/OfficeTest.h"

namespace vm::test {

using records::PickValue;
using testing::ElementsAre;

class Picking : public OfficeTest {
protected:
    Picking()
    {
        // The second letter decides the owner: Acme and Acorn go to pat, Adler and O'Brien to
        // admin.
        for (const char* name : {"Acme", "Acorn", "Adler", "O'Brien"})
            Add(Customers::Table,
                {{Customers::CustomerName, name}, {Customers::SalesRepresentative, name[1] == 'c' ? "pat" : "admin"}});
    }
};

TEST_F(Picking, FollowsTypingAndTakesOnlyStoredValues)
{
    LogIn();
    User.Expect(Msg::NotInLookupTable);
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        // The list starts at the typed text and runs on to its end, rather than keeping only names
        // that begin with it: "aco" drops Acme but keeps Adler.
        EXPECT_THAT(EntriesOf(dialog, "List1"), ElementsAre("Acorn", "Adler", "O'Brien"));
        Screenshot(dialog, "TableLookup");
        // Zed sorts after every name, yet the entries stay. Selecting it brings the expected
        // message and leaves the dialog open for another try.
        Type(dialog, "fieldvalue", "Zed");
        EXPECT_EQ(EntriesOf(dialog, "List1").size(), 3);
        Click(dialog, "selectf");
        Type(dialog, "fieldvalue", "o'");
        Click(dialog, "selectf");
    });
    EXPECT_EQ(PickValue({.table = Customers::Table, .startText = "aco"}), "O'Brien");

    User.ExpectDialog("TableLookup", [](QWidget& dialog) { Click(dialog, "selectf"); });
    // No sales orders are stored here, so "12x" can come back only as free text.
    EXPECT_EQ(PickValue({.table = SalesOrders::Table, .startText = "12x", .acceptsFreeText = true}), "12x");
}

TEST_F(Picking, OffersOnlyTheRowsOfASelectAndOfTheUser)
{
    AddUser("pat", {{SystemUsers::Workflow, true}});
    LogIn("pat");
    User.Expect(Msg::NotInLookupTable);
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        EXPECT_THAT(EntriesOf(dialog, "List1"), ElementsAre("Acme", "Acorn"));
        // Adler exists but is admin's, so for pat it counts as not in the table. Closing then
        // gives no value.
        Type(dialog, "fieldvalue", "Adler");
        Click(dialog, "selectf");
        Click(dialog, "closef");
    });
    EXPECT_EQ(PickValue({.table = Customers::Table}), std::nullopt);

    LogIn();
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "Aco");
        // Acorn is left out by the select, so typing "Aco" moves on to the next name, Adler.
        EXPECT_THAT(EntriesOf(dialog, "List1"), ElementsAre("Adler", "O'Brien"));
        Choose(dialog, "List1", "Adler");
        EXPECT_EQ(TextOf(dialog, "fieldvalue"), "Adler");
        Click(dialog, "selectf");
    });
    EXPECT_EQ(PickValue({.table = Customers::Table,
                         .select = "SELECT * FROM Customers WHERE [Customer Name] <> ?",
                         .parameters = {"Acorn"}}),
              "Adler");
}

TEST_F(Picking, AddStartsANewRecordInsteadOfAnswering)
{
    LogIn();
    User.ExpectDialog("TableLookup", [](QWidget& dialog) { Click(dialog, "AddButton"); });
    EXPECT_EQ(PickValue({.table = Suppliers::Table, .startText = "New"}), std::nullopt);
    // The start text "New" is not carried into the new record.
    EXPECT_EQ(TextOf(Child("Supplier"), "SupplierName"), "");
}

}
