/*
 * Keeps a specification as one header row and one row for each field pair, tied together by its
 * name. Storing removes what has that name and writes it afresh, reading puts both parts together
 * again, and both go through the same condition on the pairs table.
 */
#include "outlook/Specification.h"

#include "foundation/Tables.h"
#include "foundation/data/Records.h"
#include "platform/database/Dialect.h"

namespace vm::outlook {
namespace {

using Header = ExportSpecifications;
using Pair = ExportSpecificationDetail;

// Shared by the query and the deletion, so both always mean the same rows. The name is left as a
// parameter for the caller to bind.
QString PairsOfOne(const SpecificationTables& tables)
{
    return "FROM " + Bracketed(tables.pairs) + " WHERE [Name] = ?";
}

}

void StoreSpecification(Database& database, const SpecificationTables& tables, const Specification& specification)
{
    database.Transact([&] {
        // Runs its own `Transact` inside this one, so `Database` must go on allowing nested calls.
        RemoveSpecification(database, tables, specification.name);
        database.Insert(tables.headers, {{Header::SpecName, specification.name},
                                         {Header::Application, "Outlook"},
                                         {Header::FolderName, specification.folderName},
                                         {Header::TableName, specification.tableName},
                                         {Header::OverWrite, specification.overwrite}});
        for (const FieldPair& pair : specification.pairs)
            StoreRecord(database, tables.pairs, {specification.name, pair.OutlookField, pair.TableField});
    });
}

std::optional<Specification> ReadSpecification(const Database& database, const SpecificationTables& tables,
                                               const QString& name)
{
    const auto header = database.Find(tables.headers, {name});
    // The header alone decides whether a specification exists; pairs without one are not looked
    // at.
    if (!header)
        return {};
    Specification specification{.name = name,
                                .folderName = (*header)[Header::FolderName].Text(),
                                .tableName = (*header)[Header::TableName].Text(),
                                .overwrite = (*header)[Header::OverWrite].Bool()};
    for (const Record& row : database.SelectAll("SELECT * " + PairsOfOne(tables) + " ORDER BY SourceField", {name}))
        specification.pairs.push_back({row[Pair::SourceField].Text(), row[Pair::DestinationField].Text()});
    return specification;
}

bool RemoveSpecification(Database& database, const SpecificationTables& tables, const QString& name)
{
    bool found = false;
    database.Transact([&] {
        // Pairs are deleted even where no header exists, but only the header counts for the
        // answer.
        database.Execute("DELETE * " + PairsOfOne(tables), {name});
        found = database.Delete(tables.headers, {name});
    });
    return found;
}

}
