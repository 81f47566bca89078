/*
 * Replaces a text in one field across a table's rows, inside one transaction. Candidates lets the
 * database narrow the rows, Replaced decides on each value and builds the new one, and
 * ReplaceInTable writes and counts.
 */
#include "records/Replacing.h"

#include "platform/database/Dialect.h"

namespace vm::records {
namespace {

/// The rows that may match: the engine's patterns ignore case.
RecordSet Candidates(const Database& database, const Replacement& replacement)
{
    const QString field = Bracketed(replacement.field);
    const QString select = "SELECT " + field + " FROM " + Bracketed(replacement.table) + " WHERE ";
    if (replacement.oldText.isEmpty())
        return database.Select(select + HasNoValue(field));
    // For the text ab, a partial search looks for *ab* and a whole one for ab. The stars are added
    // after EscapeLike so that they stay wildcards.
    const QString anything = replacement.partial ? "*" : "";
    return database.Select(select + field + " Like ?", {anything + EscapeLike(replacement.oldText) + anything});
}

std::optional<QString> Replaced(QString value, const Replacement& replacement)
{
    // Needed again here: a case-sensitive search for ab also gets AB as a candidate, which must
    // yield nothing.
    const Qt::CaseSensitivity sensitivity = replacement.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!replacement.partial)
        return value.compare(replacement.oldText, sensitivity) == 0 ? std::optional(replacement.newText) : std::nullopt;
    const qsizetype start = value.indexOf(replacement.oldText, 0, sensitivity);
    if (start < 0)
        return {};
    // Only the first hit changes: replacing b with cc turns a-b-b into a-cc-b.
    return value.replace(start, replacement.oldText.size(), replacement.newText);
}

/// Whether the error concerns one row's values, rather than the database.
bool IsRefusal(const DatabaseError& error)
{
    using enum DatabaseError::Code;
    return QList<int>{DuplicateKey, Refused, TooLong, Required, ZeroLength, Conversion, TypeMismatch}.contains(
        error.Number());
}

}

ReplaceOutcome ReplaceInTable(Database& database, const Replacement& replacement)
{
    ReplaceOutcome outcome;
    // Without this, Candidates would return the empty fields, and the empty text, found at
    // position 0, would fill them with the new text.
    if (replacement.partial && replacement.oldText.isEmpty())
        return outcome;

    database.Transact([&] {
        RecordSet rows = Candidates(database, replacement);
        qsizetype index = -1;
        for (const Record& row : rows) {
            // Counts skipped rows too, since Update takes the row's position in the whole set.
            ++index;
            const auto value = Replaced(row[1].Text(), replacement);
            if (!value)
                continue;
            try {
                rows.Update(index, {{1, *value}});
                ++outcome.changed;
            } catch (const DatabaseError& error) {
                // Any other error leaves the transaction and ends the run, while a refusal costs
                // only its own row.
                if (!IsRefusal(error))
                    throw;
                if (++outcome.refused == 1)
                    outcome.firstRefusal = error.Text();
            }
        }
    });
    return outcome;
}

}
