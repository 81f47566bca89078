#pragma once

#include <QString>

namespace vm::inline values {

/// The text, or where it is longer than `length` characters, its start ending in "…" in that many, so that what shows
/// of it says that more follows. A character written as two units is never split.
inline QString Shortened(const QString& text, qsizetype length)
{
    if (text.size() <= length || length < 1)
        return text.left(std::max<qsizetype>(length, 0));
    qsizetype kept = length - 1;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

}
