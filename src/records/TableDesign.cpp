/*
 * Changes the fields of business tables and keeps the rows of Field Definitions in step with them.
 * Adding and dropping a field run in one transaction over both databases, once for each table that
 * TablesSharingFields names, so a failure in the second table also undoes the first. Setting
 * mandatory fields touches the data database alone, and just the table that was given.
 */
#include "records/TableDesign.h"

#include "foundation/Tables.h"

#include <QRegularExpression>

namespace vm::records {
namespace {

// Throws before AppendCustomField opens its transaction, so a bad name changes nothing.
void CheckFieldName(const QString& name)
{
    static const QRegularExpression forbidden(R"([.!`\[\]\p{Cc}])");
    if (name.contains(forbidden)) {
        throw DatabaseError(DatabaseError::Syntax, "A field's name cannot contain . ! ` [ ] or control characters.");
    }
}

// Definitions are keyed by table and position, so a gap left by a dropped field would give later
// fields the wrong captions.
void RemoveFieldDefinition(Database& definitions, const QString& table, int position)
{
    definitions.Delete(FieldDefinitions::Table, {table, position});
    const QString later =
        "SELECT FIELDPOS FROM [Field Definitions] WHERE TABLENAME = ? And FIELDPOS > ? ORDER BY FIELDPOS";
    // Ascending order matters: after 5 is deleted, 6 becomes 5 and then 7 becomes 6. In the other
    // order, 7 would meet the row that still holds 6.
    for (const Record& row : definitions.SelectAll(later, {table, position}))
        definitions.Update(FieldDefinitions::Table, {table, row[1]},
                           {{FieldDefinitions::FieldPos, row[1].Integer() - 1}});
}

}

QStringList TablesSharingFields(const QString& table)
{
    const QStringList requests{CurrentRequests::Table, CompletedRequests::Table};
    return requests.contains(table) ? requests : QStringList{table};
}

void AppendCustomField(Database& data, Database& definitions, const QString& table, const CustomField& field)
{
    CheckFieldName(field.name);
    const bool isText = field.type == FieldType::Text;
    data.TransactWith(definitions, [&] {
        for (const QString& each : TablesSharingFields(table)) {
            data.AppendField(each, {.name = field.name,
                                    .type = field.type,
                                    .size = isText ? field.size : 0,
                                    .required = field.mandatory,
                                    .allowZeroLength = isText && !field.mandatory});
            // The new field is the last one, so the count taken after the append is its position:
            // 13 in a table that had 12.
            const int position = data.Table(each).FieldCount();
            // A row may be left over from a field that was removed by other means.
            definitions.Delete(FieldDefinitions::Table, {each, position});
            definitions.Insert(FieldDefinitions::Table,
                               {{FieldDefinitions::TableName, each},
                                {FieldDefinitions::FieldPos, position},
                                {FieldDefinitions::Caption, field.caption},
                                {FieldDefinitions::ToolTipText, field.toolTip},
                                {FieldDefinitions::NumberFormat, field.type == FieldType::Currency ? "Currency" : ""}});
        }
    });
}

void DropCustomField(Database& data, Database& definitions, const QString& table, const QString& fieldName)
{
    data.TransactWith(definitions, [&] {
        for (const QString& each : TablesSharingFields(table)) {
            // The position must be read before the drop, since the field has none afterwards. The
            // sister table may lack the field and is then passed over, but a missing field in the
            // named table is an error.
            const auto position = data.Table(each).PositionOf(fieldName);
            if (!position && each != table)
                continue;
            data.DropField(each, fieldName);
            RemoveFieldDefinition(definitions, each, position.value());
        }
    });
}

void SetMandatoryFields(Database& data, const QString& table, const std::map<QString, bool>& required)
{
    data.Transact([&] {
        const TableInfo design = data.Table(table);
        for (const auto& [name, isRequired] : required) {
            data.SetRequired(table, name, isRequired);
            const int position = design.PositionOf(name).value();
            // Key fields come first in a table, so with a key of two fields positions 1 and 2 are
            // refused. The throw also undoes the changes made earlier in the loop.
            if (position <= design.keyFieldCount && !isRequired)
                throw DatabaseError(DatabaseError::Required,
                                    "'" + name + "' is part of the key, and so is always required.");
            if (IsTextual(design.Field(position).type))
                data.SetAllowZeroLength(table, name, !isRequired);
        }
    });
}

}
