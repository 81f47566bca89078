#pragma once

#include "foundation/data/Records.h"

// What windows fill their choice boxes with, and single values to show.
namespace vm::inline data {

/// One field of every row of a table, in key order, or of a SELECT; Nulls are left out. Reports a failure itself.
QStringList FillList(const QString& source, int position = 1, const Parameters& parameters = {});

/// The names of an account's contacts, in order. Reports a failure itself.
QStringList ContactsOf(const QString& customerName);

/// One field of the row with that key as it is shown, fractions with two decimals; empty when there is no such row.
QString LookupValue(const QString& table, const Key& key, int position);

/// The name of the user with that id, as printouts show staff; the id itself when no user has a name.
QString StaffName(const QString& userId);

/// The business tables that users may choose from.
QStringList FillTableList();

struct CodeRow {
    QString code;
    QString description;
    qint64 colour = 0;
    QString pictureFile;
};

/// Adds a row to a code table or, given the code that it was loaded with, changes it. Reports a failure itself.
bool SaveLookupRow(const QString& table, const CodeRow& row, const std::optional<QString>& loadedCode = {});

}
