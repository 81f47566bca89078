#pragma once

#include <QStringList>

#include <toml++/toml.h>

#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

// Reading the text sources of an installation; installation/README.md describes them.
namespace vm::sources {

/// A line of a source file.
struct Place {
    QString file;
    int line = 0;

    QString Text() const { return QStringLiteral("%1:%2").arg(file, QString::number(line)); }
};

class SourceError : public std::runtime_error {
public:
    SourceError(const Place& place, const QString& text)
        : std::runtime_error((place.Text() + ": " + text).toStdString())
    {
    }
};

Place PlaceOf(const toml::node& node);
/// Throws unless the node is a text.
QString TextOf(const toml::node& node);
/// Throws unless the node is an array.
const toml::array& ArrayOf(const toml::node& node);
QStringList TextsOf(const toml::node& node);

/// A table of a source file, whose readers throw for a value of the wrong type.
class Section {
public:
    explicit Section(const toml::node& node, QString name = {});

    const QString& Name() const { return m_name; }
    Place Where() const { return PlaceOf(*m_table); }
    const toml::table& Entries() const { return *m_table; }

    /// Throws for any other key, so that a misspelt one is not passed over.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    const toml::node* Find(std::string_view key) const { return m_table->get(key); }
    const toml::node& Require(std::string_view key) const;
    QString Text(std::string_view key, const QString& fallback = {}) const;
    int Integer(std::string_view key, int fallback = 0) const;
    bool Flag(std::string_view key, bool fallback = false) const;

private:
    const toml::table* m_table;
    QString m_name;
};

class SourceFile {
public:
    explicit SourceFile(const QString& path);

    /// The name of the folder that holds the file.
    const QString& Feature() const { return m_feature; }
    /// The top-level tables in the order written. They live as long as the file does.
    std::vector<Section> Sections() const;

private:
    QString m_feature;
    toml::table m_root;
};

/// The folder of each feature below `folder`, by name.
QStringList FeatureFolders(const QString& folder);
/// Parses every feature's `KIND.toml` and `*.KIND.toml`.
std::vector<SourceFile> ReadSourceFiles(const QString& folder, const QString& kind);

/// Whether generated code can use the text as a name.
bool IsPascalCase(const QString& name);

}
