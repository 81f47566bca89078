#pragma once

#include <QString>

// The user's settings, shared by all of Velmora's programs. Sections and keys ignore letter case.
namespace vm::inline system {

QString GetSetting(const QString& section, const QString& key, const QString& fallback = {});
/// `fallback` when the setting is absent or does not start with a number.
qint64 GetNumberSetting(const QString& section, const QString& key, qint64 fallback = 0);
/// On for "True" and for any number but 0; `fallback` when the setting is absent or unreadable.
bool GetSwitchSetting(const QString& section, const QString& key, bool fallback = false);
/// Answers false when the settings file cannot be written.
bool SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key);

}
