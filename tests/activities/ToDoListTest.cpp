/*
 * Checks the three lists of the to-do window, which are the scheduled activities, the open
 * requests and the work on requests, and the printout of the first. A test stores its rows, logs
 * in and only then opens the window from the menu, so the lists are read as they are filled on
 * opening. Rows that must stay out are stored beside those that must show, which makes the exact
 * column checks prove both.
 */
#include "activities/ActivityFixture.h"
#include "platform/system/Settings.h"
#include "support/Printouts.h"

#include <QTabBar>
#include <QTabWidget>

namespace vm::test {

using testing::ElementsAre;

class ToDo : public ActivityTest {
protected:
    Window& OpenToDo()
    {
        Menu("mnuToDo");
        return Child("ToDoList");
    }

    // Days count from today and may be negative: At(16, 0, -1) is yesterday at 16:00. Seconds
    // can't be given, so a test that needs them builds its Moment itself.
    Moment At(int hour, int minute, int days = 0) const { return {today.addDays(days), QTime(hour, minute)}; }
};

TEST_F(ToDo, ListsWhatIsDueByTheLastMinuteOfToday)
{
    AddUser("pat");
    Schedule(account, At(16, 0, -1), "Yesterday's");
    // The limit is 23:59:00 and includes it: this row is listed, while the next one, at 23:59:30,
    // is not. Yesterday's row shows that overdue work stays on the list.
    Schedule(account, At(23, 59), "At the last minute");
    Schedule(account, Moment(today, QTime(23, 59, 30)), "Half a minute later");
    Schedule(account, At(9, 0, 1), "Tomorrow's");
    // Due today as well, so only its user keeps it off the list.
    Schedule(account, At(9, 0), "Pat's", {{ScheduledActivities::UserId, "pat"}});
    LogIn();
    Window& toDo = OpenToDo();
    EXPECT_THAT(ColumnOf(toDo, ScheduledActivities::Description), ElementsAre("Yesterday's", "At the last minute"));

    // Nothing is selected when the list opens, so the command has no row to act on and must say
    // so.
    User.Expect(Msg::NoRowSelected);
    Click(toDo, "ListCommand_0");
    SelectRow(toDo, ScheduledActivities::Description, "Yesterday's");
    Click(toDo, "ListCommand_0");
    EXPECT_EQ(TextOf(Child("Schedule"), "Description"), "Yesterday's");
}

TEST_F(ToDo, ListsTheUsersOpenRequestsAndTheirDueWork)
{
    using enum RequestActivities::Position;
    // Two requests that differ in number and personnel only. The user logged in is admin, so just
    // number 7 may appear.
    for (const auto& [number, personnel] : {std::pair{7, "admin"}, {8, "pat"}})
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, number},
                                     {CurrentRequests::CustomerName, account},
                                     {CurrentRequests::Personnel, personnel}});
    // Stores one step of request 7 for admin, so that the steps differ only in their dates. An
    // empty Value leaves a date unset.
    const auto work = [](int step, const char* description, Value planned, Value completed) {
        Add(RequestActivities::Table, {{RequestNo, 7},
                                       {ActivityNo, step},
                                       {Personnel, "admin"},
                                       {Description, description},
                                       {Scheduled, planned},
                                       {Completed, completed}});
    };
    // Of these four only the first is due: the second has no planned date, the third is completed
    // and the fourth is planned a week ahead.
    work(1, "Due today", today, {});
    work(2, "Not planned", {}, {});
    work(3, "Done", today, today);
    work(4, "Next week", today.addDays(7), {});
    // Written past the program's own data layer, with an empty string where Add would be given no
    // value for Completed. Such a step must count as open too.
    WriteAsAnotherProgram("INSERT INTO [Request Activities] (RequestNo, ActivityNo, Personnel, Description, Scheduled, "
                          "Completed) VALUES (7, 5, 'admin', 'Left open elsewhere', '" +
                          today.toString(Qt::ISODate) + " 00:00:00', '')");
    LogIn();
    Window& toDo = OpenToDo();
    auto& tabs = Find<QTabBar>(toDo, "TabStrip1");
    tabs.setCurrentIndex(1);
    EXPECT_THAT(ColumnOf(toDo, CurrentRequests::RequestNo), ElementsAre("7"));
    EXPECT_FALSE(GetSetting(ScheduledActivities::Table, "Order").isEmpty()) << "the former list keeps its layout";
    tabs.setCurrentIndex(2);
    // Description is the field of the request's work here, through the using enum at the top of
    // the test.
    EXPECT_THAT(ColumnOf(toDo, Description), ElementsAre("Due today", "Left open elsewhere"));
    Screenshot(toDo, "ToDoRequestWork");

    // A piece of work opens its request on the request's work.
    SelectRow(toDo, Description, "Due today");
    Click(toDo, "ListCommand_0");
    Window& request = Child("Request");
    EXPECT_EQ(TextOf(request, "RequestNo"), "7");
    const auto& requestTabs = *request.findChild<QTabWidget*>();
    EXPECT_EQ(requestTabs.tabText(requestTabs.currentIndex()), "Activity Log");
}

TEST_F(ToDo, PrintsTheListAsItIsShown)
{
    // Long enough to wrap in print, so its two parts are looked for separately below.
    Schedule(account, At(11, 0), "Prepare the renewal figures");
    Schedule(account, At(15, 30), "Call about the invoice");
    LogIn();
    Window& toDo = OpenToDo();
    const PdfPrinter pdf;
    // The answer to the dialog is queued before the command that opens it. The count of 2 matches
    // the two rows stored above.
    User.ExpectDialog("PrintList", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "RecordCount"), "2");
        Click(dialog, "Printf");
    });
    Click(toDo, "ListCommand_1");
    ScreenshotPdf(pdf.File(), "ToDoPrintout");
    const QString text = pdf.Text();
    EXPECT_TRUE(text.startsWith("TO DO LIST")) << qPrintable(text);
    // Every column prints, the description wrapped where the room that the others leave is too little for it.
    for (const char* words : {"Prepare the renewal", "figures", "Call about the invoice", "Campaign"})
        EXPECT_TRUE(text.contains(words)) << words << ": " << qPrintable(text);
}

// A long account name wraps, so that the columns after it still print, as they do for a short one.
TEST_F(ToDo, ALongAccountNameWrapsAndLeavesRoomForTheColumnsAfterIt)
{
    const QString name = "The Harbour Lane Studios of Architecture, Interior and Landscape Design";
    // Guards the test itself: a shortened name might fit on one line, and the wrapping would go
    // untested.
    ASSERT_EQ(name.size(), 71);
    Add(Customers::Table, {{Customers::CustomerName, name}});
    Schedule(name, At(11, 0), "Prepare the renewal figures");
    LogIn();
    Window& toDo = OpenToDo();
    const PdfPrinter pdf;
    User.ExpectDialog("PrintList", [](QWidget& dialog) { Click(dialog, "Printf"); });
    Click(toDo, "ListCommand_1");
    ScreenshotPdf(pdf.File(), "ToDoLongNamePrintout");
    const QString text = pdf.Text();
    // The column heading and a word of the row's description show that the column after the long
    // name still prints.
    EXPECT_TRUE(text.contains("Description") && text.contains("renewal")) << qPrintable(text);
    // Words from the middle and the end of the name, sought one by one since a line may break
    // between them.
    for (const char* word : {"Architecture,", "Landscape", "Design"})
        EXPECT_TRUE(text.contains(word)) << word << ": " << qPrintable(text);
}

}
