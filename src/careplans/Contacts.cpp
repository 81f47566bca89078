/*
 * Selects the contacts by a bound account name, so quotes in it need no escaping.
 */
#include "careplans/Contacts.h"

#include "foundation/Tables.h"
#include "foundation/data/Lookups.h"

namespace vm::careplans {

QStringList ContactNamesOf(const QString& account)
{
    return FillList("SELECT * FROM [Contacts] WHERE [Customer Name] = ? ORDER BY [Contact Name]", Contacts::ContactName,
                    {account});
}

}
