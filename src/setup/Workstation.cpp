/*
 * Stores a set-up in two places: the user as a row of the "System Users" table, the workstation's
 * choices under "Options" in the settings. Callers ask HasUser() first to choose between AddUser()
 * and ReplacePassword(), which both store the hash of the password and not its text.
 */
#include "setup/Workstation.h"

#include "platform/system/Passwords.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include "Product.h"

namespace vm::setup {

namespace {

const QString SystemUsers = "System Users";
// Field positions in the table, counted from 1.
enum Position { UserId = 1, UserName = 2, Password = 10, Administrator = 11 };

}

bool HasUser(const Database& data, const QString& userId)
{
    return data.Find(SystemUsers, {userId}).has_value();
}

void AddUser(Database& data, const QString& userId, const QString& password)
{
    data.Insert(SystemUsers,
                {{UserId, userId}, {UserName, userId}, {Password, HashPassword(password)}, {Administrator, true}});
}

void ReplacePassword(Database& data, const QString& userId, const QString& password)
{
    // Only the password is written, so the name and the administrator flag stay. The update finds
    // no row when the user was deleted after HasUser() had answered.
    if (!data.Update(SystemUsers, {userId}, {{Password, HashPassword(password)}}))
        throw DatabaseError(DatabaseError::RowNotFound, "The user was deleted on another workstation.");
}

QString KnownDataFolder()
{
    const QString folder = GetSetting("Options", "Data Location");
    return folder.isEmpty() ? DefaultDatabaseFolder() : RealPath(folder);
}

bool SaveWorkstationSettings(const QString& userId, const QString& folder)
{
    // "Data Location" comes last: a workstation that has it counts as set up.
    const std::pair<QString, QString> settings[] = {{"User Id", userId},
                                                    {"Application Name", ProductText},
                                                    {"Definitions Location", folder},
                                                    {"PostOffice", folder},
                                                    {"Data Location", folder}};
    // Stops at the first entry that fails: without "PostOffice", "Data Location" is not written
    // either, though the entries before them stay.
    return std::ranges::all_of(settings,
                               [](const auto& entry) { return SaveSetting("Options", entry.first, entry.second); });
}

}
