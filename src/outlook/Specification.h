#pragma once

#include "platform/database/Database.h"

namespace vm::outlook {

struct FieldPair {
    QString OutlookField;
    QString TableField;
};

/// How the rows of a table and the items of a folder correspond.
struct Specification {
    QString name;
    QString folderName;
    QString tableName;
    bool overwrite = false;
    std::vector<FieldPair> pairs;
};

/// Imports and exports keep their specifications in two pairs of tables of the same layout.
struct SpecificationTables {
    QString headers;
    QString pairs;
};

/// Replaces all that is stored under its name, as one write. Of two pairs with one Outlook field, the later counts.
void StoreSpecification(Database& database, const SpecificationTables& tables, const Specification& specification);
/// Its pairs come in the order of their Outlook fields.
std::optional<Specification> ReadSpecification(const Database& database, const SpecificationTables& tables,
                                               const QString& name);
/// False when there is none of that name.
bool RemoveSpecification(Database& database, const SpecificationTables& tables, const QString& name);

}
