/*
 * Sorts field types into the kinds of value they hold, and finds a table's fields by 1-based
 * position or by name without regard to case.
 */
#include "platform/database/Catalogue.h"

#include "platform/database/DatabaseError.h"

namespace vm::inline database {

bool IsNumeric(FieldType type)
{
    // Relies on the order of the enumerators: a type placed between Byte and Double counts as
    // numeric, as Currency does now.
    return type >= FieldType::Byte && type <= FieldType::Double;
}

bool IsTextual(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

ValueKind KindOf(FieldType type)
{
    if (IsNumeric(type))
        return ValueKind::Figure;
    return type == FieldType::Date ? ValueKind::Moment : ValueKind::Text;
}

ValueKind KindOf(const FieldInfo& field)
{
    // A Memo field stays text whatever its name.
    if (field.type == FieldType::Text && field.name.endsWith(u"code", Qt::CaseInsensitive))
        return ValueKind::Code;
    return KindOf(field.type);
}

const FieldInfo& TableInfo::Field(int position) const
{
    if (position < 1 || position > FieldCount()) {
        throw DatabaseError(DatabaseError::UnknownField,
                            QStringLiteral("The table '%1' has no field %2.").arg(name, QString::number(position)));
    }
    // Position 1 is fields[0].
    return fields[position - 1];
}

std::optional<int> TableInfo::PositionOf(QStringView fieldName) const
{
    for (int index = 0; index < FieldCount(); ++index) {
        if (fieldName.compare(fields[index].name, Qt::CaseInsensitive) == 0)
            return index + 1;
    }
    return {};
}

}
