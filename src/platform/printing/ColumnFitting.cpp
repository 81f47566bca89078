#include "platform/printing/ColumnFitting.h"
#include "platform/printing/TextWidth.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>

namespace vm::inline printing {
namespace {

bool IsKeptWhole(const ColumnNeed& column)
{
    return column.kind != ValueKind::Text && column.whole > 0;
}

int Total(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

/// Narrows the widest of the columns that `floors` names, all alike, each no further than its floor, until the widths
/// add up to `room` or none of them can give more. A column at its floor, or without one, keeps its width.
void Level(std::vector<int>& widths, const std::vector<std::optional<int>>& floors, int room)
{
    const int over = Total(widths) - room;
    if (over <= 0)
        return;
    // The widths once the columns that give way are cut down to `level`.
    const auto cut = [&](int level) {
        std::vector<int> cutWidths = widths;
        for (size_t index = 0; index < widths.size(); ++index) {
            if (floors[index] && widths[index] > *floors[index])
                cutWidths[index] = std::max(*floors[index], std::min(widths[index], level));
        }
        return cutWidths;
    };
    // The highest level at which they fit; where none does, the floors.
    int low = 0;
    int high = *std::ranges::max_element(widths);
    if (Total(cut(low)) > room) {
        widths = cut(low);
        return;
    }
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (Total(cut(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    std::vector<int> fitted = cut(low);
    // What the whole twips of the level leave over goes back, a twip each, to the columns that were cut to it.
    int spare = room - Total(fitted);
    for (size_t index = 0; index < fitted.size() && spare > 0; ++index) {
        if (fitted[index] == low && widths[index] > low && (!floors[index] || *floors[index] < widths[index])) {
            ++fitted[index];
            --spare;
        }
    }
    widths = std::move(fitted);
}

}

int LeastWidth(const ColumnNeed& column)
{
    if (column.isGiven)
        return column.width;
    if (!IsKeptWhole(column))
        return column.least > 0 ? std::min(column.width, column.least) : column.width;
    if (column.kind == ValueKind::Figure) {
        const int text = std::max(0, column.whole - column.padding);
        return column.padding + static_cast<int>(std::ceil(SmallestType * text));
    }
    return column.parts > 0 ? std::min(column.whole, column.parts) : column.whole;
}

std::vector<int> FitColumns(std::span<const ColumnNeed> columns, int room)
{
    std::vector<int> widths;
    for (const ColumnNeed& column : columns) {
        if (column.isGiven || column.whole <= 0)
            widths.push_back(column.width);
        else if (IsKeptWhole(column))
            widths.push_back(column.whole);
        else
            widths.push_back(std::min(column.width, column.whole));
    }
    const size_t count = columns.size();
    const auto floorsOf = [&](auto floorOf) {
        std::vector<std::optional<int>> floors(count);
        for (size_t index = 0; index < count; ++index) {
            if (!columns[index].isGiven)
                floors[index] = floorOf(columns[index]);
        }
        return floors;
    };
    const auto textFloor = [](bool wordsWhole) {
        return [wordsWhole](const ColumnNeed& column) -> std::optional<int> {
            if (IsKeptWhole(column))
                return std::nullopt;
            const int least = LeastWidth(column);
            return wordsWhole ? std::max(least, std::min(column.width, column.parts)) : least;
        };
    };
    // Text wraps between its words first, then takes a smaller type for its widest words; only then do the values
    // that are kept whole give way.
    Level(widths, floorsOf(textFloor(true)), room);
    Level(widths, floorsOf(textFloor(false)), room);
    Level(widths, floorsOf([](const ColumnNeed& column) -> std::optional<int> {
              return IsKeptWhole(column) ? std::optional(LeastWidth(column)) : std::nullopt;
          }),
          room);
    return widths;
}

const TextWidth& TextWidthOf(const QFont& font)
{
    static QHash<QString, std::shared_ptr<const TextWidth>> widths;
    const QString key = font.key() + u'|' + QString::number(font.pixelSize());
    auto found = widths.constFind(key);
    if (found == widths.cend())
        found = widths.insert(key, std::make_shared<const TextWidth>(font));
    return **found;
}

}
