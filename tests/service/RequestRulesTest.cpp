/*
 * Checks the rules for service requests by calling the service functions on the test database and
 * reading the stored rows back. A shared fixture stores one request, 1042, with two activities and
 * one material line, and the expected totals follow from those figures. Raising an order takes two
 * steps: OrderLinesOfRequest derives the lines, and WriteOrderOfRequest stores them and puts the
 * order's number on the request. The remaining tests cover editing a request's activities, the
 * usage figures of a contract and the contract that an inventory item brings along.
 */
#include "foundation/data/Databases.h"
#include "service/Contracts.h"
#include "service/Requests.h"
#include "support/OfficeTest.h"

namespace vm::test {
namespace {

// GoogleTest constructs the fixture anew for each test, so a test can change request 1042 without
// regard to the others. The amounts below are tied to the expected values in the tests: a changed
// rate, duration or quantity means working those out again.
class RequestRules : public OfficeTest {
protected:
    RequestRules()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Acme"}, {Customers::AccountNo, "A-1"}});
        // The cost price of 4 differs from the material line's unit price of 10, so a total that
        // mixed up cost and charge would show.
        Add(Products::Table, {{Products::ProductCode, "PUMP"}, {Products::CostPrice, *Money::FromNumber(4)}});
        Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 1042}, {CurrentRequests::CustomerName, "Acme"}});
        // The later activity is numbered first: order lines follow the dates.
        Activity(1, Moment(QDate(2026, 3, 3), QTime(9, 0)), 2, 0, "Waiting for parts");
        Activity(2, Moment(QDate(2026, 3, 2), QTime(9, 0)), 1.5, 40, "Replaced the seal");
        // LineValue includes discount and tax: 2 x 10 = 20, less 10% is 18, plus 20% tax of 3.60
        // is 21.60.
        Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, 1042},
                                      {RequestMaterials::LineNo, 1},
                                      {RequestMaterials::ProductCode, "PUMP"},
                                      {RequestMaterials::Quantity, 2},
                                      {RequestMaterials::UnitPrice, *Money::FromNumber(10)},
                                      {RequestMaterials::DiscountRate, 10},
                                      {RequestMaterials::TaxRate, 20},
                                      {RequestMaterials::LineValue, *Money::FromNumber(21.6)}});
    }

    // Adds work to request 1042 at a fixed cost rate of 25, whatever is charged for it. A charge
    // rate of 0 makes work that costs something but earns nothing.
    static void Activity(int number, Moment when, double hours, double rate, const QString& description)
    {
        Add(RequestActivities::Table, {{RequestActivities::RequestNo, 1042},
                                       {RequestActivities::ActivityNo, number},
                                       {RequestActivities::DateTime, when},
                                       {RequestActivities::Description, description},
                                       {RequestActivities::Duration, hours},
                                       {RequestActivities::ChargeRate, *Money::FromNumber(rate)},
                                       {RequestActivities::CostRate, *Money::FromNumber(25)}});
    }
};

TEST_F(RequestRules, TotalsChargeWorkByRateAndMaterialsByValueAndCostThemAtTodaysCostPrice)
{
    // Charge: 2 h x 0 + 1.5 h x 40 = 60, plus the material's 21.60, gives 81.60. Cost: 3.5 h x 25
    // = 87.50, plus 2 pumps at the product's cost price of 4, gives 95.50.
    const service::RequestTotals totals = *service::TotalRequest(DataDb(), 1042);
    EXPECT_DOUBLE_EQ(totals.hours, 3.5);
    EXPECT_EQ(totals.charge.Text(), "81.60");
    EXPECT_EQ(totals.cost.Text(), "95.50");
    // Request 7 has no rows in this test. Its result still holds a value, with a charge of zero;
    // an empty result is kept for totals that cannot be held.
    EXPECT_EQ(service::TotalRequest(DataDb(), 7)->charge, Money());
}

