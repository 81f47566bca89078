/*
 * Drives the sales windows as a user would, from quotations through orders and their payment to
 * billing and purchase orders, and compares what the windows show with what the database then
 * holds. The fixture stores a customer and two products and sets the clock; its helpers open a new
 * document, pick its customer and add lines. Dialogs and messages are answered through User, where
 * the answer is registered before the click or entry that brings them up. The login comes before
 * the first window is opened, while records may be stored earlier or later.
 */
#include "foundation/data/Databases.h"
#include "platform/system/CardCipher.h"
#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"
#include "records/MessageNumbers.h"
#include "sales/MessageNumbers.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>

#include <QTabWidget>
#include <QTest>

namespace vm::test {
namespace {

using testing::ElementsAre;

// Holds the records that the tests start from and the steps they share. The helpers work through
// the windows and not on the tables, so a document made with them has gone through the same
// lookups and calculations as one that a user writes.
class SalesRoad : public OfficeTest {
protected:
    SalesRoad()
    {
        Add(Customers::Table,
            {{Customers::CustomerName, "Acme"}, {Customers::AccountNo, "A-100"}, {Customers::PaymentDays, 30}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Jo Bloggs"}});
        // The two products differ on purpose: PUMP goes into the customer's inventory with a
        // warranty, HOSE does not. Both are taxed at 20 percent, and the totals expected of lines
        // with them rest on the prices 120 and 15.50.
        Add(Products::Table, {{Products::ProductCode, "PUMP"},
                              {Products::Description, "Garden pump"},
                              {Products::RetailPrice, *Money::FromNumber(120)},
                              {Products::TaxRate, 20},
                              {Products::CustomerInventory, true},
                              {Products::WarrantyDays, 365}});
        Add(Products::Table, {{Products::ProductCode, "HOSE"},
                              {Products::Description, "Hose, 20 m"},
                              {Products::RetailPrice, *Money::FromNumber(15.5)},
                              {Products::TaxRate, 20}});
        // Sale periods and warranties are judged by this day: 365 days after 2 March 2026 is 2
        // March 2027, which the order with a part payment expects as the expiry of its pumps.
        SetNow(Moment(QDate(2026, 3, 2), QTime(10, 0)));
    }

    /// The window of a new document, as its list's Add opens it from the menu item.
    Window& NewDocument(const QString& menuItem, const QString& list, const QString& window)
    {
        Menu(menuItem);
        Click(List(list), "ListCommand_1");
        return Child(window);
    }

    // Fills in the customer through the lookup dialog. The script for the dialog is registered
    // first, because the click on Searchf opens the dialog and the script must be there to answer
    // it. The name is captured by value, so the script holds its own copy.
    void PickCustomer(Window& window, const QString& name)
    {
        User.ExpectDialog("TableLookup", [name](QWidget& dialog) {
            Type(dialog, "fieldvalue", name);
            Click(dialog, "selectf");
        });
        Click(window, "Searchf");
    }

    /// Adds a line through the line dialog: a product from its list, and a quantity.
    void AddLine(Window& window, const QString& product, const QString& quantity)
    {
        // Only the product and the quantity are entered, so the price and the tax rate are those
        // that the chosen product brings into the dialog.
        User.ExpectDialog("LineItem", [product, quantity](QWidget& dialog) {
            Choose(dialog, "ProductCode", product);
            Type(dialog, "Quantity", quantity);
            Screenshot(dialog, "LineItem");
            Click(dialog, "SaveDetails");
        });
        Click(window, "SubButton_0");
    }
};

/// The middle of row `row` of the window's line grid, where the pointer is over its description.
QPoint MiddleOfRow(Window& window, int row)
{
    // The model's column 3 is counted from 0 and holds the description; the 3 that the tests give
    // to ColumnOf yields the product codes instead.
    const auto& grid = Find<QTableView>(window, "TDBGrid1");
    return grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(row, 3)).center());
}

/// Presses the mouse on line `from` of the window's grid, drags it and lets it go at `to`, a point of the screen, as
/// the user does: the grid that was pressed has the mouse until it is let go. With `withEsc`, Esc is pressed first.
void DragLine(Window& window, int from, QPoint to, bool withEsc = false)
{
    auto& grid = Find<QTableView>(window, "TDBGrid1");
    QWidget& pressed = *grid.viewport();
    // Takes a point of the screen and turns it into the pressed viewport's own coordinates, which
    // lie outside the viewport when the pointer is over another window. The first button is the
    // one that caused the event, the second argument those held during it: a move has no button of
    // its own, but the left one is still down.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pressed.mapFromGlobal(at), at, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&pressed, &event);
    };
    const QPoint start = MiddleOfRow(window, from);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // On its way it passes over the rows between.
    const int steps = 20;
    // Step 20 of 20 puts the pointer exactly on the target, so the release comes where the last
    // move ended.
    for (int step = 1; step <= steps; ++step)
        send(QEvent::MouseMove, start + (to - start) * step / steps, Qt::NoButton, Qt::LeftButton);
    // Esc comes after the moves and while the button is still down, so it meets a drag in
    // progress; the release is sent all the same.
    if (withEsc)
        QTest::keyClick(&grid, Qt::Key_Escape);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The same drag with its target given as a row. The point is worked out before the drag starts,
// from the grid as it stands then.
void DragLine(Window& window, int from, int to)
{
    DragLine(window, from, MiddleOfRow(window, to));
}

/// Drops a document line that another grid is dragging onto row `to` of the window's grid, as the desktop hands over
/// a drag that began elsewhere.
void DropLineFromElsewhere(Window& window, int from, int to)
{
    auto& grid = Find<QTableView>(window, "TDBGrid1");
    QMimeData data;
    // The data is only the row's number as decimal text, counted from 0. It does not say which
    // document the row belongs to, so the receiving grid cannot learn that from the number.
    data.setData("application/x-velmora-document-line", QByteArray::number(from));
    // Unlike in MiddleOfRow, the point stays in the viewport's coordinates, since drag events
    // carry positions relative to the widget that receives them.
    const QPoint at = grid.visualRect(grid.model()->index(to, 3)).center();
    // Enter, move and drop are sent in the order in which Qt delivers them. The enter has to come
    // first, because a widget takes part in a drag only from its enter event on.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &drop);
}

TEST_F(SalesRoad, AQuotationIsWrittenDraggedSavedAndTurnedIntoAnOrder)
{
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    PickCustomer(quote, "Acme");
    AddLine(quote, "HOSE", "2");
    AddLine(quote, "PUMP", "1");
    Type(quote, "FreightTotal", "12.5");
    // HOSE at 2 * 15.50 and PUMP at 120 make 151.00, the tax of 20 percent adds 30.20, and the
    // freight of 12.50 goes in untaxed: 193.70.
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "193.70");
    DragLine(quote, 1, 0);
    EXPECT_THAT(ColumnOf(quote, 3), ElementsAre("PUMP", "HOSE"));
    Screenshot(quote, "Quote");
    Click(quote, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::QuotationSaved));
    const qint64 quoteNo = TextOf(quote, "DocumentId").toLongLong();
    // The number is the key of the reads below, so without one the test cannot go on.
    ASSERT_GT(quoteNo, 0);
    EXPECT_EQ(Stored(QuotationsDetail::Table, {quoteNo, 1})[QuotationsDetail::ProductCode].Text(), "PUMP");
    EXPECT_EQ(Stored(Quotations::Table, {quoteNo})[Quotations::TotalValue].Amount(), *Money::FromNumber(193.7));

