/*
 * Builds the list of tables in two passes: the sections of all files are gathered first and then
 * turned into TableSources one by one, because a table may borrow the fields of one that comes
 * later or belongs to another feature. ReadTable assembles a table, Check compares its parts with
 * each other, and ReadTables keeps names and ids unique across all tables. Info() derives the
 * catalogue's form of a table from the result.
 */
#include "sources/TableSources.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vm::sources {
namespace {

// The values end up as plain numbers in FieldSource::alignment, so their order has to match the
// meaning given there.
enum Alignment { Left, Right, Centre };

/// A type, and how lists show its values unless a field says otherwise.
struct TypeSource {
    FieldType type;
    QString format;
    Alignment alignment;
};

// There is no entry for an empty word, so a field without a type is refused.
const QHash<QString, TypeSource> Types{
    {"text", {FieldType::Text, "", Left}},
    {"memo", {FieldType::Memo, "", Left}},
    {"date", {FieldType::Date, "General Date", Left}},
    {"yes-no", {FieldType::Boolean, "Yes/No", Centre}},
    {"integer", {FieldType::Integer, "0", Right}},
    {"long", {FieldType::Long, "0", Right}},
    {"double", {FieldType::Double, "0.00", Right}},
    {"money", {FieldType::Currency, "0.00", Right}},
};
// The empty word stands for an absent key, which makes this choice and the database below
// optional.
const QHash<QString, Secrecy> Secrecies{
    {"", Secrecy::None}, {"password", Secrecy::Password}, {"card-number", Secrecy::CardNumber}};
const QHash<QString, Home> Homes{
    {"", Home::None}, {"data", Home::Data}, {"definitions", Home::Definitions}, {"postoffice", Home::PostOffice}};

// Looks the key's word up in `choices`. An absent key becomes the empty word, so the hash itself
// decides whether the key may be left out.
template <typename T>
T Choice(const Section& section, const char* key, const QHash<QString, T>& choices)
{
    const QString word = section.Text(key);
    if (!choices.contains(word))
        throw SourceError(section.Where(), QStringLiteral("unknown %1 \"%2\"").arg(key, word));
    return choices.value(word);
}

/// The section's `id`, or else `name` without blanks and punctuation.
QString IdOf(const Section& section, const QString& name)
{
    static const QRegularExpression punctuation("[^A-Za-z0-9]");
    // "Order No." becomes "OrderNo" by itself. "order no" becomes "orderno", which fails the check
    // below, so such a name needs a written id. A written id is checked but not stripped.
    const QString id = section.Text("id", QString(name).remove(punctuation));
    if (!IsPascalCase(id))
        throw SourceError(section.Where(), QStringLiteral("\"%1\" needs an id in PascalCase").arg(name));
    return id;
}

FieldSource ReadField(const Section& field)
{
    field.AllowOnly({"name", "id", "type", "size", "required", "autoNumber", "default", "secrecy", "caption", "tip",
                     "format", "alignment", "hidden"});
    const QString name = TextOf(field.Require("name"));
    const TypeSource type = Choice(field, "type", Types);
    const int size = field.Integer("size");
    // Both sides must agree: a text of size 0 is refused, and so is a date of size 8.
    if ((type.type == FieldType::Text) != (size > 0))
        throw SourceError(field.Where(), "text fields have a size, and no others");
    return {.info = {.name = name,
                     .type = type.type,
                     .size = size,
                     .required = field.Flag("required"),
                     .autoNumber = field.Flag("autoNumber"),
                     .defaultValue = field.Text("default"),
                     .secrecy = Choice(field, "secrecy", Secrecies)},
            .id = IdOf(field, name),
            .caption = field.Text("caption"),
            .toolTip = field.Text("tip"),
            .format = field.Text("format", type.format),
            .alignment = field.Integer("alignment", type.alignment),
            .hidden = field.Flag("hidden")};
}

std::vector<FieldSource> OwnFields(const Section& table)
{
    std::vector<FieldSource> fields;
    for (const toml::node& field : ArrayOf(table.Require("fields")))
        fields.push_back(ReadField(Section(field)));
    // ReadTable looks at the first field without asking whether there is one, and relies on this
    // check.
    if (fields.empty())
        throw SourceError(table.Where(), "a table needs a field");
    return fields;
}

// Alters one field of a borrowed layout. Keys that the change leaves out keep what the lender
// gave.
void ApplyChange(std::vector<FieldSource>& fields, const Section& change)
{
    change.AllowOnly({"position", "name", "id", "caption", "tip"});
    const int position = change.Integer("position");
    // Positions count from 1, so position 2 is fields[1]. An absent position reads as 0 and is
    // refused here.
    if (position < 1 || position > std::ssize(fields))
        throw SourceError(change.Where(), "the layout has no such position");
    FieldSource& field = fields[position - 1];
    // The borrowed id belongs to the old name, so a new name brings a new id, either written in
    // the change or derived from the name.
    if (change.Find("name")) {
        field.info.name = change.Text("name");
        field.id = IdOf(change, field.info.name);
    }
    field.caption = change.Text("caption", field.caption);
    field.toolTip = change.Text("tip", field.toolTip);
}

std::vector<FieldSource> FieldsOf(const Section& table, const std::vector<Section>& tables)
{
    if (!table.Find("layout"))
        return OwnFields(table);
    const auto lender = std::ranges::find(tables, table.Text("layout"), &Section::Name);
    // The lender must list its own fields, so layouts cannot form a chain or a circle, and
    // OwnFields is enough to read it.
    if (lender == tables.end() || !lender->Find("fields") || table.Find("fields"))
        throw SourceError(table.Where(), "a layout stands in place of fields, and names a table that lists its own");
    // The lender's fields are read afresh, so the changes touch this copy alone.
    std::vector<FieldSource> fields = OwnFields(*lender);
    if (const toml::node* changes = table.Find("changes")) {
        for (const toml::node& change : ArrayOf(*changes))
            ApplyChange(fields, Section(change));
    }
    return fields;
}

TableDefinition DefinitionOf(const Section& table)
{
    if (!table.Find("definition"))
        return {.displayName = table.Name()};
    const Section definition(table.Require("definition"));
    definition.AllowOnly({"display", "sort", "close", "counter", "custom", "owner"});
    return {.displayName = definition.Text("display", table.Name()),
            .offersSort = definition.Flag("sort"),
            .offersClose = definition.Flag("close"),
            .hasCounter = definition.Flag("counter"),
            .takesCustomFields = definition.Flag("custom"),
            .ownerField = definition.Text("owner")};
}

TableSource ReadTable(const Section& section, const std::vector<Section>& tables)
{
    section.AllowOnly(
        {"id", "database", "key", "indexes", "definition", "fieldDefinitions", "fields", "layout", "changes"});
    TableSource table{.place = section.Where(),
                      .name = section.Name(),
                      .id = IdOf(section, section.Name()),
                      .home = Choice(section, "database", Homes),
                      .keyFieldCount = section.Integer("key", 1),
                      .fields = FieldsOf(section, tables),
                      .definition = DefinitionOf(section)};
    // The first field decides for the whole table: if it has a caption, the key is set, and Check
    // then demands a caption of every field.
    if (!table.fields.front().caption.isEmpty())
        table.fieldDefinitionsKey = section.Text("fieldDefinitions", table.name);
    if (const toml::node* indexes = section.Find("indexes")) {
        for (const toml::node& index : ArrayOf(*indexes))
            table.indexes.push_back(TextsOf(index));
    }
    return table;
}

/// Throws when `text`, whatever its letter case, is among `taken`, and else adds it.
void Claim(QSet<QString>& taken, const QString& text, const Place& place)
{
    if (taken.contains(text.toCaseFolded()))
        throw SourceError(place, QStringLiteral("\"%1\" is used twice").arg(text));
    taken.insert(text.toCaseFolded());
}

void Check(const TableSource& table)
{
    // Names, ids and captions are each unique within the table. Captions count only when the table
    // has a Field Definitions key.
    QSet<QString> names, ids, captions;
    for (const FieldSource& field : table.fields) {
        Claim(names, field.info.name, table.place);
        Claim(ids, field.id, table.place);
        if (table.fieldDefinitionsKey.isEmpty())
            continue;
        if (field.caption.isEmpty())
            throw SourceError(table.place, QStringLiteral("\"%1\" has no caption").arg(field.info.name));
        Claim(captions, field.caption, table.place);
    }

    // Fields named by an index or as the owner must exist. The comparison ignores letter case, as
    // Claim stored the names case-folded.
    QStringList mentioned;
    for (const QStringList& index : table.indexes)
        mentioned << index;
    if (!table.definition.ownerField.isEmpty())
        mentioned << table.definition.ownerField;
    for (const QString& name : mentioned) {
        if (!names.contains(name.toCaseFolded()))
            throw SourceError(table.place, QStringLiteral("there is no field \"%1\"").arg(name));
    }
}

}

