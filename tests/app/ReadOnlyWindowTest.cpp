// A record window whose Save is disabled offers no command that changes its record, so that nothing is changed on
// screen that could never be kept.
#include "support/OfficeTest.h"

#include <QAbstractButton>

namespace vm::test {
namespace {

class ReadOnlyWindows : public OfficeTest {};

// Every case is stored and granted first, then a single login serves them all, so the windows are
// opened one after another in the same session.
TEST_F(ReadOnlyWindows, OfferNoCommandThatChangesTheirRecordOrItsRows)
{
    Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
    // `key` opens the record and `row` gives it one line, its fields set by number: {1, 7}, {2,
    // 1}, {3, "PUMP"} belongs to the record with key 7. The service contract's row is tied to C-7
    // by ContractNo instead, and is item IT-8 because an earlier case already stores IT-7.
    const struct {
        QString table;
        Key key;
        QString rowTable;
        FieldValues row;
    } cases[] = {
        {Quotations::Table, {7}, QuotationsDetail::Table, {{1, 7}, {2, 1}, {3, "PUMP"}}},
        {SalesOrders::Table, {7}, SalesOrdersDetail::Table, {{1, 7}, {2, 1}, {3, "PUMP"}}},
        {PurchaseOrders::Table, {7}, PurchaseOrdersDetail::Table, {{1, 7}, {2, 1}, {3, "PUMP"}}},
        {RMAs::Table, {7}, RMAItems::Table, {{1, 7}, {2, 1}}},
        {CustomerInventory::Table, {"IT-7"}, ItemConfiguration::Table, {{1, "IT-7"}, {2, 1}}},
        {CurrentRequests::Table, {7}, RequestActivities::Table, {{1, 7}, {2, 1}}},
        {ServiceContracts::Table,
         {"C-7"},
         CustomerInventory::Table,
         {{CustomerInventory::ItemId, "IT-8"}, {CustomerInventory::ContractNo, "C-7"}}},
        {CustomerCarePlans::Table, {"Welcome"}, CustomerCarePlansSteps::Table, {{1, "Welcome"}, {2, 1}}},
        {Scripts::Table, {"Survey"}, ScriptsDetail::Table, {{1, "Survey"}, {2, 1}}},
    };
    AddUser("viewer");
    for (const auto& each : cases) {
        // Filling field 1 alone is enough, as each key here has a single value.
        Add(each.table, {{1, each.key.front()}});
        Add(each.rowTable, each.row);
        Grant("viewer", each.table, 1);
    }
    LogIn("viewer");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.table.toStdString());
        RecordWindow* window = OpenStoredRecord(each.table, each.key);
        ASSERT_TRUE(window);
        Settle();
        // findChildren looks through all levels, so buttons nested inside tabs or frames are
        // checked too.
        for (const auto* button : window->findChildren<QAbstractButton*>()) {
            const QString name = button->objectName();
            if (name.startsWith("SubButton") || name == "CloseRequest" || name == "RaiseOrder") {
                EXPECT_FALSE(button->isEnabled()) << name.toStdString();
            }
        }
        // remove() changes the string in place and `each` is const, hence the copy.
        Screenshot(*window, "ReadOnly" + QString(each.table).remove(' '));
        // A double-click on a row opens no dialog either.
        if (auto* grid = window->findChild<Grid*>("TDBGrid1"); grid && grid->HasRows()) {
            // The row is made current before the signal goes out, as it would be by a real
            // double-click.
            grid->SetCurrentRow(0);
            Q_EMIT grid->RowActivated();
        }
        window->Close();
        Settle();
    }
}

}
}
