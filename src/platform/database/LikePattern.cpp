/*
 * Compiles a pattern once into a list of elements and then matches UTF-8 text against it without
 * converting the text first. Pattern and text meet as folded code points: literals and the ends of
 * sets are folded while the pattern is read, and a character of the text just before Accepts sees
 * it. Matches walks the list with one remembered return point, while AsciiPrefix reads the same
 * list for the fixed start of a match.
 */
#include "platform/database/LikePattern.h"

#include "platform/database/DatabaseError.h"

namespace vm::inline database::engine {
namespace {

/// The Kelvin sign and the long s are kept out of ASCII, where an index would not look for them.
char32_t Folded(char32_t character)
{
    if (character < 0x80)
        return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    const char32_t folded = QChar::toCaseFolded(character);
    return folded < 0x80 ? character : folded;
}

/// Reads the character at `place` and moves past it.
char32_t TakeCharacter(std::string_view utf8, size_t& place)
{
    const auto lead = static_cast<unsigned char>(utf8[place++]);
    if (lead < 0xc0)
        return lead;
    // The first byte tells by its size how many of its bits belong to the character: 0xc3 0xa9
    // gives 0x03, then 0x03 << 6 | 0x29, which is 0xe9.
    char32_t character = lead & (lead >= 0xf0 ? 0x07 : lead >= 0xe0 ? 0x0f : 0x1f);
    while (place < utf8.size() && (utf8[place] & 0xc0) == 0x80)
        character = character << 6 | (utf8[place++] & 0x3f);
    return character;
}

}

LikePattern::LikePattern(const QString& pattern)
{
    const std::u32string text = pattern.toStdU32String();
    for (size_t place = 0; place < text.size(); ++place) {
        switch (text[place]) {
        case '*':
            m_elements.push_back({.kind = Element::AnyRun});
            break;
        case '?':
            // A NoneOf without ranges accepts any character, as no range can hold it.
            m_elements.push_back({.kind = Element::NoneOf});
            break;
        case '#':
            m_elements.push_back(SetOf(U"0-9"));
            break;
        case '[': {
            const size_t close = text.find(']', place);
            if (close == text.npos) {
                throw DatabaseError(DatabaseError::Syntax,
                                    QStringLiteral("The pattern '%1' lacks a closing bracket.").arg(pattern));
            }
            // Empty brackets add no element, so they stand for an empty text.
            if (close > place + 1)
                m_elements.push_back(SetOf(std::u32string_view(text).substr(place + 1, close - place - 1)));
            place = close;
            break;
        }
        default:
            m_elements.push_back({.character = Folded(text[place])});
        }
    }
}

LikePattern::Element LikePattern::SetOf(std::u32string_view members)
{
    Element set{.kind = Element::OneOf};
    // A lone ! is a member itself, so [!] matches an exclamation mark.
    if (members.size() > 1 && members.front() == '!') {
        set.kind = Element::NoneOf;
        members.remove_prefix(1);
    }
    while (!members.empty()) {
        // Three characters with a hyphen in the middle are a range, anything else is a single
        // member: a-c- gives a to c and then the hyphen.
        const size_t last = members.size() >= 3 && members[1] == '-' ? 2 : 0;
        set.ranges.emplace_back(Folded(members.front()), Folded(members[last]));
        members.remove_prefix(last + 1);
    }
    return set;
}

bool LikePattern::Element::Accepts(char32_t folded) const
{
    if (kind == Character)
        return folded == character;
    const auto holds = [folded](const auto& range) { return folded >= range.first && folded <= range.second; };
    return std::ranges::any_of(ranges, holds) == (kind == OneOf);
}

// A mismatch returns only to the latest *, so that no pattern takes longer than its length times the text's.
bool LikePattern::Matches(std::string_view utf8) const
{
    const auto isRun = [](const Element& element) { return element.kind == Element::AnyRun; };
    auto element = m_elements.begin();
    std::optional<decltype(element)> afterRun;
    size_t place = 0;
    size_t runEnd = 0;
    while (place < utf8.size()) {
        if (element != m_elements.end() && isRun(*element)) {
            afterRun = ++element;
            runEnd = place;
            if (element == m_elements.end())
                return true;
        } else if (element != m_elements.end() && element->Accepts(Folded(TakeCharacter(utf8, place)))) {
            ++element;
        } else if (afterRun) {
            // With *ab against aab, the first a matches and the second fails as b; runEnd then
            // moves from 0 to 1, and the elements after the * start again there.
            TakeCharacter(utf8, runEnd);
            place = runEnd;
            element = *afterRun;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern must be able to match nothing.
    return std::all_of(element, m_elements.end(), isRun);
}

QString LikePattern::AsciiPrefix() const
{
    QString prefix;
    for (const Element& element : m_elements) {
        // The characters are folded already, so Ab*c gives ab.
        if (element.kind != Element::Character || element.character == 0 || element.character >= 0x80)
            break;
        prefix += QChar(element.character);
    }
    return prefix;
}

}
