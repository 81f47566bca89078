/*
 * Turns a field, a comparison and a value into a line of criteria, converts criteria between their
 * shown and stored forms, and builds the SELECT that applies them. Criteria written with captions
 * have to pass through TranslateCaptions before FilterSelect, which checks them against the
 * table's own field names.
 */
#include "records/Criteria.h"

#include "platform/database/Dialect.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

#include <QRegularExpression>

namespace vm::records {
namespace {

/// The locale's medium form, with the whole year so that it reads back as the same day.
QString ShownDate(const Moment& moment)
{
    // The time is left out at midnight, so a plain date stays a plain date.
    return FormatMoment(moment, moment.Time() == QTime(0, 0) ? u"dd-mmm-yyyy" : u"dd-mmm-yyyy hh:nn:ss");
}

QString TypedDate(const QString& typed)
{
    const auto moment = ParseMoment(typed, Today().year());
    // Text that cannot be read as a date is kept as typed between the signs, so the user still
    // sees it in the criteria.
    return '#' + (moment ? ShownDate(*moment) : typed) + '#';
}

}

std::vector<CriteriaField> FieldsByName(const TableInfo& table)
{
    std::vector<CriteriaField> fields;
    for (const FieldInfo& field : table.fields)
        fields.push_back({field.name, field});
    return fields;
}

std::vector<CriteriaField> FieldsByCaption(const TableInfo& table, const QStringList& captions)
{
    std::vector<CriteriaField> fields = FieldsByName(table);
    fields.resize(std::min<size_t>(fields.size(), captions.size()));
    for (qsizetype index = 0; index < std::ssize(fields); ++index) {
        const QString& caption = captions[index];
        // A caption with a closing bracket would end the name too early, and a repeated one would
        // be ambiguous. Of two fields captioned Date, the first gets the caption and the second
        // keeps its own name.
        if (!caption.isEmpty() && !caption.contains(']') && captions.indexOf(caption) == index)
            fields[index].shownName = caption;
    }
    return fields;
}

QString ConditionLine(const CriteriaField& field, const QString& comparison, const QString& value)
{
    const FieldType type = field.field.type;
    // Text is quoted, a date goes between # signs, and other values stand as typed, as in
    // `[Quantity] > 10`.
    const QString literal = IsTextual(type) ? Literal(value) : type == FieldType::Date ? TypedDate(value) : value;
    return '[' + field.shownName + "] " + comparison + ' ' + literal;
}

QString StoredCriteria(const QString& shown)
{
    return WithLocaleFreeDates(shown);
}

QString ShownCriteria(const QString& stored)
{
    return WithDatesWritten(
        stored, [](const DateLiteral& date) { return date.IsMonthFirst() ? date.text : ShownDate(date.moment); });
}

QString TranslateCaptions(const QString& criteria, const std::vector<CriteriaField>& fields)
{
    // Quoted values are matched too, so that brackets inside them are not taken for names.
    static const QRegularExpression quotedOrName(R"('[^']*'|"[^"]*"|\[([^\]]*)\])");
    QString translated;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : quotedOrName.globalMatch(criteria)) {
        // A quoted value leaves the capture empty and so finds no field. If Client is the caption
        // of Customer Name, `[Client] = '[Client]'` becomes `[Customer Name] = '[Client]'`.
        const auto named = std::ranges::find(fields, match.captured(1), &CriteriaField::shownName);
        if (named != fields.end()) {
            translated += criteria.sliced(copied, match.capturedStart() - copied) + Bracketed(named->field.name);
            // Moves on after a replacement alone, so that skipped matches are copied unchanged
            // with the next piece or at the end.
            copied = match.capturedEnd();
        }
    }
    return translated + criteria.sliced(copied);
}

QString FilterSelect(const TableInfo& table, const QString& criteria, SortOrder order)
{
    QString select = "SELECT * FROM " + Bracketed(table.name);
    if (!criteria.trimmed().isEmpty())
        select += " WHERE " + CheckedCondition(table, criteria, Precedence::OrFirst);

    QStringList sort;
    if (order.position > 0)
        sort += Bracketed(table.Field(order.position).name) + (order.descending ? " DESC" : "");
    // The first field settles the order among equal values. Position 3 descending sorts by the
    // third field DESC, then the first; position 0 sorts by the first alone, and position 1 does
    // not name it twice.
    if (order.position != 1)
        sort += Bracketed(table.Field(1).name);
    return select + " ORDER BY " + sort.join(", ");
}

}
