#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace vm::inline database::engine {

/// A pattern of the Like operator: * any run, ? any character, # a digit, [a-z] one of a set, [!a-z] none of it.
/// Letter case is ignored throughout Unicode.
class LikePattern {
public:
    /// Throws when a bracket is left open.
    explicit LikePattern(const QString& pattern);

    bool Matches(std::string_view utf8) const;
    /// The plain ASCII characters that every match begins with. They are all that an index can fold.
    QString AsciiPrefix() const;

private:
    struct Element {
        enum Kind { Character, AnyRun, OneOf, NoneOf } kind = Character;
        char32_t character = 0;
        std::vector<std::pair<char32_t, char32_t>> ranges;

        bool Accepts(char32_t folded) const;
    };

    static Element SetOf(std::u32string_view members);

    std::vector<Element> m_elements;
};

}