    // With the setting on, the print button opens the preview, which is rejected here. The setting
    // is turned off again so that the next click goes to the printer without a dialog.
    SaveSetting("Options", "Print Preview", "1");
    User.ExpectDialog("PrintPreview", [](QWidget& preview) {
        Screenshot(preview, "QuotePreview");
        qobject_cast<QDialog*>(&preview)->reject();
    });
    Click(quote, "ListCommand_0");
    SaveSetting("Options", "Print Preview", "0");
    PdfPrinter printer;
    Click(quote, "ListCommand_0");
    ScreenshotPdf(printer.File(), "QuotePrintout");
    EXPECT_THAT(printer.Text().toStdString(), testing::HasSubstr("Quotation"));

    // The order takes the quotation's lines and totals, and another customer's quotations are not offered.
    Add(Customers::Table, {{Customers::CustomerName, "Brill"}});
    Window& order = NewDocument("mnuOrders", "Sales Orders", "Order");
    PickCustomer(order, "Brill");
    EXPECT_TRUE(EntriesOf(order, "Quotations").isEmpty());
    PickCustomer(order, "Acme");
    // Choosing a quotation raises the question whether to copy it, so the answer has to be
    // registered before the choice is made.
    User.Expect(Msg::CopyQuotation, Answer::Yes);
    Choose(order, "Quotations", QString::number(quoteNo));
    EXPECT_THAT(ColumnOf(order, 3), ElementsAre("PUMP", "HOSE"));
    // The freight is copied along with the lines; without it the total would be 181.20.
    EXPECT_EQ(TextOf(order, "TotalOrder"), "193.70");
    Click(order, "ListCommand_1");
    const qint64 orderNo = TextOf(order, "DocumentId").toLongLong();
    EXPECT_EQ(Stored(SalesOrdersDetail::Table, {orderNo, 2})[SalesOrdersDetail::ProductCode].Text(), "HOSE");
    Child("Order", SalesOrders::Table);
    Settle();
    // Once the order is stored, it no longer offers a quotation to copy from.
    EXPECT_FALSE(Find<QWidget>(order, "Quotations").isVisible());
}

TEST_F(SalesRoad, ALineMovesOnlyWithinItsOwnDocument)
{
    Add(Quotations::Table, {{Quotations::QuoteNo, 7}, {Quotations::CustomerName, "Acme"}});
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 8}, {SalesOrders::CustomerName, "Acme"}});
    Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 9}});
    // The codes tell where a line began: those of the quotation start with Q, those of both kinds
    // of order with O, so that orderAsStored below fits the sales order and the purchase order
    // alike.
    const QStringList codes = {"A", "B", "C", "D"};
    for (int line = 1; line <= 4; ++line) {
        // The three tables of lines share their positions.
        for (const auto& [table, number] :
             {std::pair(QuotationsDetail::Table, 7), {SalesOrdersDetail::Table, 8}, {PurchaseOrdersDetail::Table, 9}})
            Add(table,
                {{QuotationsDetail::QuoteNo, number},
                 {QuotationsDetail::LineNo, line},
                 {QuotationsDetail::ProductCode, (table == QuotationsDetail::Table ? "Q" : "O") + codes[line - 1]},
                 {QuotationsDetail::Quantity, 1}});
    }
    LogIn();
    Window& quote = *OpenStoredRecord(Quotations::Table, {7});
    Window& order = *OpenStoredRecord(SalesOrders::Table, {8});
    Settle();
    const QStringList orderAsStored = {"OA", "OB", "OC", "OD"};

    // The quotation's line 3 dragged onto the order's line 1, however the order hears of it, leaves both as they were.
    DropLineFromElsewhere(order, 2, 0);
    // The press is on the quotation's grid and the release over the first row of the order on the
    // screen. The quotation's grid receives all these events and must not take the foreign point
    // for one of its own rows.
    DragLine(quote, 2, MiddleOfRow(order, 0));
    EXPECT_EQ(ColumnOf(order, 3), orderAsStored);
    EXPECT_EQ(ColumnOf(quote, 3), QStringList({"QA", "QB", "QC", "QD"}));
    // A purchase order's lines are not reordered, neither by a drag of their own nor by one from elsewhere.
    Window& purchase = *OpenStoredRecord(PurchaseOrders::Table, {9});
    Settle();
    DragLine(purchase, 3, 0);
    DropLineFromElsewhere(purchase, 3, 0);
    EXPECT_EQ(ColumnOf(purchase, 3), orderAsStored);

    // Within one document the line goes where it is dropped, also below the last row after passing it, unless Esc
    // lets go of it first, which leaves the window open.
    Child("Order", SalesOrders::Table);
    DragLine(order, 0, MiddleOfRow(order, 2), true);
    EXPECT_EQ(ColumnOf(order, 3), orderAsStored);
    EXPECT_TRUE(IsOpen("Order"));
    // Rows count from 0, and the moved line ends at the row it is dropped on: OA goes from 0 to 2,
    // OB and OC move up, and OD stays last.
    DragLine(order, 0, 2);
    EXPECT_EQ(ColumnOf(order, 3), QStringList({"OB", "OC", "OA", "OD"}));
    DragLine(order, 3, 1);
    EXPECT_EQ(ColumnOf(order, 3), QStringList({"OB", "OD", "OC", "OA"}));
    auto& grid = Find<QTableView>(order, "TDBGrid1");
    // A point two pixels above the lower edge is meant to hit no row, which relies on the viewport
    // being taller than its four rows. OB, the first line, then becomes the last.
    DragLine(order, 0, grid.viewport()->mapToGlobal(QPoint(40, grid.viewport()->height() - 2)));
    EXPECT_EQ(ColumnOf(order, 3), QStringList({"OD", "OC", "OA", "OB"}));

    Click(order, "ListCommand_1");
    // Reading the lines by their numbers 1 to 4 shows that the new order went into the stored line
    // numbers and not just into the grid.
    QStringList stored;
    for (int line = 1; line <= 4; ++line)
        stored += Stored(SalesOrdersDetail::Table, {8, line})[SalesOrdersDetail::ProductCode].Text();
    EXPECT_EQ(stored, QStringList({"OD", "OC", "OA", "OB"}));
    // The quotation's stored lines are read too, since a line taken from it by the earlier drag
    // might show only here.
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(Stored(QuotationsDetail::Table, {7, line})[QuotationsDetail::ProductCode].Text(),
                  "Q" + codes[line - 1]);
}

