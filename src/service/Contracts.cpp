/*
 * Reads and changes how inventory items and service contracts relate, without keeping any state:
 * each function works on the database passed in. An item points to its contract by id, and the
 * contract's row carries the running usage totals.
 */
#include "service/Contracts.h"

#include "foundation/Tables.h"
#include "platform/values/Exact.h"

namespace vm::service {

void SetItemContract(Database& database, const QString& itemId, const QString& contractId)
{
    // Update is false when no row has this id, which is turned into an exception so that the
    // caller can't go on as if the item were covered.
    if (!database.Update(CustomerInventory::Table, {itemId}, {{CustomerInventory::ContractNo, contractId}}))
        throw DatabaseError(DatabaseError::RowNotFound, "The item has been deleted meanwhile.");
}

QString ItemContract(const Database& database, const Record& item, const QString& customerName)
{
    const QString contract = item[CustomerInventory::ContractNo].Text();
    const auto covering = contract.isEmpty() ? std::nullopt : database.Find(ServiceContracts::Table, {contract});
    // With a contract held by "Acme", a customer name of "ACME" gets the id back, while "Apex"
    // gets an empty text.
    if (!covering || (*covering)[ServiceContracts::CustomerName].Text().compare(customerName, Qt::CaseInsensitive) != 0)
        return {};
    return contract;
}

bool ChangeContractUsage(Database& database, const QString& contractId, int requests, double hours)
{
    const auto contract = database.Find(ServiceContracts::Table, {contractId});
    if (!contract)
        return false;
    // Both totals are worked from the row just read: 4 requests and 2.5 hours, changed by -1 and
    // -0.5, become 3 and 2.
    return database.Update(
        ServiceContracts::Table, {contractId},
        {{ServiceContracts::RequestsToDate, (*contract)[ServiceContracts::RequestsToDate].Integer() + requests},
         {ServiceContracts::HoursUsed,
          (Exact((*contract)[ServiceContracts::HoursUsed].Number()) + Exact(hours)).Number()}});
}

}
