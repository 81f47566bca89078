/*
 * Turns TOML files into sections whose values are read by key and type, and reports faults with
 * their file and line. ReadSourceFiles finds and parses the files, a SourceFile owns the parsed
 * tree, and a Section only points into that tree, so the file has to outlive its sections. An
 * absent optional key yields the caller's fallback, whereas a value of the wrong type throws.
 */
#include "sources/SourceFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace vm::sources {
namespace {

// A string_view need not end in a null character, so the length goes along with the pointer.
QString ToText(std::string_view text)
{
    return QString::fromUtf8(text.data(), std::ssize(text));
}

// value_exact does not convert between types: 1.0 is refused where a whole number is expected.
template <typename T>
T Exactly(const toml::node& node, const QString& expected)
{
    if (auto value = node.value_exact<T>())
        return *value;
    throw SourceError(PlaceOf(node), "expected " + expected);
}

}

Place PlaceOf(const toml::node& node)
{
    const toml::source_region& source = node.source();
    return {source.path ? ToText(*source.path) : QString(), static_cast<int>(source.begin.line)};
}

QString TextOf(const toml::node& node)
{
    return ToText(Exactly<std::string_view>(node, "a text"));
}

const toml::array& ArrayOf(const toml::node& node)
{
    if (!node.is_array())
        throw SourceError(PlaceOf(node), "expected an array");
    return *node.as_array();
}

QStringList TextsOf(const toml::node& node)
{
    QStringList texts;
    for (const toml::node& element : ArrayOf(node))
        texts << TextOf(element);
    return texts;
}

Section::Section(const toml::node& node, QString name) : m_table(node.as_table()), m_name(std::move(name))
{
    // The place is taken from the node, since Where() would follow m_table, which is null here.
    if (!m_table)
        throw SourceError(PlaceOf(node), "expected a table");
}

void Section::AllowOnly(std::initializer_list<std::string_view> keys) const
{
    for (const auto& [key, value] : *m_table) {
        if (std::ranges::find(keys, key.str()) == keys.end())
            throw SourceError(PlaceOf(value), QStringLiteral("unknown key \"%1\"").arg(ToText(key.str())));
    }
}

const toml::node& Section::Require(std::string_view key) const
{
    if (const toml::node* node = Find(key))
        return *node;
    throw SourceError(Where(), QStringLiteral("\"%1\" is missing").arg(ToText(key)));
}

QString Section::Text(std::string_view key, const QString& fallback) const
{
    const toml::node* node = Find(key);
    return node ? TextOf(*node) : fallback;
}

int Section::Integer(std::string_view key, int fallback) const
{
    const toml::node* node = Find(key);
    return node ? static_cast<int>(Exactly<std::int64_t>(*node, "a whole number")) : fallback;
}

bool Section::Flag(std::string_view key, bool fallback) const
{
    const toml::node* node = Find(key);
    return node ? Exactly<bool>(*node, "true or false") : fallback;
}

// The feature is the last folder of the path: "sources/billing/messages.toml" belongs to
// "billing".
SourceFile::SourceFile(const QString& path) : m_feature(QFileInfo(path).dir().dirName())
{
    try {
        m_root = toml::parse_file(path.toStdString());
    } catch (const toml::parse_error& error) {
        throw SourceError({path, static_cast<int>(error.source().begin.line)}, ToText(error.description()));
    }
}

std::vector<Section> SourceFile::Sections() const
{
    std::vector<Section> sections;
    for (const auto& [key, value] : m_root)
        sections.emplace_back(value, ToText(key.str()));
    // A toml::table iterates in the order of its keys, so the line numbers are needed to restore
    // the order written.
    std::ranges::sort(sections, {}, [](const Section& section) { return section.Entries().source().begin.line; });
    return sections;
}

QStringList FeatureFolders(const QString& folder)
{
    QStringList folders;
    for (const QFileInfo& feature : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders << feature.filePath();
    return folders;
}

std::vector<SourceFile> ReadSourceFiles(const QString& folder, const QString& kind)
{
    // For the kind "messages", "billing.messages.toml" matches but "oldmessages.toml" does not.
    const QStringList patterns{kind + ".toml", "*." + kind + ".toml"};
    QStringList paths;
    for (const QString& feature : FeatureFolders(folder)) {
        for (const QFileInfo& file : QDir(feature).entryInfoList(patterns, QDir::Files, QDir::Name))
            paths << file.filePath();
    }
    // The vector builds a SourceFile from each path, so the parsing happens here, and the first
    // file that fails ends it.
    return {paths.begin(), paths.end()};
}

bool IsPascalCase(const QString& name)
{
    static const QRegularExpression pattern("^[A-Z][A-Za-z0-9]*$");
    return pattern.match(name).hasMatch();
}

}