TEST_F(RequestRules, AnOrderTakesChargedWorkByDateThenMaterialsAndMarksTheRequestInOneWrite)
{
    const auto lines = service::OrderLinesOfRequest(DataDb(), 1042);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productCode, "Request:1042");
    EXPECT_TRUE(lines[0].description.endsWith(" : Replaced the seal"));
    EXPECT_DOUBLE_EQ(lines[0].lineValue, 60);
    EXPECT_EQ(lines[1].lineNo, 2);

    const qint64 order = service::WriteOrderOfRequest(
        DataDb(), {.requestNo = 1042, .requestTable = CurrentRequests::Table, .customerName = "Acme"}, lines);
    // The header keeps tax apart: items are 60 + 18 = 78, tax is 3.60, and together they make
    // 81.60, the same as the request's total charge.
    const Record header = Stored(SalesOrders::Table, {order});
    EXPECT_EQ(header[SalesOrders::ItemTotal].Amount(), *Money::FromNumber(78));
    EXPECT_EQ(header[SalesOrders::SalesTax].Amount(), *Money::FromNumber(3.6));
    EXPECT_EQ(header[SalesOrders::TotalValue].Amount(), *Money::FromNumber(81.6));
    // The call passes only the customer's name; A-1 is the account number in that customer's
    // record.
    EXPECT_EQ(header[SalesOrders::AccountNo].Text(), "A-1");
    // The order number on the request is what shows that it has been ordered.
    EXPECT_EQ(Stored(CurrentRequests::Table, {1042})[CurrentRequests::OrderNo].Integer(), order);

    // A second raise is refused whole: no second order, no number taken.
    const qint64 orders = CountOf(SalesOrders::Table);
    EXPECT_THROW(
        service::WriteOrderOfRequest(
            DataDb(), {.requestNo = 1042, .requestTable = CurrentRequests::Table, .customerName = "Acme"}, lines),
        DatabaseError);
    EXPECT_EQ(CountOf(SalesOrders::Table), orders);
}

TEST_F(RequestRules, WorkIsChargedExactlyAndRoundedOnceInTheTotalsAndTheRaisedOrder)
{
    // 0.333 hours at 45.15 come to 15.03495: 15.03 charged, not 15.0350 taken for 15.04.
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 7}, {CurrentRequests::CustomerName, "Acme"}});
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 7},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::Duration, 0.333},
                                   {RequestActivities::ChargeRate, *Money::FromNumber(45.15)},
                                   {RequestActivities::CostRate, *Money::FromNumber(45.15)}});
    const service::RequestTotals totals = *service::TotalRequest(DataDb(), 7);
    EXPECT_EQ(totals.charge.Text(), "15.03");
    EXPECT_EQ(totals.cost.Text(), "15.03");

    // The order's line keeps hours times rate as far as money's field does; the order's totals round it once.
    const auto lines = service::OrderLinesOfRequest(DataDb(), 7);
    // ASSERT rather than EXPECT, because the checks below index the first line and must not run
    // without it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Money::FromNumber(lines[0].lineValue)->Text(), "15.0349");
    const qint64 order = service::WriteOrderOfRequest(
        DataDb(), {.requestNo = 7, .requestTable = CurrentRequests::Table, .customerName = "Acme"}, lines);
    const Record header = Stored(SalesOrders::Table, {order});
    EXPECT_EQ(header[SalesOrders::ItemTotal].Amount()->Text(), "15.03");
    EXPECT_EQ(header[SalesOrders::TotalValue].Amount()->Text(), "15.03");
    EXPECT_EQ(Stored(SalesOrdersDetail::Table, {order, 1})[SalesOrdersDetail::LineValue].Amount()->Text(), "15.0349");
}

TEST_F(RequestRules, AnOrderWhoseTotalCannotBeHeldIsRefusedBeforeAnythingIsStored)
{
    WriteAsAnotherProgram("UPDATE [Request Materials] SET Quantity = 6000000000000, UnitPrice = 10, DiscountRate = 0, "
                          "TaxRate = 0, LineValue = 60000000000000 WHERE RequestNo = 1042");
    WriteAsAnotherProgram("INSERT INTO [Request Materials] (RequestNo, LineNo, Quantity, UnitPrice, LineValue) "
                          "VALUES (1042, 2, 6000000000000, 10, 60000000000000)");
    // Each line value of 60,000,000,000,000 can be stored, but their sum of 120,000,000,000,000
    // cannot be held, so the result is empty and must be tested before it is dereferenced.
    EXPECT_FALSE(service::TotalRequest(DataDb(), 1042));
    const auto lines = service::OrderLinesOfRequest(DataDb(), 1042);
    EXPECT_THROW(
        service::WriteOrderOfRequest(
            DataDb(), {.requestNo = 1042, .requestTable = CurrentRequests::Table, .customerName = "Acme"}, lines),
        DatabaseError);
    // Header, lines and the request's order number are all checked, since a refusal halfway
    // through could leave any one of them behind.
    EXPECT_EQ(CountOf(SalesOrders::Table), 0);
    EXPECT_EQ(CountOf(SalesOrdersDetail::Table), 0);
    EXPECT_TRUE(Stored(CurrentRequests::Table, {1042})[CurrentRequests::OrderNo].IsNull());
}