TEST_F(SalesRoad, ANewQuotationIsStoredOnceUnderOneNumberHoweverOftenSaveIsPressed)
{
    // Counts the log entries for quotations, so that a quotation logged twice is noticed even if
    // its record is stored once.
    const auto logged = [] {
        return DataDb()
            .SelectValue("SELECT COUNT(*) FROM Activities WHERE [Activity Type] = 'Quotation'", {}, Reach::AllRows)
            .Integer();
    };
    // Makes the database itself refuse a quotation without comments, which gives a save that fails
    // only after the number was taken. The last statement of the test lifts the rule again.
    DataDb().SetRequired(Quotations::Table, "Comments", true);
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    PickCustomer(quote, "Acme");
    AddLine(quote, "HOSE", "2");

    // The database refuses the first save after the number was taken; the next save uses that number.
    User.Expect(Msg::CannotAdd);
    Click(quote, "ListCommand_1");
    // The window shows no number while the quotation is not stored, although one is already set
    // aside for it.
    EXPECT_EQ(TextOf(quote, "DocumentId"), "");
    EXPECT_EQ(CountOf(Quotations::Table), 0);
    Type(quote, "Comments", "Delivered by Friday");
    Click(quote, "ListCommand_1");
    EXPECT_EQ(TextOf(quote, "DocumentId"), "1");
    // The counter stands at 1 after two attempts; a number drawn for each attempt would have left
    // it at 2 and the quotation with number 2.
    EXPECT_EQ(Stored(Counters::Table, {Quotations::Table})[Counters::LastNumber].Integer(), 1);

    // Pressed again while it saves, and again after it: the quotation just added is kept, not added again.
    ASSERT_EQ(OpenNewRecord(Quotations::Table), &quote);
    PickCustomer(quote, "Acme");
    AddLine(quote, "PUMP", "1");
    Type(quote, "Comments", "Second");
    // This click and the next one are lined up to arrive during the save that the plain Click
    // below starts, which is why they stand before it.
    ClickMeanwhile(quote, "ListCommand_1");
    // Nor does a close pressed meanwhile take the window from under the save.
    ClickMeanwhile(quote, "ListCommand_2");
    Click(quote, "ListCommand_1");
    Settle();
    EXPECT_TRUE(IsOpen("Quote"));
    Click(quote, "ListCommand_1");
    // Two quotations with one line each are expected. A save carried out twice would show in at
    // least one of these places: the number, the two tables, the counter or the log.
    EXPECT_EQ(TextOf(quote, "DocumentId"), "2");
    EXPECT_EQ(CountOf(Quotations::Table), 2);
    EXPECT_EQ(CountOf(QuotationsDetail::Table), 2);
    EXPECT_EQ(Stored(Counters::Table, {Quotations::Table})[Counters::LastNumber].Integer(), 2);
    EXPECT_EQ(logged(), 2);
    DataDb().SetRequired(Quotations::Table, "Comments", false);
}

TEST_F(SalesRoad, AnOrderWithACardAndAPartPayment)
{
    LogIn();
    Window& order = NewDocument("mnuOrders", "Sales Orders", "Order");
    PickCustomer(order, "Acme");
    EXPECT_EQ(TextOf(order, "AccountNo"), "A-100");
    AddLine(order, "PUMP", "2");
    AddLine(order, "HOSE", "1");
    // Two pumps at 120 and a hose at 15.50 make 255.50; their tax is 48.00 + 3.10 = 51.10.
    EXPECT_EQ(TextOf(order, "ItemTotal"), "255.50");
    EXPECT_EQ(TextOf(order, "SalesTax"), "51.10");
    // An entry that is no number becomes 0.00, and no message is expected for it, so the total is
    // just 255.50 + 51.10.
    Type(order, "FreightTotal", "abc");
    EXPECT_EQ(TextOf(order, "FreightTotal"), "0.00");
    EXPECT_EQ(TextOf(order, "TotalOrder"), "306.60");
    Screenshot(order, "Order");

    Find<QTabWidget>(order, "TabStrip1").setCurrentIndex(1);
    Click(order, "PayOption_2");
    Type(order, "CardNo", "4111 1111 1111 1234");
    Type(order, "AmountPaid", "50");
    EXPECT_EQ(TextOf(order, "AmountPaid"), "50.00");
    Screenshot(order, "OrderPayment");
    Click(order, "ListCommand_1");
    const QString number = TextOf(order, "DocumentId");
    ASSERT_FALSE(number.isEmpty());
    const qint64 orderNo = number.toLongLong();

    // The card number is sealed at rest, and shows only its last four digits, also in the box.
    EXPECT_EQ(TextOf(order, "CardNo"), "************1234");
    // ReadSecret gives the text as it lies in the table, whereas the same field read through
    // Stored, as below, comes back masked.
    const QString stored = *DataDb().ReadSecret(SalesOrders::Table, {orderNo}, SalesOrders::CardNo);
    // The sealed text carries the last four digits in the open behind its prefix; the rest of the
    // number must not be found in it.
    EXPECT_TRUE(stored.startsWith("cardvault1:1234:")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("4111"));
    EXPECT_EQ(Stored(SalesOrders::Table, {orderNo})[SalesOrders::CardNo].Text(), "************1234");
    // The payment type is stored as the text that belongs to the chosen option, not as the
    // option's position.
    EXPECT_EQ(Stored(SalesOrders::Table, {orderNo})[SalesOrders::PaymentType].Text(), "Credit Card");

    const auto lines = DataDb().SelectAll(
        "SELECT ProductCode FROM [Sales Orders Detail] WHERE OrderNo = ? ORDER BY LineNo", {orderNo});
    ASSERT_EQ(lines.size(), 2u);
    // Records count from 0 and their fields from 1, so this is the first selected column of the
    // second line.
    EXPECT_EQ(lines[1][1].Text(), "HOSE");
    // The one save leaves two entries, first the order and then the payment, which comes from the
    // amount of 50 typed in before.
    const auto activities = DataDb().SelectAll("SELECT Description FROM Activities ORDER BY [DateTime]");
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0][1].Text(), "Sales order raised (" + number + ")");
    EXPECT_TRUE(activities[1][1].Text().startsWith("Payment received(")) << activities[1][1].Text().toStdString();
    // Two pumps were sold, and are now the customer's inventory.
    EXPECT_EQ(Stored(CustomerInventory::Table, {"_" + number + "/2"})[CustomerInventory::WarrantyExpiry].When()->Date(),
              QDate(2027, 3, 2));
    // Each of the two pumps is an item of its own, while the hose adds none, since its product is
    // not marked for the customer's inventory.
    EXPECT_EQ(CountOf(CustomerInventory::Table), 2);
    EXPECT_EQ(List(CustomerInventory::Table).windowTitle().isEmpty(), false);

    // Saved again unchanged: no new payment, and the items may stay.
    Child("Order", SalesOrders::Table);
    // The order already has items in the inventory, so this save and those below ask whether to
    // make them again; No leaves them as they are.
    User.Expect(Msg::RecreateOrderInventory, Answer::No);
    Click(order, "ListCommand_1");
    EXPECT_EQ(CountOf(Activities::Table), 2);
    // The sealed text has to be the very same as before, so the save must leave an untouched
    // number alone and not seal it anew.
    EXPECT_EQ(*DataDb().ReadSecret(SalesOrders::Table, {orderNo}, SalesOrders::CardNo), stored);
    // Another amount is another payment; clearing it is none.
    for (const auto& [amount, activities] : {std::pair{"60", 3}, {"0", 3}}) {
        Child("Order", SalesOrders::Table);
        Type(order, "AmountPaid", amount);
        User.Expect(Msg::RecreateOrderInventory, Answer::No);
        Click(order, "ListCommand_1");
        EXPECT_EQ(CountOf(Activities::Table), activities) << amount;
    }
    Child("Order", SalesOrders::Table);

    // Editing shows the whole number; leaving it unchanged keeps what is stored.
    QLineEdit& card = Find<QLineEdit>(order, "CardNo");
    card.setFocus();
    // The focus events are also sent by hand, so that the switch between the masked and the whole
    // number does not depend on the platform giving the test's window the focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&card, &in);
    // The number comes back with the blanks it was typed with, so these are kept along with the
    // digits.
    EXPECT_EQ(card.text(), "4111 1111 1111 1234");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&card, &out);
    EXPECT_EQ(card.text(), "************1234");

    PdfPrinter printer;
    Click(order, "ListCommand_0");
    ASSERT_EQ(printer.Jobs(), 1);
    EXPECT_THAT(printer.Text().toStdString(), testing::HasSubstr("Garden pump"));
    EXPECT_EQ(Status(), MessageText(Msg::DocumentPrinted));
    ScreenshotPdf(printer.File(), "Invoice");
}

