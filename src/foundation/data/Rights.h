#pragma once

#include "foundation/data/Global.h"
#include "foundation/data/Records.h"

namespace vm::inline data {

/// The bits of a stored access level.
enum class Right { View = 1, Add = 2, Edit = 4, Delete = 8 };

/// Null grants every right, as does 16 or more.
TableAccess AccessFromLevel(const QString& table, const Value& level);

/// The user's access record for the table; without one, every right is granted.
std::optional<TableAccess> AccessTo(const QString& table);
bool HasRight(const QString& table, Right right);
/// The right that saving needs: adding for a new record, editing for an existing one.
bool HasRight(const QString& table, EditMode mode);
/// Whether the user may see the table's rows: the view right, and for the Admin menu's tables being an administrator.
bool MayView(const QString& table);

/// Reads the current user's rights and flags into `Global`, and restricts a workflow user to own rows.
/// Throws when any of that cannot be read, for then nobody knows what the user may do.
void LoadUserAccess();

}
