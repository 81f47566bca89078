#pragma once

#include "platform/database/Database.h"

// The rules of a service contract: the items that it covers and the use made of it.
namespace vm::service {

/// Puts the inventory item under the contract, or under none when `contractId` is empty. Throws when the item has
/// been deleted meanwhile.
void SetItemContract(Database& database, const QString& itemId, const QString& contractId);

/// The contract under which the inventory item stands, when that contract is the customer's own; empty otherwise.
QString ItemContract(const Database& database, const Record& item, const QString& customerName);

/// Adds `requests` and `hours` (either may be negative) to the contract's usage; false when there is no contract.
bool ChangeContractUsage(Database& database, const QString& contractId, int requests, double hours);

}
