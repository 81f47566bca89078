// Another workstation for the tests of concurrent billing: bills the activities of the database that it is given.
// usage: test_biller DATABASE; the exit code is 0 when every invoice was written.
#include "platform/database/Database.h"
#include "sales/Billing.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    try {
        vm::Database::SetPatience(std::chrono::seconds(60));
        vm::Database database = vm::Database::Open(QString::fromLocal8Bit(argv[1]));
        vm::sales::BillingOptions options;
        options.sources[int(vm::sales::BillingSource::Activities)] = true;
        options.userId = "other";
        const auto outcome = vm::sales::RunBilling(database, options);
        for (const auto& failure : outcome.failures)
            std::cerr << qPrintable(failure.text) << '\n';
        return outcome.failures.empty() ? 0 : 1;
    } catch (const vm::DatabaseError& error) {
        std::cerr << qPrintable(error.Text()) << '\n';
        return 1;
    }
}