TEST_F(RequestRules, WorkIsAddedUnderTheNextFreeNumberAndItsUpdateLeavesTheBillingFlag)
{
    using enum RequestActivities::Position;
    // The dialog offered number 2, which another workstation has taken since.
    RecordValues entry(RequestActivities::StandardFieldCount);
    entry[ActivityNo] = "2";
    entry[Description] = "Tested the pump";
    // The number in the entry is only a suggestion: 1 and 2 are taken, so the row is stored as 3
    // and that number is returned. Callers must go on with the returned number.
    EXPECT_EQ(service::AddSubRow(DataDb(), RequestActivities::Table, 1042, entry), 3);
    EXPECT_EQ(Stored(RequestActivities::Table, {1042, 2})[Description].Text(), "Replaced the seal");
    EXPECT_EQ(Stored(RequestActivities::Table, {1042, 3})[Description].Text(), "Tested the pump");

    // The new entry is billable by default; the dialog does not show the flag.
    entry[Description] = "";
    entry[Duration] = "0.5";
    // The key decides which row is written. The entry still carries activity number 2, yet row 3
    // is updated and keeps its number.
    service::UpdateSubRow(DataDb(), RequestActivities::Table, {1042, 3}, entry);
    const Record updated = Stored(RequestActivities::Table, {1042, 3});
    EXPECT_EQ(updated[Description].Text(), "");
    EXPECT_EQ(updated[Duration].Number(), 0.5);
    EXPECT_TRUE(updated[Billable].Bool());

    // Updating a row that does not exist is an error, not a silent write of nothing.
    EXPECT_THROW(service::UpdateSubRow(DataDb(), RequestActivities::Table, {1042, 9}, entry), DatabaseError);

    // Once another workstation has closed the request, its work stays as it was closed with.
    service::MoveRequest(DataDb(), {.requestNo = 1042, .move = service::RequestMove::Close});
    const qint64 rows = CountOf(RequestActivities::Table);
    // Adding, updating and deleting each have to refuse a closed request; the row count and
    // duration below confirm that nothing changed.
    EXPECT_THROW(service::AddSubRow(DataDb(), RequestActivities::Table, 1042, entry), DatabaseError);
    EXPECT_THROW(service::UpdateSubRow(DataDb(), RequestActivities::Table, {1042, 3}, entry), DatabaseError);
    EXPECT_THROW(service::DeleteSubRow(DataDb(), RequestActivities::Table, 1042, 3), DatabaseError);
    EXPECT_EQ(CountOf(RequestActivities::Table), rows);
    EXPECT_EQ(Stored(RequestActivities::Table, {1042, 3})[Duration].Number(), 0.5);
}

/// Closing and re-opening requests add their hours to the contract's and take them off again, exactly.
TEST_F(RequestRules, AContractsHoursUsedAreAddedExactly)
{
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-1"},
                                  {ServiceContracts::CustomerName, "Acme"},
                                  {ServiceContracts::HoursUsed, 0.1}});
    // Reads the row afresh on each call, so every check sees what the preceding change stored.
    const auto hoursUsed = [] { return Stored(ServiceContracts::Table, {"C-1"})[ServiceContracts::HoursUsed]; };
    ASSERT_TRUE(service::ChangeContractUsage(DataDb(), "C-1", 1, 0.2));
    // Compared exactly on purpose: in binary floating point 0.1 + 0.2 gives 0.30000000000000004,
    // and 1.0 - 0.9 falls just short of 0.1. Plain addition of doubles would fail here and drift
    // over many requests.
    EXPECT_EQ(hoursUsed().Number(), 0.3);
    ASSERT_TRUE(service::ChangeContractUsage(DataDb(), "C-1", 1, 0.7));
    EXPECT_EQ(hoursUsed().Number(), 1.0);
    ASSERT_TRUE(service::ChangeContractUsage(DataDb(), "C-1", -2, -0.9));
    EXPECT_EQ(hoursUsed().Number(), 0.1);
    // The request count moves with the hours: 1 + 1 - 2 leaves 0.
    EXPECT_EQ(Stored(ServiceContracts::Table, {"C-1"})[ServiceContracts::RequestsToDate].Integer(), 0);
}

TEST_F(RequestRules, AnItemBringsItsContractOnlyWhenTheContractIsTheCustomersOwn)
{
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Acme"}});
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-2"}, {ServiceContracts::CustomerName, "Brill"}});
    // C-1 is Acme's own contract, C-2 belongs to Brill, and C-9 is not stored at all; only the
    // first is taken.
    const struct {
        QString item;
        QString contract;
        QString taken;
    } cases[] = {{"IT-1", "C-1", "C-1"}, {"IT-2", "C-2", ""}, {"IT-3", "C-9", ""}, {"IT-4", "", ""}};
    for (const auto& each : cases) {
        Add(CustomerInventory::Table, {{CustomerInventory::ItemId, each.item},
                                       {CustomerInventory::CustomerName, "Acme"},
                                       {CustomerInventory::ContractNo, each.contract}});
        const Record item = Stored(CustomerInventory::Table, {each.item});
        // The customer is passed as "acme" while the records say "Acme", so the match must ignore
        // case. The item number is printed to tell which case failed.
        EXPECT_EQ(service::ItemContract(DataDb(), item, "acme"), each.taken) << each.item.toStdString();
    }
}

}
}