TEST_F(SalesRoad, SavingAnOrderSaysSoBeforeItsInventoryAndLeavesTheUnnamedFieldEmpty)
{
    LogIn();
    Window& order = NewDocument("mnuOrders", "Sales Orders", "Order");
    PickCustomer(order, "Acme");
    AddLine(order, "PUMP", "1");
    Click(order, "ListCommand_1");
    Settle();
    // The list of the order's new inventory opens over it, and the user still reads that the order was saved.
    EXPECT_EQ(CountOf(CustomerInventory::Table), 1);
    EXPECT_EQ(Status(), MessageText(Msg::SalesOrderSaved));
    const qint64 orderNo = TextOf(order, "DocumentId").toLongLong();

    // Another program left a value in the field that no window shows; the next save empties it.
    WriteAsAnotherProgram(QString("UPDATE [Sales Orders] SET Reserved = 'left' WHERE OrderNo = %1").arg(orderNo));
    Window& again = *OpenStoredRecord(SalesOrders::Table, {orderNo});
    Type(again, "Comments", "Delivered");
    // The order is stored and said to be saved before the question about its inventory.
    User.Expect(Msg::RecreateOrderInventory, Answer::No, [&] {
        // This runs while the question is open and so sees the state between the storing of the
        // order and the answer. Checks after the click could not tell which of the two came first.
        EXPECT_EQ(Status(), MessageText(Msg::SalesOrderSaved));
        EXPECT_EQ(Stored(SalesOrders::Table, {orderNo})[SalesOrders::Comments].Text(), "Delivered");
    });
    Click(again, "ListCommand_1");
    Settle();
    EXPECT_EQ(Status(), MessageText(Msg::SalesOrderSaved));
    // No window has a box for this field, yet the save writes it, as null.
    EXPECT_TRUE(Stored(SalesOrders::Table, {orderNo})[SalesOrders::Reserved].IsNull());
    EXPECT_EQ(CountOf(CustomerInventory::Table), 1);

    // Yes makes the items again from the lines as saved.
    Child("Order", SalesOrders::Table);
    User.ExpectDialog("LineItem", [](QWidget& dialog) {
        Type(dialog, "Quantity", "2");
        Click(dialog, "SaveDetails");
    });
    // The line has to be selected before SubButton_1 is clicked, as that button opens the selected
    // line for editing.
    SelectRow(again, SalesOrdersDetail::ProductCode, "PUMP");
    Click(again, "SubButton_1");
    User.Expect(Msg::RecreateOrderInventory, Answer::Yes);
    Click(again, "ListCommand_1");
    Settle();
    // The items are replaced and not added to: the old one together with two new ones would make
    // 3.
    EXPECT_EQ(CountOf(CustomerInventory::Table), 2);
    EXPECT_EQ(Status(), MessageText(Msg::SalesOrderSaved));
}

TEST_F(SalesRoad, BillableWorkIsShownBilledOnceAndUnbilledWithItsInvoice)
{
    // The rate is for an hour, so the 90 minutes of the visit below come to 60, the amount
    // expected in the billing windows and on the invoice.
    Add(SystemUsers::Table, {{SystemUsers::UserId, "ann"}, {SystemUsers::ChargeRate, *Money::FromNumber(40)}});
    const Moment worked(QDate(2026, 2, 27), QTime(14, 0));
    Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                            {Activities::DateTime, worked},
                            {Activities::ActivityType, "Visit"},
                            {Activities::Description, "Pump fitted"},
                            {Activities::SalesRepId, "ann"},
                            {Activities::Duration, 90},
                            {Activities::Billable, true}});
    LogIn();

    User.ExpectDialog("BillInfo", [this](QWidget& window) {
        // The lookup is opened by a click within the outer dialog, so its script is registered
        // from within the outer script, just before that click.
        User.ExpectDialog("TableLookup", [](QWidget& dialog) {
            Type(dialog, "fieldvalue", "Acme");
            Click(dialog, "selectf");
        });
        Click(window, "Searchf");
        EXPECT_EQ(TextOf(window, "unbilled"), FormatNumber(60, u"Currency"));
        EXPECT_EQ(TextOf(window, "InvCount"), "0");
        Screenshot(window, "BillInfo");
        Find<QTabBar>(window, "TabStrip1").setCurrentIndex(2);
        EXPECT_THAT(ColumnOf(window, Activities::Description), ElementsAre("Pump fitted"));
        Screenshot(window, "BillInfoActivities");
        Click(window, "ListCommand_1");
    });
    Menu("mnuCustBilling");

    // Carries out one whole billing run, with raised as the expected end of its closing message. A
    // test of two runs in a row can so tell whether the second bills the same work again.
    const auto run = [this](const char* raised) {
        User.ExpectDialog("Billing", [this, raised](QWidget& window) {
            Click(window, "BillingOption_2");
            Click(window, "AllOutstanding");
            Click(window, "PrintAll");
            // When all outstanding work is billed there is no period to give, so the start date
            // cannot be entered.
            EXPECT_FALSE(Find<QWidget>(window, "StartDate").isEnabled());
            Screenshot(window, "Billing");
            User.Expect(Msg::BillingFinished);
            Click(window, "ListCommand_1");
            EXPECT_THAT(User.LastText().toStdString(), testing::EndsWith(raised));
        });
        Menu("mnuRunBilling");
    };
    User.ExpectDialog("Billing", [this](QWidget& window) {
        // Nothing to bill from has been chosen yet, so the start is answered with a message
        // instead of a run.
        User.Expect(Msg::NoBillingSource);
        Click(window, "ListCommand_1");
        Click(window, "ListCommand_0");
    });
    Menu("mnuRunBilling");
    // One printer serves both runs, so its count of jobs must still be 1 after the second, which
    // finds nothing left to bill.
    PdfPrinter printer;
    run("1 invoices raised.");
    ASSERT_EQ(printer.Jobs(), 1);
    EXPECT_THAT(printer.Text().toStdString(), testing::HasSubstr("Pump fitted"));
    ScreenshotPdf(printer.File(), "BilledInvoice");
    // The invoice is a sales order, and the billed activity keeps that order's number; the key of
    // the activity is the customer's name and the time of the work.
    const qint64 invoice = Stored(Activities::Table, {"Acme", worked})[Activities::InvoiceNo].Integer();
    EXPECT_EQ(Stored(SalesOrders::Table, {invoice})[SalesOrders::TotalValue].Amount(), *Money::FromNumber(60));
    run("0 invoices raised.");
    EXPECT_EQ(printer.Jobs(), 1);

    // Without the right, opening the window has to bring the message alone; no script is
    // registered here for a Billing dialog. The right is given back at once for the rest of the
    // test.
    Global.HasBillingAccess = false;
    User.Expect(Msg::NoRight);
    OpenWindow("Billing");
    Global.HasBillingAccess = true;

    // Opened for an account, the window shows its figures at once.
    User.ExpectDialog("BillInfo", [](QWidget& window) {
        // The invoice of 60 has moved from the unbilled work to the balance: one invoice, 60 owed
        // and nothing left to bill.
        EXPECT_EQ(TextOf(window, "InvCount"), "1");
        EXPECT_EQ(TextOf(window, "CurrentBalance"), FormatNumber(60, u"Currency"));
        EXPECT_EQ(TextOf(window, "unbilled"), FormatNumber(0, u"Currency"));
        Click(window, "ListCommand_1");
    });
    OpenWindow("BillInfo", {.customerName = "Acme"});

    Menu("mnuOrders");
    SelectRow(List("Sales Orders"), SalesOrders::OrderNo, QString::number(invoice));
    // Deleting the order raises two questions, one about the order itself and one about its
    // inventory, and both answers are registered before the click.
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    User.Expect(Msg::DeleteOrderInventory, Answer::No);
    Click(List("Sales Orders"), "ListCommand_3");
    // With the invoice gone, its number is cleared from the activity, which therefore counts as
    // unbilled work again.
    EXPECT_TRUE(Stored(Activities::Table, {"Acme", worked})[Activities::InvoiceNo].IsNull());
}

