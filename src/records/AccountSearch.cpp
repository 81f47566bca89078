/*
 * Finds the customer account that a search text leads to, together with the key of the tab on
 * which the match stands. Kinds of search whose text is a table's key share one lookup through
 * `KeyedTableOf`; telephone and e-mail try the customers first and then the contacts, and what
 * remains is a contact's name. No match gives no error, so callers must look at the account
 * itself.
 */
#include "records/AccountSearch.h"

#include "foundation/Tables.h"

namespace vm::records {
namespace {

struct KeyedTable {
    QString table;
    int accountPosition;
};

/// The table of which the search's text is a key, if there is one.
std::optional<KeyedTable> KeyedTableOf(SearchBy by)
{
    // A kind added here is at once served by both `SearchAccount` and `PickTableOf`.
    switch (by) {
    case SearchBy::Customer:
        return KeyedTable{Customers::Table, Customers::CustomerName};
    case SearchBy::Order:
        return KeyedTable{SalesOrders::Table, SalesOrders::CustomerName};
    case SearchBy::Quotation:
        return KeyedTable{Quotations::Table, Quotations::CustomerName};
    case SearchBy::Request:
        return KeyedTable{CurrentRequests::Table, CurrentRequests::CustomerName};
    case SearchBy::Contract:
        return KeyedTable{ServiceContracts::Table, ServiceContracts::CustomerName};
    case SearchBy::Rma:
        return KeyedTable{RMAs::Table, RMAs::CustomerName};
    case SearchBy::InventoryItem:
        return KeyedTable{CustomerInventory::Table, CustomerInventory::CustomerName};
    default:
        return {};
    }
}

const QString AddressTab = "Address";
const QString ContactsTab = "Contacts";

/// The first account, by name, of the table's rows in which one of the fields holds `text`.
QString FirstAccountWith(const Database& database, const QString& table, const QStringList& fields, const QString& text)
{
    // Two fields A and B give "A = ? Or B = ?", so the text is bound once for each field.
    const QString select = "SELECT MIN([Customer Name]) FROM " + table + " WHERE " + fields.join(" = ? Or ") + " = ?";
    return database.SelectValue(select, Parameters(fields.size(), text)).Text();
}

AccountMatch ByDetail(const Database& database, const QString& accountField, const QStringList& contactFields,
                      const QString& text)
{
    if (const QString account = FirstAccountWith(database, Customers::Table, {accountField}, text); !account.isEmpty())
        return {account, AddressTab};
    // The contacts tab is named even if this lookup finds nothing either.
    return {FirstAccountWith(database, Contacts::Table, contactFields, text), ContactsTab};
}

AccountMatch FindContactAccount(const Database& database, const QString& name)
{
    const RecordSet contacts = database.Select(ContactsNamed, {name});
    // A second row is enough to settle that the name is ambiguous; the account is then left empty
    // rather than guessed.
    if (contacts.CountUpTo(2) > 1)
        return {.tabKey = ContactsTab, .ambiguous = true};
    // Without a contact an empty record stands in for the missing row.
    return {contacts.At(0).value_or(Record())[Contacts::CustomerName].Text(), ContactsTab};
}

}

AccountMatch SearchAccount(const Database& database, SearchBy by, const QString& text)
{
    if (const auto keyed = KeyedTableOf(by)) {
        // The account window's tabs are keyed by the tables that they list.
        return {database.Find(keyed->table, {text}).value_or(Record())[keyed->accountPosition].Text(),
                by == SearchBy::Customer ? AddressTab : keyed->table};
    }
    if (by == SearchBy::Telephone)
        return ByDetail(database, "TelephoneNo", {"[Business Phone]", "[Home Phone]", "[Mobile Phone]"}, text);
    if (by == SearchBy::Email)
        return ByDetail(database, "[EMail Address]", {"[EMail Address]"}, text);
    // Any kind not handled above ends here, so a new one would be searched as a contact's name.
    return FindContactAccount(database, text);
}

QString PickTableOf(SearchBy by)
{
    // Contacts are named here because `KeyedTableOf` has no case for them; telephone and e-mail
    // give an empty table name.
    return by == SearchBy::Contact ? Contacts::Table : KeyedTableOf(by).value_or(KeyedTable{}).table;
}

}
