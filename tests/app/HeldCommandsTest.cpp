// While a box holds an entry that was refused, no command stores or runs anything: only closing goes on.
#include "platform/system/Clock.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QAbstractButton>

namespace vm::test {

// The constructor stores one record for each kind of window before LogIn, so the tests open real
// rows by their keys. Each test types an entry that the window refuses, then tries a command, and
// checks that the same refusal comes again and the text stays in its box.
class HeldCommands : public OfficeTest {
protected:
    HeldCommands()
    {
        SetNow(now);
        Add(Customers::Table, {{Customers::CustomerName, account}});
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                         {ScheduledActivities::SchedDateTime, planned},
                                         {ScheduledActivities::Description, "Demonstrate the copier"},
                                         {ScheduledActivities::UserId, "admin"}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 501}, {SalesOrders::CustomerName, account}});
        Add(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, 501},
                                       {SalesOrdersDetail::LineNo, 1},
                                       {SalesOrdersDetail::Description, "Toner"},
                                       {SalesOrdersDetail::Quantity, 1}});
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 7}, {CurrentRequests::CustomerName, account}});
        LogIn();
    }

    // Opens an activity that is not stored yet, with only the account filled in. The test below
    // demands zero rows in Activities after each case, so a seeded activity would break that
    // check.
    RecordWindow& NewActivity() const
    {
        RecordValues values;
        values[Activities::CustomerName] = account;
        return *OpenNewRecord(Activities::Table, values);
    }

    const Moment now{QDate(2026, 3, 10), QTime(9, 15)};
    // Together with the account this is the key of the planned activity, so the seeded row and the
    // lookup must use the same value.
    const Moment planned{QDate(2026, 3, 12), QTime(14, 0)};
    const QString account = "Harbour Lane Studios";
};

TEST_F(HeldCommands, NoCommandStoresOrRunsWhileARefusedEntryStands)
{
    struct Case {
        const char* what;
        // Each case carries a function instead of a window, because its window must not open until
        // the previous case has closed its own.
        std::function<Window&()> open;
        QString box;
        QString typed;
        MessageNumber refusal;
        QString command;
    };
    const auto schedule = [this]() -> Window& {
        return *OpenStoredRecord(ScheduledActivities::Table, {account, planned});
    };
    const auto order = []() -> Window& { return *OpenStoredRecord(SalesOrders::Table, {501}); };
    const auto request = []() -> Window& { return *OpenStoredRecord(CurrentRequests::Table, {7}); };
    const auto activity = [this]() -> Window& { return NewActivity(); };
    // 1e308 still fits a double, so it is refused for its size and not for its form. 31/02/2026
    // fails because that February has 28 days, and 25:00 because no hour follows 23.
    const std::vector<Case> cases{
        {"completing with a cost too large", schedule, "Cost", "1e308", Msg::NumberTooLarge, "Completedf"},
        {"a letter from the schedule", schedule, "FollowUpDate", "31/02/2026", Msg::EntryNotAMoment, "ListCommand_0"},
        {"a letter from an activity", activity, "SSDateCombo1", "31/02/2026", Msg::EntryNotAMoment, "ListCommand_0"},
        {"printing an order", order, "FreightTotal", "1e308", Msg::NumberTooLarge, "ListCommand_0"},
        {"sending an order", order, "FreightTotal", "1e308", Msg::NumberTooLarge, "ListCommand_3"},
        {"adding a line", order, "FreightTotal", "1e308", Msg::NumberTooLarge, "SubButton_0"},
        {"a request's job sheet", request, "ScheduleDate", "31/02/2026", Msg::EntryNotAMoment, "ListCommand_0"},
        {"a request's response time", request, "ScheduleTime", "25:00", Msg::EntryNotAMoment, "Respondf"},
    };
    const PdfPrinter printer;
    for (const Case& held : cases) {
        SCOPED_TRACE(held.what);
        Window& window = held.open();
        // Copied now because the last check asks for the window by name after it has closed, when
        // the reference may no longer be usable.
        const QString name = window.objectName();
        // Taken before typing, as the baseline for the comparison of the other boxes.
        const RecordValues shown = window.Collect();
        // Typing and command each bring up the refusal once. Each is expected just before the step
        // that raises it, since the box appears during that step.
        User.Expect(held.refusal);
        Type(window, held.box, held.typed);
        // Any dialog, window or box that the command opened would fail the test.
        User.Expect(held.refusal);
        Click(window, held.command);
        Settle();
        // Fatal on purpose: the checks that follow read the window, which they could not do if the
        // command had closed it.
        ASSERT_TRUE(IsOpen(name));
        EXPECT_TRUE(Find(window, held.box).hasFocus());
        EXPECT_EQ(TextOf(window, held.box), held.typed);
        const QWidget& refused = Find(window, held.box);
        for (int position = 1; position <= shown.Count(); ++position) {
            const QWidget* control = window.Control(position);
            // Skips the refused box and a control that contains it, as both show the typed text. A
            // position without a control is still compared.
            if (control != &refused && !(control && control->isAncestorOf(&refused))) {
                EXPECT_EQ(window.Text(position), shown[position]) << "position " << position;
            }
        }
        // The one planned activity is the seeded row. These counts run on over the cases, so a row
        // stored in one case also fails those after it.
        EXPECT_EQ(CountOf(Activities::Table), 0);
        EXPECT_EQ(CountOf(ScheduledActivities::Table), 1);
        EXPECT_EQ(printer.Jobs(), 0);
        EXPECT_FALSE(IsOpen("SendSelect"));
        // Closing abandons the entry, without a word.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->property(Binder::Leaves).toBool())
                button->click();
        }
        Settle();
        EXPECT_FALSE(IsOpen(name));
    }
}

// The same rule reached through the grid: activating a row is a command too, though no button is
// clicked.
TEST_F(HeldCommands, ADoubleClickThatEditsARowIsHeldAsItsCommandIs)
{
    Window& order = *OpenStoredRecord(SalesOrders::Table, {501});
    User.Expect(Msg::NumberTooLarge);
    Type(order, "FreightTotal", "1e308");
    auto& lines = Find<Grid>(order, "TDBGrid1");
    lines.SetCurrentRow(0);
    User.Expect(Msg::NumberTooLarge);
    // The signal is emitted directly in place of a mouse double click, so a current row has to be
    // set first.
    Q_EMIT lines.RowActivated();
    Settle();
    EXPECT_EQ(TextOf(order, "FreightTotal"), "1e308");
}

}
