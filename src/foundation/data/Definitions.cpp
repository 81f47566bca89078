/*
 * Reads captions, field texts, options and field counts from the definitions database at each
 * call, keeping no copy here. Reads of several rows go through Rows, single fields through
 * FieldOf. Both run under RepairingDamage, so a read may bring up the repair question and run a
 * second time, and both turn a remaining DatabaseError into an empty result.
 */
#include "foundation/data/Definitions.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"

namespace vm::inline data {
namespace {

std::vector<Record> Rows(const QString& statement, const Parameters& parameters)
{
    // Assigned only when SelectAll returns, so a second run replaces the rows and does not append
    // to them.
    std::vector<Record> rows;
    try {
        RepairingDamage([&] { rows = DefinitionsDb().SelectAll(statement, parameters); });
    } catch (const DatabaseError&) {
        return {};
    }
    return rows;
}

Value FieldOf(const QString& table, const Key& key, int position)
{
    Value value;
    try {
        // A missing row is replaced by a default Record before `position` is read, so the caller
        // gets no sign of whether the row was there.
        RepairingDamage([&] { value = DefinitionsDb().Find(table, key).value_or(Record())[position]; });
    } catch (const DatabaseError&) {
        return {};
    }
    return value;
}

Qt::Alignment AlignmentOf(qint64 stored)
{
    // Any number other than 1 and 2, such as 0 or 7, counts as left.
    return stored == 1 ? Qt::AlignRight : stored == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

}

QHash<QString, ItemTexts> CaptionsOf(const QString& windowKey)
{
    QHash<QString, ItemTexts> captions;
    for (const Record& row : Rows("SELECT * FROM [Form Captions] WHERE FormKey = ?", {windowKey})) {
        // Lookups in the result must fold their key too. Of rows whose item keys differ only in
        // case, the last one read stays.
        captions[row[FormCaptions::ItemKey].Text().toCaseFolded()] = {
            row[FormCaptions::Caption].Text(), row[FormCaptions::ToolTipText].Text(), row[FormCaptions::Hidden].Bool()};
    }
    return captions;
}

QString GetCaptionText(const QString& windowKey, const QString& itemKey)
{
    return FieldOf(FormCaptions::Table, {windowKey, itemKey}, FormCaptions::Caption).Text();
}

QString GetToolTipText(const QString& windowKey, const QString& itemKey)
{
    return FieldOf(FormCaptions::Table, {windowKey, itemKey}, FormCaptions::ToolTipText).Text();
}

std::map<int, FieldTexts> FieldDefinitionsOf(const QString& table)
{
    using Row = FieldDefinitions;
    // The query sets no order; the map puts the fields in order of position.
    std::map<int, FieldTexts> fields;
    for (const Record& row : Rows("SELECT * FROM [Field Definitions] WHERE TABLENAME = ?", {table})) {
        fields[static_cast<int>(row[Row::FieldPos].Integer())] = {
            {row[Row::Caption].Text(), row[Row::ToolTipText].Text(), row[Row::Hidden].Bool()},
            row[Row::NumberFormat].Text(),
            AlignmentOf(row[Row::Alignment].Integer())};
    }
    return fields;
}

QStringList OptionList(const QString& listName)
{
    QStringList values;
    for (const Record& row : Rows("SELECT * FROM [Option Lists] WHERE [LIST NAME] = ? ORDER BY [OPTION]", {listName}))
        values += row[OptionLists::OptionValue].Text();
    return values;
}

QString OptionValue(const QString& listName, const QString& option)
{
    return FieldOf(OptionLists::Table, {listName, option}, OptionLists::OptionValue).Text();
}

int StandardFieldCount(const QString& table)
{
    return static_cast<int>(FieldOf(TableDefinitions::Table, {table}, TableDefinitions::StdFieldCount).Integer());
}

}
