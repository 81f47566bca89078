#pragma once

#include "platform/database/Database.h"

#include <QObject>

#include <functional>

// The business database and the definitions database, which stay open for the whole run.
namespace vm::inline data {

/// Takes both folders from the settings and opens the definitions database, offering to repair or locate it.
/// False when the user declined or that did not help.
[[nodiscard]] bool OpenDefinitionsDatabase();

/// Throws while the definitions database is not open.
Database& DefinitionsDb();
/// The business database of `Global.DataFolder`, opened at first use. When it cannot be opened, the user is told or
/// offered a repair, and then this throws.
Database& DataDb();
/// The one of the two that holds the table which `source` names or selects from.
Database& DatabaseOf(const QString& source);

/// Asks with message 11 whether to repair the damaged file, and repairs it on Yes; true when it was repaired. The
/// engine's every report of damage leads here: at once where `RepairingDamage` guards the work, else once the work at
/// hand has ended.
bool OfferRepair(const QString& path);

/// Runs `work`. When it meets damage in a file while no write is open, the repair is offered there and then, and once
/// the file is repaired `work` runs once more, so that the user's operation goes on. Any other failure, a declined or
/// failed repair, and the failure of that second run go to the caller. Work that had printed, written a file, sent
/// something or committed a write before it met the damage is not run again: it ends with the repair, message 1010
/// tells the user what it had done, and the answer is false.
bool RepairingDamage(const std::function<void()>& work);
/// Offers now the repair of the files in which damage was met; true when there were some and each was repaired.
bool RepairDamageMet();
/// Runs `then` once no repair is being asked for: at once, or after the open question has been answered and the
/// repair, if any, done. A failure that comes while the question stands, such as a grid's rows that could not be
/// shown, waits so for its outcome rather than be told over it. Nothing runs once `context` is gone.
void AfterRepairOffer(QObject& context, std::function<void()> then);
/// How many repairs have succeeded in this run: what failed to read before one may read since.
int RepairsDone();

/// Makes `folder` the data folder; the next use opens its database.
void UseDataFolder(const QString& folder);
void CloseDatabases();

/// The path of a file in the data folder, whatever its letter case.
QString DataFile(const QString& name);

}
