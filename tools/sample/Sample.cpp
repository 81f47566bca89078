/*
 * Fills an installation without accounts in a single transaction, with one Office passed from step
 * to step.
 */
#include "sample/Sample.h"

#include "foundation/Tables.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "sample/Office.h"

namespace vm::sample {

void FillOffice(const QString& folder, Size size)
{
    Database data = Database::Open(PathIn(folder, "Data.mdb"));
    data.Transact([&] {
        if (!data.Select(Customers::Table).IsEmpty())
            throw DatabaseError(DatabaseError::Failed, QStringLiteral("%1 already holds accounts.").arg(folder));
        Office office{.data = data, .scale = size == Size::Large ? 100 : 1, .today = Today()};
        // The order matters: sales and service pick from the users, products and accounts already
        // in the office.
        AddFirm(office);
        AddCatalogue(office);
        AddAccounts(office);
        AddSales(office);
        AddService(office);
    });
}

}
