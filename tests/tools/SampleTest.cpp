#include "sample/Sample.h"

#include "foundation/Tables.h"
#include "installer/Installer.h"
#include "platform/database/Database.h"
#include "sample/Names.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vm::sample {
namespace {

void ExpectCounts(const Database& data)
{
    const std::pair<QString, int> counts[] = {
        {Customers::Table, 1000},           {Contacts::Table, 3000},         {Activities::Table, 10'000},
        {ScheduledActivities::Table, 2000}, {SalesOrders::Table, 1000},      {SalesOrdersDetail::Table, 4000},
        {CurrentRequests::Table, 40},       {CompletedRequests::Table, 960}, {Products::Table, 100},
        {SystemUsers::Table, 20},
    };
    for (const auto& [table, count] : counts)
        EXPECT_EQ(data.Select(table).Count(), count) << qPrintable(table);
}

void ExpectNoLooseEnds(const Database& data)
{
    const char* links[][3] = {
        {"Customers", "Industry Type", "Industry Codes"},
        {"Customers", "Sales Territory", "Sales Territories"},
        {"Customers", "Relationship", "Relationship Codes"},
        {"Customers", "Sales Representative", "System Users"},
        {"Contacts", "Role", "Role Names"},
        {"Activities", "Result", "Call Result Codes"},
        {"Scheduled Activities", "Activity Type", "Activity Types"},
        {"Products", "ProductType", "Product Types"},
        {"Projects", "ProjectType", "Project Types"},
        {"Sales Opportunities", "CurrentStatus", "Status Codes"},
        {"Sales Orders", "ShipStatus", "Shipping Status"},
        {"Service Contracts", "ContractType", "Contract Types"},
        {"Current Requests", "ItemId", "Customer Inventory"},
        {"Completed Requests", "RequestType", "Request Types"},
        {"Completed Requests", "Priority", "Priority Codes"},
        {"Completed Requests", "ResolutionCode", "Resolution Codes"},
        {"Known Problems", "Category", "Problem Categories"},
    };
    for (const auto& [table, field, target] : links) {
        const QString used = QString("SELECT DISTINCT [%2] FROM [%1] WHERE Not [%2] Is Null").arg(table, field);
        for (const Record& value : data.Select(used))
            EXPECT_TRUE(data.Find(target, {value[1]})) << table << ": " << qPrintable(value[1].Text());
    }
}

void ExpectOrdersToAddUp(const Database& data)
{
    std::map<qint64, double> lineValues;
    for (const Record& line : data.Select(SalesOrdersDetail::Table))
        lineValues[line[SalesOrdersDetail::OrderNo].Integer()] += line[SalesOrdersDetail::LineValue].Number();
    for (const Record& order : data.Select(SalesOrders::Table)) {
        const Money goods = *order[SalesOrders::ItemTotal].Amount() + *order[SalesOrders::SalesTax].Amount();
        ASSERT_EQ(goods + *order[SalesOrders::FreightTotal].Amount(), order[SalesOrders::TotalValue].Amount());
        ASSERT_NEAR(goods.Number(), lineValues[order[SalesOrders::OrderNo].Integer()], 0.05);
    }
    EXPECT_EQ(data.Find(Counters::Table, {SalesOrders::Table}).value()[Counters::LastNumber].Integer(),
              lineValues.rbegin()->first);
}

TEST(Sample, FillsANewInstallationOnceWithAConsistentOffice)
{
    const QTemporaryDir folder;
    installer::Install(VM_INSTALLATION_SOURCES, folder.path());
    FillOffice(folder.path(), Size::Small);
    EXPECT_THROW(FillOffice(folder.path(), Size::Small), DatabaseError);

    const Database data = Database::Open(folder.filePath("Data.mdb"));
    ExpectCounts(data);
    ExpectNoLooseEnds(data);
    ExpectOrdersToAddUp(data);
    EXPECT_TRUE(data.Find(SystemUsers::Table, {Administrator}).value()[SystemUsers::Administrator].Bool());
    EXPECT_TRUE(data.Find(SystemUsers::Table, {WorkflowUser}).value()[SystemUsers::Workflow].Bool());
    EXPECT_TRUE(data.Find(Contacts::Table, {KnownAccount, KnownContact}));
}

TEST(Sample, HasNamesEnoughForTheLargeOffice)
{
    QSet<QString> names;
    for (int index = 0; index < 100'000; ++index)
        names.insert(FirmAt(index).name.toLower());
    EXPECT_EQ(names.size(), 100'000);
}

}
}
