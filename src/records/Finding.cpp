#include "records/Finding.h"

#include "platform/database/Dialect.h"

namespace vm::records {
namespace {

/// Rows that differ from the text only in case tend to come in numbers, and a query for each would be slow.
constexpr int RowsReadAfterCandidate = 256;

bool Matches(const QString& value, const FindRequest& request)
{
    const Qt::CaseSensitivity sensitivity = request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (request.mode) {
    case FindMode::Contains:
        return value.contains(request.text, sensitivity);
    case FindMode::WholeField:
        return value.compare(request.text, sensitivity) == 0;
    case FindMode::StartsWith:
        return value.startsWith(request.text, sensitivity);
    }
    return false;
}

/// No number or date holds a word, and writing them all as text to find that out would take most of the time.
bool CouldHold(const FieldInfo& field, const QString& text)
{
    const bool hasWord = text.contains(QRegularExpression(R"(\p{L}{3})"));
    return IsTextual(field.type) || !hasWord;
}

QList<int> SearchedPositions(const RecordSet& records, const FindRequest& request)
{
    QList<int> positions;
    for (int position = 1; position <= std::ssize(records.Fields()); ++position) {
        if ((request.position == 0 || request.position == position) &&
            CouldHold(records.Fields()[position - 1], request.text))
            positions += position;
    }
    return positions;
}

}

std::optional<qsizetype> FindRow(const RecordSet& records, const FindRequest& request, qsizetype from,
                                 const std::function<bool()>& keepGoing)
{
    const QList<int> positions = SearchedPositions(records, request);
    if (positions.isEmpty() || request.text.isEmpty())
        return {};

    // The engine finds the candidates, whatever their case.
    const QString pattern = (request.mode == FindMode::Contains ? "*" : "") + EscapeLike(request.text) +
                            (request.mode == FindMode::WholeField ? "" : "*");
    QStringList tests;
    for (const int position : positions)
        tests += Bracketed(records.Fields()[position - 1].name) + " Like ?";
    const Parameters patterns(positions.size(), pattern);
    const auto findCandidate = request.upwards ? &RecordSet::FindPrevious : &RecordSet::FindNext;

    while (const auto candidate = (records.*findCandidate)(tests.join(" Or "), patterns, from, keepGoing)) {
        from = *candidate;
        for (int read = 0; read < RowsReadAfterCandidate; ++read, from += request.upwards ? -1 : 1) {
            const auto row = records.At(from);
            if (!row)
                return {};
            if (std::ranges::any_of(positions, [&](int position) { return Matches((*row)[position].Text(), request); }))
                return from;
        }
        if (!keepGoing())
            break;
    }
    return {};
}

}
