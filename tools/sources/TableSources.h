#pragma once

#include "platform/database/Catalogue.h"
#include "sources/SourceFile.h"

namespace vm::sources {

/// The database that holds a table. A layout that only lends its fields and captions lies in none.
enum class Home { None, Data, Definitions, PostOffice };

struct FieldSource {
    FieldInfo info;
    /// The name of the field's position in the code.
    QString id;
    QString caption;
    QString toolTip;
    QString format;
    /// 0 left, 1 right, 2 centre.
    int alignment = 0;
    bool hidden = false;
};

/// What Table Definitions says about a business table.
struct TableDefinition {
    QString displayName;
    bool offersSort = false;
    bool offersClose = false;
    bool hasCounter = false;
    bool takesCustomFields = false;
    QString ownerField;
};

struct TableSource {
    Place place;
    QString name;
    /// The name of the table's struct in the code.
    QString id;
    Home home = Home::None;
    int keyFieldCount = 0;
    std::vector<QStringList> indexes;
    std::vector<FieldSource> fields;
    TableDefinition definition;
    /// The key of the table's Field Definitions rows; empty when it has none.
    QString fieldDefinitionsKey;

    TableInfo Info() const;
};

/// The tables of all features, checked, with borrowed layouts filled in.
std::vector<TableSource> ReadTables(const QString& folder);

}
