#include "installer/StartingRows.h"

#include "foundation/Tables.h"
#include "sources/MessageSources.h"

#include <algorithm>
#include <numeric>

namespace vm::installer {
namespace {

using namespace sources;

FieldValues TableDefinitionRow(const TableSource& table)
{
    const TableDefinition& definition = table.definition;
    const int standardFields = definition.takesCustomFields ? static_cast<int>(table.fields.size()) : 0;
    return {{TableDefinitions::TableName, table.name},
            {TableDefinitions::DisplayName, definition.displayName},
            {TableDefinitions::SortOption, int{definition.offersSort}},
            {TableDefinitions::FormClose, int{definition.offersClose}},
            {TableDefinitions::CounterTable, int{definition.hasCounter}},
            {TableDefinitions::StdFieldCount, standardFields},
            {TableDefinitions::OwnerField, definition.ownerField}};
}

void AddDefinitions(StartingRows& rows, const TableSource& table)
{
    if (table.home == Home::Data)
        rows[TableDefinitions::Table].push_back({table.place, TableDefinitionRow(table)});
    if (table.fieldDefinitionsKey.isEmpty())
        return;
    for (int position = 0; const FieldSource& field : table.fields) {
        const FieldValues values{{FieldDefinitions::TableName, table.fieldDefinitionsKey},
                                 {FieldDefinitions::FieldPos, ++position},
                                 {FieldDefinitions::Caption, field.caption},
                                 {FieldDefinitions::ToolTipText, field.toolTip},
                                 {FieldDefinitions::NumberFormat, field.format},
                                 {FieldDefinitions::Alignment, field.alignment},
                                 {FieldDefinitions::Hidden, field.hidden}};
        rows[FieldDefinitions::Table].push_back({table.place, values});
    }
}

void AddMessage(StartingRows& rows, const MessageSource& message)
{
    const FieldValues values{{Messages::MessageNumber, message.number},
                             {Messages::Title, message.title},
                             {Messages::Text, message.text},
                             {Messages::ExtraText, message.extra},
                             {Messages::Style, message.style}};
    rows[Messages::Table].push_back({message.place, values});
}

void AddCaptions(StartingRows& rows, const Section& window)
{
    for (const auto& [key, item] : window.Entries()) {
        const QStringList texts = item.is_array() ? TextsOf(item) : QStringList{TextOf(item)};
        if (texts.isEmpty() || texts.size() > 2)
            throw SourceError(PlaceOf(item), "expected a caption and at most a tooltip");
        const FieldValues values{{FormCaptions::FormKey, window.Name()},
                                 {FormCaptions::ItemKey, QString::fromStdString(std::string(key.str()))},
                                 {FormCaptions::Caption, texts[0]},
                                 {FormCaptions::ToolTipText, texts.value(1)}};
        rows[FormCaptions::Table].push_back({PlaceOf(item), values});
    }
}

Value ValueOf(const toml::node& node)
{
    switch (node.type()) {
    case toml::node_type::string:
        return TextOf(node);
    case toml::node_type::integer:
        return qint64{node.as_integer()->get()};
    case toml::node_type::floating_point:
        return node.as_floating_point()->get();
    case toml::node_type::boolean:
        return node.as_boolean()->get();
    default:
        throw SourceError(PlaceOf(node), "expected a text, a number, true or false");
    }
}

/// The positions that the values of the section's rows stand for.
std::vector<int> PositionsOf(const Section& section, const TableInfo& table)
{
    std::vector<int> positions;
    if (!section.Find("fields")) {
        positions.resize(table.fields.size());
        std::iota(positions.begin(), positions.end(), 1);
        return positions;
    }
    for (const toml::node& field : ArrayOf(section.Require("fields"))) {
        const std::optional<int> position = table.PositionOf(TextOf(field));
        if (!position)
            throw SourceError(PlaceOf(field), QStringLiteral("there is no field \"%1\"").arg(TextOf(field)));
        positions.push_back(*position);
    }
    return positions;
}

void AddListedRows(StartingRows& rows, const Section& section, const std::vector<TableSource>& tables)
{
    section.AllowOnly({"fields", "rows"});
    const auto table = std::ranges::find(tables, section.Name(), &TableSource::name);
    if (table == tables.end() || table->home == Home::None)
        throw SourceError(section.Where(), QStringLiteral("there is no table \"%1\"").arg(section.Name()));

    const std::vector<int> positions = PositionsOf(section, table->Info());
    for (const toml::node& row : ArrayOf(section.Require("rows"))) {
        if (ArrayOf(row).size() > positions.size())
            throw SourceError(PlaceOf(row), "the row has more values than fields");
        FieldValues values;
        for (auto position = positions.begin(); const toml::node& value : ArrayOf(row))
            values[*position++] = ValueOf(value);
        rows[table->name].push_back({PlaceOf(row), values});
    }
}

}

StartingRows ReadStartingRows(const QString& sourceFolder, const std::vector<TableSource>& tables)
{
    StartingRows rows;
    for (const TableSource& table : tables)
        AddDefinitions(rows, table);
    for (const MessageSource& message : ReadMessages(sourceFolder))
        AddMessage(rows, message);
    for (const SourceFile& file : ReadSourceFiles(sourceFolder, "captions")) {
        for (const Section& window : file.Sections())
            AddCaptions(rows, window);
    }
    for (const SourceFile& file : ReadSourceFiles(sourceFolder, "rows")) {
        for (const Section& section : file.Sections())
            AddListedRows(rows, section, tables);
    }
    return rows;
}

}