TEST_F(SalesRoad, InvoicesThatCannotBePrintedAreNamedOnceAtTheEndOfTheRun)
{
    Add(Customers::Table, {{Customers::CustomerName, "Birch"}});
    // Two accounts with billable work give two invoices, so the run has to go on after the first
    // one that cannot be printed.
    for (const char* account : {"Acme", "Birch"}) {
        Add(Activities::Table, {{Activities::CustomerName, account},
                                {Activities::DateTime, Moment(QDate(2026, 2, 27), QTime(14, 0))},
                                {Activities::Description, "Visit"},
                                {Activities::Duration, 60},
                                {Activities::Billable, true}});
    }
    LogIn();
    // Leaves the program without a printer for the run and keeps the former one, which is put back
    // as soon as the run is over.
    const Printer former = std::exchange(CurrentPrinter(), {});
    User.ExpectDialog("Billing", [this](QWidget& window) {
        Click(window, "BillingOption_2");
        Click(window, "AllOutstanding");
        Click(window, "PrintAll");
        // The message about the unprinted invoices is expected before the closing one, and the
        // check below reads it as the first text shown.
        User.Expect(Msg::InvoicesNotPrinted);
        User.Expect(Msg::BillingFinished);
        Click(window, "ListCommand_1");
    });
    Menu("mnuRunBilling");
    CurrentPrinter() = former;

    ASSERT_EQ(CountOf(SalesOrders::Table), 2) << "the run went on past the first failure";
    QStringList numbers;
    for (const Record& invoice : DataDb().SelectAll("SELECT OrderNo FROM [Sales Orders] ORDER BY OrderNo"))
        numbers << invoice[1].Text();
    const QString named = User.ShownTexts().front();
    // The numbers stand together in one row, as in 1, 2, and the reason that they share follows on
    // the next line.
    EXPECT_TRUE(named.contains(numbers.join(", ") + "\nThere is no printer")) << qPrintable(named);
    EXPECT_EQ(named.count("There is no printer"), 1);
}

TEST_F(SalesRoad, APurchaseOrderIsWrittenAndPrinted)
{
    Add(Suppliers::Table, {{Suppliers::SupplierName, "Pumps Direct"},
                           {Suppliers::ContactName, "Sam Reed"},
                           {Suppliers::AccountNo, "VEL-7"},
                           {Suppliers::CityName, "Leeds"}});
    SaveSetting("Options", "Calculate Tax On Cost", "1");
    LogIn();
    Window& order = NewDocument("mnuPOrders", "Purchase Orders", "POrder");
    // The supplier is chosen from a list here and not looked up; the choice brings its account
    // number and contact into the window.
    Choose(order, "SupplierName", "Pumps Direct");
    EXPECT_EQ(TextOf(order, "AccountNo"), "VEL-7");
    EXPECT_EQ(TextOf(order, "ContactName"), "Sam Reed");
    AddLine(order, "PUMP", "2");
    AddLine(order, "HOSE", "4");
    // Delete without a chosen line asks nothing and removes nothing.
    Find<QTableView>(order, "TDBGrid1").clearSelection();
    Click(order, "SubButton_2");
    SelectRow(order, PurchaseOrdersDetail::ProductCode, "HOSE");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(order, "SubButton_2");
    EXPECT_THAT(ColumnOf(order, 3), ElementsAre("PUMP"));
    // The header's tax is on the discounted value whatever the setting says.
    EXPECT_EQ(TextOf(order, "SalesTax"), "48.00");
    Screenshot(order, "POrder");
    Click(order, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::PurchaseOrderSaved));
    const qint64 number = TextOf(order, "DocumentId").toLongLong();
    EXPECT_EQ(Stored(PurchaseOrdersDetail::Table, {number, 1})[PurchaseOrdersDetail::ProductCode].Text(), "PUMP");
    // A purchase order leaves no entry among the activities, whereas the quotation and the sales
    // order tests each find theirs there.
    EXPECT_EQ(CountOf(Activities::Table), 0);
    // A value that another program left in the field that no window shows goes at the next save.
    WriteAsAnotherProgram(QString("UPDATE [Purchase Orders] SET Reserved = 'left' WHERE OrderNo = %1").arg(number));
    Click(order, "ListCommand_1");
    EXPECT_TRUE(Stored(PurchaseOrders::Table, {number})[PurchaseOrders::Reserved].IsNull());

    PdfPrinter printer;
    Click(order, "ListCommand_0");
    EXPECT_THAT(printer.Text().toStdString(), testing::HasSubstr("Pumps Direct"));
    ScreenshotPdf(printer.File(), "POrderPrintout");
}

TEST_F(SalesRoad, TheLineDialogPricesAProductOnSaleAndKeepsALineWhenClosed)
{
    // The sale runs from 1 to 3 March and the fixture's clock stands at 2 March, so the dialog has
    // to offer 8.00 and not the retail price of 10.00.
    Add(Products::Table, {{Products::ProductCode, "FILTER"},
                          {Products::Description, "Filter"},
                          {Products::RetailPrice, *Money::FromNumber(10)},
                          {Products::SalePrice, *Money::FromNumber(8)},
                          {Products::SaleStart, Moment(QDate(2026, 3, 1))},
                          {Products::SaleEnd, Moment(QDate(2026, 3, 3))},
                          {Products::TaxRate, 20}});
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    // Before its first line, a new quotation shows its totals as an order does.
    for (const char* total : {"ItemTotal", "FreightTotal", "SalesTax", "TotalOrder"})
        EXPECT_EQ(TextOf(quote, total), "0.00") << total;
    // Without lines there is none to edit or delete.
    EXPECT_FALSE(Find(quote, "SubButton_1").isEnabled());
    EXPECT_FALSE(Find(quote, "SubButton_2").isEnabled());
    User.ExpectDialog("LineItem", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "ItemNo"), "1");
        EXPECT_EQ(TextOf(dialog, "Quantity"), "1");
        // The rates of a new line read alike.
        EXPECT_EQ(TextOf(dialog, "DiscountRate"), "0.00");
        EXPECT_EQ(TextOf(dialog, "TaxRate"), "0.00");
        Choose(dialog, "ProductCode", "FILTER");
        EXPECT_EQ(TextOf(dialog, "UnitPrice"), "8.00");
        Type(dialog, "Quantity", "2");
        // The number at the start of the entry is kept and the letters behind it are dropped,
        // without a message.
        Type(dialog, "DiscountRate", "10abc");
        EXPECT_EQ(TextOf(dialog, "DiscountRate"), "10");
        // 14.40 and 20 % tax.
        EXPECT_EQ(TextOf(dialog, "LineValue"), "17.28");
        Click(dialog, "SaveDetails");
    });
    Click(quote, "SubButton_0");
    SelectRow(quote, QuotationsDetail::ProductCode, "FILTER");
    User.ExpectDialog("LineItem", [](QWidget& dialog) {
        Type(dialog, "Quantity", "7");
        Click(dialog, "Cancelf");
    });
    Click(quote, "SubButton_1");
    // The 7 typed before Cancelf is lost, and the line keeps its quantity of 2.
    EXPECT_THAT(ColumnOf(quote, QuotationsDetail::Quantity), ElementsAre("2"));
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "17.28");
}

