#pragma once

#include <QString>

#include <optional>

// What number patterns and date patterns have in common.
namespace vm::inline values {

inline bool IsPatternNamed(QStringView pattern, QStringView name)
{
    return pattern.compare(name, Qt::CaseInsensitive) == 0;
}

/// Takes a "quoted text" or a \-escaped character off the start of `pattern`.
inline std::optional<QStringView> TakePatternLiteral(QStringView& pattern)
{
    const bool quoted = pattern.startsWith(u'"');
    if (!quoted && !pattern.startsWith(u'\\'))
        return {};
    const QStringView rest = pattern.mid(1);
    const QStringView literal = rest.left(quoted ? rest.indexOf(u'"') : 1);
    pattern = rest.mid(literal.size() + quoted);
    return literal;
}

}
