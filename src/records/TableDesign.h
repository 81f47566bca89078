#pragma once

#include "platform/database/Database.h"

// Changes to the design of business tables. Each is whole or absent, and throws when it is absent.
namespace vm::records {

struct CustomField {
    QString name;
    FieldType type = FieldType::Text;
    /// For a Text field.
    int size = 0;
    bool mandatory = false;
    QString caption;
    QString toolTip;
};

/// The table and, for either table of service requests, the other one, which always has the same fields.
QStringList TablesSharingFields(const QString& table);

/// Adds the field at the end of those tables, each with its row in Field Definitions.
void AppendCustomField(Database& data, Database& definitions, const QString& table, const CustomField& field);
/// Takes the field out of those tables, and moves the definitions of later fields up with them.
void DropCustomField(Database& data, Database& definitions, const QString& table, const QString& fieldName);

/// Sets which fields, by name, are required. A text field that is not required may hold the empty text.
void SetMandatoryFields(Database& data, const QString& table, const std::map<QString, bool>& required);

}
