#pragma once

#include "platform/database/Database.h"

// What setting up a workstation writes.
namespace vm::setup {

bool HasUser(const Database& data, const QString& userId);
/// The new user is an administrator, named like the id.
void AddUser(Database& data, const QString& userId, const QString& password);
void ReplacePassword(Database& data, const QString& userId, const QString& password);

/// The folder of an earlier set-up, or else the default one.
QString KnownDataFolder();
/// Makes `folder` the place of all three databases. False when the settings cannot be written.
[[nodiscard]] bool SaveWorkstationSettings(const QString& userId, const QString& folder);

}
