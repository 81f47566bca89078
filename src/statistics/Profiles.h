#pragma once

#include "platform/database/Database.h"

// Named settings of a cross-tabulation, kept in the definitions database for every workstation.
namespace vm::statistics {

struct Profile {
    QString name;
    QString table;
    QString xField;
    QString yField;
    /// 0 count, 1 sum, 2 average.
    int calculation = 0;
    QString calculationField;
    /// The place of the grouping in a date axis's list; -1 for an axis that is not grouped.
    int xDateGrouping = -1;
    int yDateGrouping = -1;
    QString criteria;
    /// The chosen codes of a coded axis; empty for an axis that is not coded, or has none chosen.
    QStringList xCodes;
    QStringList yCodes;
};

/// None when there is no profile of that name.
std::optional<Profile> LoadProfile(const Database& definitions, const QString& name);
/// Adds the profile, or replaces the one of its name, whole or not at all.
void SaveProfile(Database& definitions, const Profile& profile);
/// Nothing happens when there is no such profile.
void DeleteProfile(Database& definitions, const QString& name);
bool ProfileExists(const Database& definitions, const QString& name);

/// Codes as they are stored: each followed by ";". What follows the last ";" is not a code.
QString JoinCodes(const QStringList& codes);
QStringList SplitCodes(const QString& stored);

}
