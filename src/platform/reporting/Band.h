#pragma once

#include "platform/database/Value.h"
#include "platform/reporting/ReportError.h"

#include <QHash>

#include <functional>

namespace vm::inline reporting {

using Partials = QHash<QString, LayoutText>;

/// A Mustache template that gives a strip of a page as HTML. Every value is escaped, however its tag is written.
class Band {
public:
    /// What a tag names: `{{name | format}}`.
    struct Tag {
        QString name;
        QString format;
        Origin origin;
    };

    /// Answers the value of a tag. A tag of the format `ColumnFormat` asks for every value that its field takes in
    /// the list, each ending with a Tab.
    using Values = std::function<Value(const Tag& tag)>;
    static constexpr QStringView ColumnFormat = u"column";

    Band() = default;
    /// Throws for a malformed template or an unknown partial.
    Band(const LayoutText& source, const Partials& partials);

    /// True for a band that the layout does not give.
    bool IsEmpty() const { return m_pieces.empty(); }
    /// Those of its partials too.
    std::vector<Tag> Tags() const;
    /// Empty when it prints nothing. A picture's relative name starts at `folder`.
    QString Html(const Values& values, const QString& folder) const;

private:
    struct Piece {
        enum Kind { Markup, Shown, IfSet, IfUnset } kind = Markup;
        QString markup;
        Tag tag;
        /// A list of entries that each end with a Tab, and the tag of a list printed beside it.
        bool isList = false;
        std::optional<Tag> partner;
        /// The field whose values the partner's entries name, as the items of a list that leads from one to another.
        std::optional<Tag> among;
        /// For a section: the index of the first piece after it.
        size_t end = 0;
    };
    class Reader;

    std::vector<Piece> m_pieces;
};

/// The value as a report prints it: by the pattern or, without one, by its type.
QString PrintedText(const Value& value, const QString& pattern = {});

}
