#pragma once

#include "platform/values/Numbers.h"

#include <span>
#include <vector>

namespace vm::inline printing {

/// The part of the usual size below which a figure or a word is not made smaller, lest it be hard to read.
inline constexpr double SmallestType = 0.6;

/// What a column of a printed table asks of the page's width; all measures in twips, padding included.
struct ColumnNeed {
    ValueKind kind = ValueKind::Text;
    /// The width that it is given: by its grid, its layout, or the user.
    int width = 0;
    /// The user gave the width, and it is kept as given.
    bool isGiven = false;
    /// Its widest value on one line; 0 where not known, and the column then keeps its width.
    int whole = 0;
    /// Its widest part that is never broken at the usual size: a moment's date or time, a word of text or of a code
    /// between blanks and hyphens; 0 where not known.
    int parts = 0;
    /// How narrow a text column may wrap to give the others room.
    int least = 0;
    /// Of the measures above, the room around the text, which a smaller type does not make smaller.
    int padding = 0;
};

/// The least width at which the column prints whole or as its kind lets it break: a figure in the smallest type, a
/// moment or a code at its widest part, text at its least; a given width as it is.
int LeastWidth(const ColumnNeed& column);

/// Fits the columns into `room` as one page: a figure, a moment or a code takes the width of its widest value,
/// and a column wider than its widest value gives the rest. Where that is too wide, the widest text columns give way
/// first, down to their widest words, then to their least; only then do figures take a smaller type and moments and
/// codes break between their parts. A given width is never changed. Answers each column's width; the widths may still
/// add up to more than `room` where the least widths do, which the caller avoids by leaving columns out.
std::vector<int> FitColumns(std::span<const ColumnNeed> columns, int room);

}
