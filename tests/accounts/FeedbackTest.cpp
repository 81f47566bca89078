/*
 * Drives the customer feedback window through saves of new entries: the number given on the first
 * save, its reuse on the next, and the option to close afterwards. The fixture stores the account
 * and product that the first test picks, then logs in. Results are read back from the table by
 * entry number.
 */
#include "accounts/MessageNumbers.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

namespace vm::test {

class FeedbackWindow : public OfficeTest {
protected:
    FeedbackWindow()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        Add(Products::Table, {{Products::ProductCode, "HX-200"}});
        LogIn();
    }

    const QString save = "ListCommand_0";
};

TEST_F(FeedbackWindow, NumbersANewEntryOnceAndKeepsItsNumber)
{
    Menu("mnuFeedback");
    Click(List("Customer Feedback"), "ListCommand_1");
    Window& feedback = Child("Feedback");
    PickAccount(feedback, "Harbour Lane Studios");
    Choose(feedback, "ProductName", "HX-200");
    Choose(feedback, "CurrentStatus", "In Progress");
    Type(feedback, "Summary", "Labels smudge");
    Screenshot(feedback, "Feedback");
    Click(feedback, save);
    EXPECT_EQ(Status(), MessageText(Msg::FeedbackSaved));
    EXPECT_EQ(TextOf(feedback, "EntryNo"), "1");
    Type(feedback, "Text1", "awright");
    // This save has to update entry 1 instead of taking number 2, which the count of one row
    // shows.
    Click(feedback, save);
    EXPECT_EQ(CountOf(CustomerFeedback::Table), 1);
    EXPECT_EQ(Stored(CustomerFeedback::Table, {1})[CustomerFeedback::ReviewedBy].Text(), "awright");

    OpenNewRecord(CustomerFeedback::Table, {});
    // A typed 0 counts as no number yet: the save replaces it with 2, the one after the stored 1.
    Type(feedback, "EntryNo", "0");
    Type(feedback, "Summary", "Faster delivery, please");
    Click(feedback, save);
    EXPECT_EQ(TextOf(feedback, "EntryNo"), "2");
    EXPECT_EQ(Stored(CustomerFeedback::Table, {2})[CustomerFeedback::Summary].Text(), "Faster delivery, please");
}

TEST_F(FeedbackWindow, ClosesAfterASaveWhenTheOptionsSaySo)
{
    // The option is kept under the feedback table's name and is set before the window opens.
    SaveSetting(CustomerFeedback::Table, "Exit On Save", "1");
    Window& feedback = *OpenNewRecord(CustomerFeedback::Table);
    Type(feedback, "Summary", "Thanks for the quick visit");
    Click(feedback, save);
    Settle();
    EXPECT_FALSE(IsOpen("Feedback"));
    EXPECT_EQ(CountOf(CustomerFeedback::Table), 1);
}

}
