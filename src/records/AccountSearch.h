#pragma once

#include "platform/database/Database.h"

namespace vm::records {

/// What an account is searched by, in the order of the search window's boxes.
enum class SearchBy { Customer, Contact, Telephone, Email, Order, Quotation, Request, Contract, Rma, InventoryItem };

struct AccountMatch {
    /// Empty when nothing matched, or when the user has to choose.
    QString customerName;
    /// The tab of the account window that shows what was searched for.
    QString tabKey;
    /// Several accounts have a contact of that name; `ContactsNamed` selects them.
    bool ambiguous = false;
};

inline const QString ContactsNamed = "SELECT * FROM Contacts WHERE [Contact Name] = ? ORDER BY [Customer Name]";

/// The account that the first row matching `text` exactly names. That account may no longer exist.
AccountMatch SearchAccount(const Database& database, SearchBy by, const QString& text);

/// The table whose values can be picked for that search; empty for telephone numbers and e-mail addresses.
QString PickTableOf(SearchBy by);

}