TEST_F(SalesRoad, AOneLineDocumentTotalsWhatItsLineShows)
{
    // Each figure is rounded once, where it is shown: 10.004995 and 15.03495 are 10.00 and 15.03 in the line and in
    // the totals alike.
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    PickCustomer(quote, "Acme");
    // One line's entries, typed as they stand, and the text that its value must show as.
    struct Case {
        const char* quantity;
        const char* price;
        const char* discount;
        const char* value;
    };
    const Case cases[] = {{"1", "10.01", "0.05", "10.00"}, {"0.333", "45.15", "0", "15.03"}};
    // The first round adds the line and the second edits that same line, so the document has a
    // single line throughout and its totals must match it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        User.ExpectDialog("LineItem", [&c](QWidget& dialog) {
            Type(dialog, "Quantity", c.quantity);
            Type(dialog, "UnitPrice", c.price);
            Type(dialog, "DiscountRate", c.discount);
            EXPECT_EQ(TextOf(dialog, "LineValue"), c.value);
            Click(dialog, "SaveDetails");
        });
        if (ColumnOf(quote, QuotationsDetail::Quantity).isEmpty()) {
            Click(quote, "SubButton_0");
        } else {
            // The line still has the quantity of the first round, 1, and is found by it.
            SelectRow(quote, QuotationsDetail::Quantity, "1");
            Click(quote, "SubButton_1");
        }
        EXPECT_THAT(ColumnOf(quote, QuotationsDetail::LineValue), ElementsAre(c.value));
        EXPECT_EQ(TextOf(quote, "ItemTotal"), c.value);
        // No product is chosen in these lines, so the tax rate stays at a new line's 0 and the
        // total equals the items.
        EXPECT_EQ(TextOf(quote, "TotalOrder"), c.value);
    }
    Screenshot(quote, "QuoteOfOneLine");
    Click(quote, "ListCommand_1");
    const qint64 quoteNo = TextOf(quote, "DocumentId").toLongLong();
    // The amounts are also stored rounded, so the 15.03495 of the second round is kept as 15.03 in
    // the header and in the line.
    EXPECT_EQ(Stored(Quotations::Table, {quoteNo})[Quotations::ItemTotal].Amount()->Text(), "15.03");
    EXPECT_EQ(Stored(Quotations::Table, {quoteNo})[Quotations::TotalValue].Amount()->Text(), "15.03");
    EXPECT_EQ(Stored(QuotationsDetail::Table, {quoteNo, 1})[QuotationsDetail::LineValue].Amount()->Text(), "15.03");
}

TEST_F(SalesRoad, TabPassesOverTheTotalsThatTheOrderWorksOut)
{
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 501}, {SalesOrders::CustomerName, "Acme"}});
    LogIn();
    Window& order = *OpenStoredRecord(SalesOrders::Table, {501});
    Find(order, "FreightTotal").setFocus();
    QStringList visited;
    // Each press goes to the widget that has the focus at that moment, so the walk follows the
    // window's real tab order, starting from the freight.
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        const auto* box = qobject_cast<const QLineEdit*>(focus);
        // Only boxes that cannot be edited are noted. One without a name of its own is reported
        // under its parent's name, so that a failure still tells where the focus went.
        if (box && box->isReadOnly())
            visited += focus->objectName() + (focus->objectName().isEmpty() ? focus->parentWidget()->objectName() : "");
    }
    EXPECT_THAT(visited, testing::IsEmpty());
}

TEST_F(SalesRoad, ANumberThatCannotBeKeptIsRefusedWhereItIsTypedAndNoTotalShowsWhatTheLinesDoNotGive)
{
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    // Adds a line at a price of 10 after trying entries that must be refused on the way. With
    // tooMuch, the document's total is expected to refuse the line when it is saved.
    const auto addLine = [&](const QString& quantity, bool tooMuch) {
        User.ExpectDialog("LineItem", [quantity, tooMuch, this](QWidget& dialog) {
            User.Expect(Msg::NumberTooLarge);
            Type(dialog, "UnitPrice", "1e308");
            EXPECT_EQ(TextOf(dialog, "UnitPrice"), "1e308");
            // A price that can be kept must be in place before the quantity is tried, as the
            // line's value is worked out from both.
            Type(dialog, "UnitPrice", "10");
            // The quantity's own field could hold it; the line's value could not.
            User.Expect(Msg::ValueTooLarge);
            Type(dialog, "Quantity", "1e308");
            EXPECT_EQ(TextOf(dialog, "Quantity"), "1e308");
            Type(dialog, "Quantity", "1");
            EXPECT_EQ(TextOf(dialog, "LineValue"), "10.00");
            Type(dialog, "Quantity", quantity);
            if (tooMuch)
                User.Expect(Msg::TotalTooLarge);
            Click(dialog, "SaveDetails");
            // A line that the document's total cannot take stays in the dialog as typed, to be corrected or left.
            EXPECT_EQ(dialog.isVisible(), tooMuch);
            if (tooMuch) {
                EXPECT_EQ(TextOf(dialog, "Quantity"), quantity);
                Click(dialog, "Cancelf");
            }
        });
        Click(quote, "SubButton_0");
    };
    // 9000000000 * 10 is 90000000000, which the line and the total can both hold.
    addLine("9000000000", false);
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "90000000000.00");
    // A second such line would take the total past what can be kept: the document stays as it was.
    addLine("9000000000", true);
    // Two such lines would come to 180000000000; the first one remains alone, with the total it
    // gave.
    EXPECT_EQ(ColumnOf(quote, QuotationsDetail::Quantity).size(), 1);
    EXPECT_EQ(TextOf(quote, "ItemTotal"), "90000000000.00");
    // Two different limits are met here. 1e308 cannot be kept as an amount at all, whereas
    // 50000000000 can, but together with the items of 90000000000 it would make a total that
    // cannot.
    User.Expect(Msg::NumberTooLarge);
    Type(quote, "FreightTotal", "1e308");
    User.Expect(Msg::ValueTooLarge);
    Type(quote, "FreightTotal", "50000000000");
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("the document's total"));
    EXPECT_EQ(TextOf(quote, "FreightTotal"), "50000000000");
    // The refused freight stays in its box but has no part in the total.
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "90000000000.00");
    Type(quote, "FreightTotal", "12.5");
    Click(quote, "ListCommand_1");
    // The freight of 12.50 has taken the place of the refused entry, so the save goes through and
    // stores 90000000012.50.
    const Record stored = Stored(Quotations::Table, {TextOf(quote, "DocumentId").toLongLong()});
    EXPECT_EQ(stored[Quotations::TotalValue].Amount(), *Money::FromNumber(90000000012.5));
}

