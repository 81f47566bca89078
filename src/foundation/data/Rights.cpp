/*
 * Loads the current user's rights into Global and answers questions about them from there. Each
 * stored level is split into four flags for its table, which HasRight and MayView look up without
 * reading the database again. LoadUserAccess therefore has to run, with CurrentUserId set, before
 * the answers hold for that user.
 */
#include "foundation/data/Rights.h"

#include "foundation/Tables.h"

namespace vm::inline data {
namespace {

std::vector<RestrictedTable> LoadRestrictedTables()
{
    std::vector<RestrictedTable> tables;
    for (const Record& row : DefinitionsDb().SelectAll(TableDefinitions::Table)) {
        // A table without an owner field has nothing to tell a user's own rows by, and is left
        // out.
        if (const QString owner = row[TableDefinitions::OwnerField].Text(); !owner.isEmpty())
            tables.push_back({row[TableDefinitions::TableName].Text(), owner});
    }
    return tables;
}

}

TableAccess AccessFromLevel(const QString& table, const Value& level)
{
    constexpr qint64 everything = 15;
    // Level 5 is 1 + 4, so it grants viewing and editing; 20 is cut to 15 and grants everything,
    // and -1 is raised to 0 and grants nothing.
    const qint64 bits = level.IsNull() ? everything : std::clamp<qint64>(level.Integer(), 0, everything);
    const auto grants = [bits](Right right) { return (bits & static_cast<int>(right)) != 0; };
    // The values follow the order of TableAccess's members, where viewing comes last, not the
    // order of the bits.
    return {table, grants(Right::Add), grants(Right::Edit), grants(Right::Delete), grants(Right::View)};
}

std::optional<TableAccess> AccessTo(const QString& table)
{
    for (const TableAccess& access : Global.UserAccess) {
        if (access.TableName.compare(table, Qt::CaseInsensitive) == 0)
            return access;
    }
    return {};
}

bool HasRight(const QString& table, Right right)
{
    const TableAccess access = AccessTo(table).value_or(TableAccess());
    switch (right) {
    case Right::View:
        return access.CanView;
    case Right::Add:
        return access.CanAdd;
    case Right::Edit:
        return access.CanEdit;
    case Right::Delete:
        return access.CanDelete;
    }
    // Reached only with a value outside the enum.
    return false;
}

bool HasRight(const QString& table, EditMode mode)
{
    return HasRight(table, mode == EditMode::New ? Right::Add : Right::Edit);
}

bool MayView(const QString& table)
{
    const QStringList administrative{SystemUsers::Table, FieldDefinitions::Table, FormCaptions::Table};
    // An administrator still needs the view right, and the view right alone does not open these
    // three tables.
    return HasRight(table, Right::View) &&
           (Global.IsAdministrator || !administrative.contains(table, Qt::CaseInsensitive));
}

void LoadUserAccess()
{
    Database& database = DataDb();
    const auto user = database.Find(SystemUsers::Table, {Global.CurrentUserId});
    if (!user)
        throw DatabaseError(DatabaseError::RowNotFound, "There is no user " + Global.CurrentUserId + ".");

    // The rows are gathered apart, so that a throw while they are read leaves the rights in Global
    // as they were.
    std::vector<TableAccess> access;
    for (const Record& row :
         database.SelectAll("SELECT * FROM [System User Access] WHERE USERID = ?", {Global.CurrentUserId}))
        access.push_back(AccessFromLevel(row[SystemUserAccess::TableName].Text(), row[SystemUserAccess::AccessLevel]));

    Global.UserAccess = std::move(access);
    Global.IsAdministrator = (*user)[SystemUsers::Administrator].Bool();
    Global.HasBillingAccess = (*user)[SystemUsers::BillingAccess].Bool();
    Global.RestrictRecords = (*user)[SystemUsers::Workflow].Bool();
    database.RestrictTo(Global.CurrentUserId,
                        Global.RestrictRecords ? LoadRestrictedTables() : std::vector<RestrictedTable>());
}

}