TableInfo TableSource::Info() const
{
    TableInfo table{.name = name, .keyFieldCount = keyFieldCount, .indexes = indexes};
    for (const FieldSource& source : fields) {
        FieldInfo& field = table.fields.emplace_back(source.info);
        // The field is already in the table when it is counted, so with a keyFieldCount of 2 the
        // first two fields become required. The next line depends on this result and has to follow
        // it.
        field.required = field.required || table.FieldCount() <= keyFieldCount;
        field.allowZeroLength = !field.required && (field.type == FieldType::Text || field.type == FieldType::Memo);
    }
    return table;
}

std::vector<TableSource> ReadTables(const QString& folder)
{
    // The files are kept in a variable because the sections point into them until the last table
    // is read.
    const std::vector<SourceFile> files = ReadSourceFiles(folder, "tables");
    std::vector<Section> sections;
    for (const SourceFile& file : files)
        std::ranges::move(file.Sections(), std::back_inserter(sections));

    std::vector<TableSource> tables;
    QSet<QString> names, ids;
    for (const Section& section : sections) {
        // The reference holds only until the next emplace_back, so all checks on the table are
        // done within this round.
        const TableSource& table = tables.emplace_back(ReadTable(section, sections));
        Claim(names, table.name, table.place);
        Claim(ids, table.id, table.place);
        Check(table);
    }
    return tables;
}

}
