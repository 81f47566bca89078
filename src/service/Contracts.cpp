#include "service/Contracts.h"

#include "foundation/Tables.h"

namespace vm::service {

void SetItemContract(Database& database, const QString& itemId, const QString& contractId)
{
    if (!database.Update(CustomerInventory::Table, {itemId}, {{CustomerInventory::ContractNo, contractId}}))
        throw DatabaseError(DatabaseError::RowNotFound, "The item has been deleted meanwhile.");
}

bool ChangeContractUsage(Database& database, const QString& contractId, int requests, double hours)
{
    const auto contract = database.Find(ServiceContracts::Table, {contractId});
    if (!contract)
        return false;
    return database.Update(
        ServiceContracts::Table, {contractId},
        {{ServiceContracts::RequestsToDate, (*contract)[ServiceContracts::RequestsToDate].Integer() + requests},
         {ServiceContracts::HoursUsed, (*contract)[ServiceContracts::HoursUsed].Number() + hours}});
}

}