TEST_F(SalesRoad, EveryAmountThatIsAcceptedIsShownSummedStoredAndReadBackToTheCent)
{
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    User.ExpectDialog("LineItem", [this](QWidget& dialog) {
        // An amount of more digits than a stored amount keeps is refused where it is typed.
        User.Expect(Msg::NumberTooLarge);
        Type(dialog, "UnitPrice", "33333333333333.33");
        // Three times 33333333333.33 is 99999999999.99, a figure in which an error of a single
        // cent would show.
        Type(dialog, "UnitPrice", "33333333333.33");
        EXPECT_EQ(TextOf(dialog, "UnitPrice"), "33333333333.33");
        Type(dialog, "Quantity", "3");
        EXPECT_EQ(TextOf(dialog, "LineValue"), "99999999999.99");
        Click(dialog, "SaveDetails");
    });
    Click(quote, "SubButton_0");
    EXPECT_EQ(TextOf(quote, "ItemTotal"), "99999999999.99");
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "99999999999.99");
    Screenshot(quote, "Quote-largeTotal");
    Click(quote, "ListCommand_1");
    const qint64 number = TextOf(quote, "DocumentId").toLongLong();
    EXPECT_EQ(Stored(Quotations::Table, {number})[Quotations::TotalValue].Amount()->Text(), "99999999999.99");
    EXPECT_EQ(Stored(QuotationsDetail::Table, {number, 1})[QuotationsDetail::LineValue].Amount()->Text(),
              "99999999999.99");
    // The window is closed and the quotation opened again, so that the figures come from the
    // database and not from what the window still held.
    quote.close();
    Window& again = *OpenStoredRecord(Quotations::Table, {number});
    EXPECT_EQ(TextOf(again, "TotalOrder"), "99999999999.99");
    EXPECT_THAT(ColumnOf(again, QuotationsDetail::UnitPrice), ElementsAre("33333333333.33"));

    // A purchase order adds its freight to the cent.
    Add(Suppliers::Table, {{Suppliers::SupplierName, "Pumps Direct"}});
    Window& order = NewDocument("mnuPOrders", "Purchase Orders", "POrder");
    Choose(order, "SupplierName", "Pumps Direct");
    User.ExpectDialog("LineItem", [](QWidget& dialog) {
        // The quantity is left at a new line's 1, so the line's value is the price itself.
        Type(dialog, "UnitPrice", "60000000000");
        Click(dialog, "SaveDetails");
    });
    Click(order, "SubButton_0");
    Type(order, "FreightTotal", "100");
    // In single precision, where neighbouring numbers of this size lie 4096 apart, the freight of
    // 100 would vanish from the total.
    EXPECT_EQ(TextOf(order, "TotalOrder"), "60000000100.00");
    Screenshot(order, "POrder-largeTotal");
    Click(order, "ListCommand_1");
    EXPECT_EQ(Stored(PurchaseOrders::Table, {TextOf(order, "DocumentId").toLongLong()})[PurchaseOrders::TotalValue]
                  .Amount()
                  ->Text(),
              "60000000100.00");
}

TEST_F(SalesRoad, ARefusedNumberStaysAsTypedNamesWhatCannotBeKeptAndIsNotSaved)
{
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    // Either way round, the second number is the one that makes the line's value too large to keep.
    for (const auto& [first, second, refused] :
         {std::tuple{"Quantity", "UnitPrice", "200000.00"}, std::tuple{"UnitPrice", "Quantity", "1000000000"}}) {
        // 1000000000 * 200000 is 200000000000000, too much for a line's value, although each of
        // the two numbers is accepted while it stands alone.
        User.ExpectDialog("LineItem", [&](QWidget& dialog) {
            // The comparison goes through QString because == on two char pointers would compare
            // addresses and not text.
            Type(dialog, first, first == QString("Quantity") ? "1000000000" : "200000.00");
            User.Expect(Msg::ValueTooLarge);
            Type(dialog, second, refused);
            EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("the line's value"));
            EXPECT_EQ(TextOf(dialog, second), refused) << second;
            // The focus is looked at after Settle, so that a change of focus that was still
            // waiting has had its chance to happen.
            Settle();
            EXPECT_EQ(QApplication::focusWidget(), &Find<QWidget>(dialog, second))
                << second << " lost the focus to "
                << (QApplication::focusWidget() ? (QApplication::focusWidget()->objectName() + " of " +
                                                   QApplication::focusWidget()->window()->objectName())
                                                      .toStdString()
                                                : "none");
            Screenshot(dialog, QString("LineItem-refused-") + second);
            // Save keeps nothing of it: the dialog stays, with the entry.
            User.Expect(Msg::ValueTooLarge);
            // The refused number is still in its box, so saving raises the same message a second
            // time and needs an answer of its own.
            Click(dialog, "SaveDetails");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(TextOf(dialog, second), refused);
            // With 2 in place of the refused number, the first round gives 1000000000 * 2 and the
            // second 200000 * 2, and the line can be saved.
            Type(dialog, second, "2");
            EXPECT_EQ(TextOf(dialog, "LineValue"), first == QString("Quantity") ? "2000000000.00" : "400000.00");
            Click(dialog, "SaveDetails");
        });
        Click(quote, "SubButton_0");
    }
    EXPECT_THAT(ColumnOf(quote, QuotationsDetail::LineValue), ElementsAre("2000000000.00", "400000.00"));
}

TEST_F(SalesRoad, ARefusalNamesTheBoxThatHoldsTheValueAndTheOthersKeepTheirForm)
{
    LogIn();
    Window& quote = NewDocument("mnuQuotations", "Quotations", "Quote");
    User.ExpectDialog("LineItem", [&](QWidget& dialog) {
        Type(dialog, "Quantity", "1000000000");
        User.Expect(Msg::ValueTooLarge);
        Type(dialog, "UnitPrice", "200000.00");
        EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("\u201c200000.00\u201d in Unit Price"));
        // The price stands refused; a rate that the line could hold with the price it had is no fault of its box.
        for (const auto& [box, typed] : {std::pair{"TaxRate", "0.00"}, {"DiscountRate", "10"}, {"TaxRate", "5.50"}}) {
            Type(dialog, box, typed);
            EXPECT_EQ(TextOf(dialog, box), typed) << box;
            EXPECT_FALSE(Binder::HoldsRefusedEntry(Find<QLineEdit>(dialog, box))) << box;
        }
        EXPECT_EQ(TextOf(dialog, "UnitPrice"), "200000.00");
        // The refused price has no part in the line's value, which is still worked out with the 0
        // that a new line starts with.
        EXPECT_EQ(TextOf(dialog, "LineValue"), "0.00");
        Screenshot(dialog, "LineItem-refusedPrice");
        // Saving has to name the price again, although the tax rate was the last box typed in.
        User.Expect(Msg::ValueTooLarge);
        Click(dialog, "SaveDetails");
        EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("Unit Price"));
        Type(dialog, "UnitPrice", "2");
        // 1000000000 * 2 less 10 percent is 1800000000, and 5.5 percent tax adds 99000000. The
        // rates typed during the refusal are thus in force.
        EXPECT_EQ(TextOf(dialog, "LineValue"), "1899000000.00");
        Click(dialog, "SaveDetails");
    });
    Click(quote, "SubButton_0");
    EXPECT_THAT(ColumnOf(quote, QuotationsDetail::LineValue), ElementsAre("1899000000.00"));
}

