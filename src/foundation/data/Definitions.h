#pragma once

#include "platform/database/Value.h"

#include <QHash>

// Texts and reference data of the definitions database. What cannot be read counts as absent: nothing here throws.
namespace vm::inline data {

/// A row of Form Captions.
struct ItemTexts {
    QString caption;
    QString toolTip;
    bool hidden = false;
};

/// A row of Field Definitions.
struct FieldTexts : ItemTexts {
    QString numberFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// A window's rows, by case-folded item key.
QHash<QString, ItemTexts> CaptionsOf(const QString& windowKey);
QString GetCaptionText(const QString& windowKey, const QString& itemKey);
QString GetToolTipText(const QString& windowKey, const QString& itemKey);

/// A table's rows, by field position.
std::map<int, FieldTexts> FieldDefinitionsOf(const QString& table);

/// The values of a list of Option Lists, in the order of their keys.
QStringList OptionList(const QString& listName);
QString OptionValue(const QString& listName, const QString& option);

/// How many fields the table has as designed; those after them are custom fields.
int StandardFieldCount(const QString& table);

}