TEST_F(SalesRoad, ALineThatNoTotalCanHoldIsNeitherTotalledNorSaved)
{
    // The stored totals of 20 fit the line as it is first stored, 2 * 10. They stay as they are
    // when the line's quantity is changed below.
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 502},
                             {SalesOrders::CustomerName, "Acme"},
                             {SalesOrders::ItemTotal, *Money::FromNumber(20)},
                             {SalesOrders::TotalValue, *Money::FromNumber(20)}});
    Add(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, 502},
                                   {SalesOrdersDetail::LineNo, 1},
                                   {SalesOrdersDetail::ProductCode, "HOSE"},
                                   {SalesOrdersDetail::Quantity, 2},
                                   {SalesOrdersDetail::UnitPrice, *Money::FromNumber(10)}});
    // The quantity is written past the program, since the line dialog itself refuses 1e308.
    WriteAsAnotherProgram("UPDATE [Sales Orders Detail] SET Quantity = 1e308 WHERE OrderNo = 502");
    LogIn();
    Window& order = *OpenStoredRecord(SalesOrders::Table, {502});
    // Opening the line dialog and leaving it again is enough to have the totals worked out anew.
    User.ExpectDialog("LineItem", [](QWidget& dialog) { Click(dialog, "Cancelf"); });
    Click(order, "SubButton_0");
    // The totals go blank: neither the former 20.00 nor a cut-off figure may stand for a sum that
    // cannot be held.
    for (const char* total : {"ItemTotal", "SalesTax", "TotalOrder"})
        EXPECT_EQ(TextOf(order, total), "") << total;
    Screenshot(order, "Order-totalsThatCannotBeHeld");
    // The comment gives the save something to store. That it is still null at the end shows that
    // the refusal held for the whole header and not just for its totals.
    Type(order, "Comments", "Checked");
    User.Expect(Msg::CannotUpdate);
    Click(order, "ListCommand_1");
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("larger than can be kept"));
    const Record stored = Stored(SalesOrders::Table, {502});
    EXPECT_EQ(stored[SalesOrders::TotalValue].Amount(), *Money::FromNumber(20));
    EXPECT_TRUE(stored[SalesOrders::Comments].IsNull());
}

TEST_F(SalesRoad, TheTotalsAreWorkedOutAgainWhenTheLineDialogIsClosed)
{
    // Totals that were worked out on another tax base, as a copied document brings them.
    Add(Quotations::Table, {{Quotations::QuoteNo, 7},
                            {Quotations::CustomerName, "Acme"},
                            {Quotations::ItemTotal, *Money::FromNumber(99)},
                            {Quotations::SalesTax, *Money::FromNumber(9)},
                            {Quotations::TotalValue, *Money::FromNumber(108)}});
    Add(QuotationsDetail::Table, {{QuotationsDetail::QuoteNo, 7},
                                  {QuotationsDetail::LineNo, 1},
                                  {QuotationsDetail::ProductCode, "HOSE"},
                                  {QuotationsDetail::Quantity, 2},
                                  {QuotationsDetail::UnitPrice, *Money::FromNumber(15.5)},
                                  {QuotationsDetail::TaxRate, 20},
                                  {QuotationsDetail::LineValue, *Money::FromNumber(37.2)}});
    LogIn();
    Window& quote = *OpenStoredRecord(Quotations::Table, {7});
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "108.00") << "opening keeps the stored totals";
    SelectRow(quote, QuotationsDetail::ProductCode, "HOSE");
    User.ExpectDialog("LineItem", [](QWidget& dialog) { Click(dialog, "Cancelf"); });
    Click(quote, "SubButton_1");
    // 2 * 15.50 is 31.00 and the tax on it 6.20. Cancelling the dialog was enough to replace the
    // stored 99, 9 and 108, although no line was changed.
    EXPECT_EQ(TextOf(quote, "ItemTotal"), "31.00");
    EXPECT_EQ(TextOf(quote, "SalesTax"), "6.20");
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "37.20");

    // The freight is added untaxed, 37.20 + 5 = 42.20, and the new line that is cancelled below
    // must neither stay in the grid nor count in the total.
    Type(quote, "FreightTotal", "5");
    User.ExpectDialog("LineItem", [](QWidget& dialog) { Click(dialog, "Cancelf"); });
    Click(quote, "SubButton_0");
    EXPECT_EQ(ColumnOf(quote, QuotationsDetail::ProductCode).size(), 1);
    EXPECT_EQ(TextOf(quote, "TotalOrder"), "42.20");
}

TEST_F(SalesRoad, CardNumbersNeedTheKeyAndPlainOnesAreSealedAtTheNextSave)
{
    Add(SalesOrders::Table,
        {{SalesOrders::OrderNo, 500}, {SalesOrders::CustomerName, "Acme"}, {SalesOrders::CardNo, "5500000000000004"}});
    LogIn();
    Window& order = *OpenStoredRecord(SalesOrders::Table, {500});
    // The number is stored in plain digits here, and the box masks it just as it does a sealed
    // one.
    EXPECT_EQ(TextOf(order, "CardNo"), "************0004");
    // Nothing is typed before this save, so the sealing must not wait for a change of the number.
    Click(order, "ListCommand_1");
    const QString sealed = *DataDb().ReadSecret(SalesOrders::Table, {500}, SalesOrders::CardNo);
    EXPECT_TRUE(sealed.startsWith("cardvault1:0004:"));
    const auto cipher = CardCipher::FromKeyFile(DataFile(CardKeyFileName));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->Open(sealed), "5500000000000004");
    QString altered = sealed;
    // An A is exchanged for a B and any other character for an A, so the text is sure to differ.
    // Open must then give no number at all instead of a wrong one.
    altered[altered.size() - 3] = altered[altered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(cipher->Open(altered));

    // Without the key a stored number stays as it is, and a new one is refused with the input kept.
    ASSERT_TRUE(QFile::remove(DataFile(CardKeyFileName)));
    // Another field is changed and no message is expected, so this save has to go through without
    // the key.
    Type(order, "CardHolder", "J Smith");
    Click(order, "ListCommand_1");
    EXPECT_EQ(*DataDb().ReadSecret(SalesOrders::Table, {500}, SalesOrders::CardNo), sealed);
    Type(order, "CardNo", "4000000000000002");
    User.Expect(Msg::NoCardKey);
    Click(order, "ListCommand_1");
    EXPECT_EQ(TextOf(order, "CardNo"), "4000000000000002");
    // The sealed text of the former number is still in the table, so the refused save has not
    // written over it.
    EXPECT_EQ(*DataDb().ReadSecret(SalesOrders::Table, {500}, SalesOrders::CardNo), sealed);
}

TEST_F(SalesRoad, ALongInvoiceRunsOverPagesWithItsHeadings)
{
    // The lines below have neither price nor value, so the 4,321.00 looked for on the last page
    // can come only from this stored total.
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 77},
                             {SalesOrders::CustomerName, "Acme"},
                             {SalesOrders::TotalValue, *Money::FromNumber(4321)}});
    // The 70 lines are there to fill more than one page; that they do is asserted below before the
    // second page is read.
    for (int line = 1; line <= 70; ++line) {
        Add(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, 77},
                                       {SalesOrdersDetail::LineNo, line},
                                       {SalesOrdersDetail::Description, QString("Part %1").arg(line)},
                                       {SalesOrdersDetail::Quantity, 1}});
    }
    LogIn();
    Window& order = *OpenStoredRecord(SalesOrders::Table, {77});
    PdfPrinter printer;
    Click(order, "ListCommand_0");
    const QStringList pages = printer.Pages();
    ASSERT_GE(pages.size(), 2);
    // The heading of the description column has to be repeated on the second page, and the total
    // belongs on the page where the last line ends.
    EXPECT_TRUE(pages[1].contains("Description"));
    EXPECT_TRUE(pages.last().contains("Part 70"));
    EXPECT_TRUE(pages.last().contains("4,321.00"));
}

}
}
