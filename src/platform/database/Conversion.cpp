/*
 * Brings values into the forms in which fields compare and store them, and moments into and out of
 * their stored text. ConvertFor settles empty values first, then has ComparableWith find the form
 * for the type, checks a Text field's length and has Narrowed apply the type's range. StorableIn
 * adds the check for required fields, and FieldCanHold turns a refusal into false. None from a
 * helper means that the value does not suit; the callers turn it into an error that names the
 * field.
 */
#include "platform/database/Conversion.h"

#include "platform/database/DatabaseError.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

#include <cmath>

namespace vm::inline database::engine {
namespace {

bool IsEmptyText(const Value& value)
{
    const auto* text = std::get_if<QString>(&value.Held());
    return text && text->isEmpty();
}

std::optional<Value> AsNumber(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value.Held())) {
        // Whole numbers are tried first, since a double would lose digits of a long one.
        if (const auto whole = ParseInteger(*text))
            return *whole;
        if (const auto number = ParseNumber(*text); number && std::isfinite(*number))
            return *number;
        return {};
    }
    // Moments, infinities and NaN have no numeric form; other values pass unchanged, so an exact
    // amount stays exact.
    if (std::holds_alternative<Moment>(value.Held()) || !std::isfinite(value.Number()))
        return {};
    return value;
}

std::optional<Value> AsTruth(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value.Held()))
        return ParseBoolean(*text);
    if (std::holds_alternative<Moment>(value.Held()))
        return {};
    return value.Bool();
}

std::optional<Value> AsMoment(const Value& value)
{
    const auto moment = value.When();
    // Years 1 to 9999 are those that the four digits of the stored form can show. The upper bound
    // is exclusive, so the last second of 9999 still passes.
    if (!moment || *moment < Moment(QDate(1, 1, 1)) || *moment >= Moment(QDate(10'000, 1, 1)))
        return {};
    return *moment;
}

template <typename Whole>
std::optional<Value> WholeWithin(const Value& number)
{
    // Rounded before the range is checked, halves away from zero: for a Byte, 255.4 becomes 255
    // and is taken, while 255.5 becomes 256 and is refused.
    const double rounded = std::round(number.Number());
    if (rounded < std::numeric_limits<Whole>::min() || rounded > std::numeric_limits<Whole>::max())
        return {};
    return static_cast<qint64>(rounded);
}

/// Narrows a value that compares with `type` to what the type holds.
std::optional<Value> Narrowed(FieldType type, Value value)
{
    switch (type) {
    case FieldType::Byte:
        return WholeWithin<quint8>(value);
    case FieldType::Integer:
        return WholeWithin<qint16>(value);
    case FieldType::Long:
        return WholeWithin<qint32>(value);
    case FieldType::Currency: {
        // An amount that money cannot hold is refused, never cut to the largest that it can.
        const auto amount = value.Amount();
        return amount && amount->IsHeld() ? std::optional<Value>(*amount) : std::nullopt;
    }
    case FieldType::Single:
        // Only the range is checked, so the value keeps the precision of a double.
        return std::abs(value.Number()) <= std::numeric_limits<float>::max() ? std::optional<Value>(value.Number())
                                                                             : std::nullopt;
    case FieldType::Double:
        return value.Number();
    // Booleans, dates and text already have their final form from ComparableWith.
    default:
        return value;
    }
}

[[noreturn]] void ThrowUnsuitable(const FieldInfo& field, const Value& value, bool outOfRange)
{
    const char* reason = outOfRange                         ? "is out of range"
                         : field.type == FieldType::Date    ? "is not a date"
                         : field.type == FieldType::Boolean ? "is neither yes nor no"
                                                            : "is not a number";
    throw DatabaseError(
        DatabaseError::Conversion,
        QStringLiteral("The value '%1' for the field '%2' %3.").arg(value.Text().left(60), field.name, reason));
}

/// The number that `length` digits at `start` spell; -1 when they are not all there.
int DigitsAt(std::string_view text, size_t start, size_t length)
{
    // Comes first because substr throws when the start lies beyond the end.
    if (text.size() < start + length)
        return -1;
    int number = 0;
    for (const char digit : text.substr(start, length)) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

// Writes backwards from `end` and adds no leading zeros, so the buffer must already hold them: 7
// written over "00" gives "07", and 0 writes nothing.
void PutDigits(char* end, int number)
{
    for (; number > 0; number /= 10)
        *--end = static_cast<char>('0' + number % 10);
}

}

std::optional<Value> ComparableWith(FieldType type, const Value& value)
{
    // Null is a valid result here, unlike none, which says that the value has no form for the
    // type.
    if (value.IsNull())
        return value;
    if (type != FieldType::Boolean && type != FieldType::Date && !IsNumeric(type))
        return value.Text();
    // For numbers, dates and Booleans an empty text compares as Null; for the other types it stays
    // a text.
    if (IsEmptyText(value))
        return Value();
    return type == FieldType::Boolean ? AsTruth(value) : type == FieldType::Date ? AsMoment(value) : AsNumber(value);
}

Value StorableIn(const FieldInfo& field, const Value& value)
{
    Value converted = ConvertFor(field, value);
    // ConvertFor has already made empty text Null, so both are refused. A Boolean field never gets
    // here with Null, as its empty value is false.
    if (converted.IsNull() && field.required)
        ThrowRequired(field);
    return converted;
}

bool IsMaskFor(const FieldInfo& field, const Value& value)
{
    return field.secrecy == Secrecy::CardNumber && IsCardMask(value.Text());
}

void ThrowRequired(const FieldInfo& field)
{
    throw DatabaseError(DatabaseError::Required, QStringLiteral("The field '%1' needs a value.").arg(field.name));
}

QByteArray StoredForm(Moment moment)
{
    int year = 0, month = 0, day = 0;
    moment.Date().getDate(&year, &month, &day);
    const QTime time = moment.Time();
    QByteArray text("0000-00-00 00:00:00");
    char* const start = text.data();
    // The offsets point just behind each group of digits. A year of five digits would be written
    // beyond the start of the buffer, hence the clamp.
    PutDigits(start + 4, std::clamp(year, 0, 9999));
    PutDigits(start + 7, month);
    PutDigits(start + 10, day);
    PutDigits(start + 13, time.hour());
    PutDigits(start + 16, time.minute());
    PutDigits(start + 19, time.second());
    return text;
}

// Every row of a date field passes here, so the day is counted directly rather than through the calendar.
std::optional<Moment> FromStoredForm(std::string_view text)
{
    // The separators are not looked at, which is why a "T" passes, and neither is anything after
    // the seconds. Missing digits give -1, which the range check below refuses.
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    const bool isDay = text.size() == 10;
    const int hour = isDay ? 0 : DigitsAt(text, 11, 2);
    const int minute = isDay ? 0 : DigitsAt(text, 14, 2);
    // Missing seconds count as 0, so "2024-05-01 12:30" is read as 12:30:00.
    const int second = isDay ? 0 : std::max(0, DigitsAt(text, 17, 2));
    static constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool isLeap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    // The month must be tested before it is used as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth[month - 1] + (month == 2 && isLeap) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59)
        return {};

    // Days since 1 March of year 0, in whole cycles of 400 years.
    const int shifted = year - (month <= 2);
    // The days before the month, counted from March: 0 for March, 153 + 2 over 5 = 31 for April,
    // 308 over 5 = 61 for May.
    const int ofYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 days =
        qint64{shifted / 400} * 146'097 + shifted % 400 * 365 + shifted % 400 / 4 - shifted % 400 / 100 + ofYear;
    // For 1 March 2000, five cycles make 730,485 days, and the sum is Julian day 2,451,605.
    constexpr qint64 JulianDayOfCycles = 1'721'120;
    return Moment(QDate::fromJulianDay(days + JulianDayOfCycles),
                  QTime::fromMSecsSinceStartOfDay(((hour * 60 + minute) * 60 + second) * 1000));
}

QString NextSecondSql(const QString& bound)
{
    // SQLite does the addition, so it carries into the minute, the day and the year.
    return "datetime(" + bound + ", '+1 second')";
}

QString SameSecondSql(const QString& column, const QString& bound)
{
    // `bound` is put into the SQL several times, so it must be an expression that can be repeated,
    // such as a numbered parameter; a bare "?" would become a new parameter each time.
    const QString next = NextSecondSql(bound);
    return QStringLiteral("(%1 >= %2 AND %1 < %3 OR %1 >= replace(%2, ' ', 'T') AND %1 < replace(%3, ' ', 'T'))")
        .arg(column, bound, next);
}

}

namespace vm::inline database {

Value ConvertFor(const FieldInfo& field, const Value& value)
{
    // A Boolean field has no Null: empty means false. Everywhere else empty text becomes Null, in
    // text fields too.
    if (value.IsNull() || engine::IsEmptyText(value))
        return field.type == FieldType::Boolean ? Value(false) : Value();

    auto comparable = engine::ComparableWith(field.type, value);
    if (!comparable)
        engine::ThrowUnsuitable(field, value, false);
    // Only Text fields have a limit, and a size of 0 means none. The value is sure to hold a
    // QString, as ComparableWith gives text for this type.
    if (field.type == FieldType::Text && field.size > 0 && std::get<QString>(comparable->Held()).size() > field.size) {
        throw DatabaseError(
            DatabaseError::TooLong,
            QStringLiteral("The field '%1' takes at most %2 characters.").arg(field.name, QString::number(field.size)));
    }
    auto narrowed = engine::Narrowed(field.type, std::move(*comparable));
    // The value had a form for the type, so what failed is its range.
    if (!narrowed)
        engine::ThrowUnsuitable(field, value, true);
    return std::move(*narrowed);
}

bool FieldCanHold(const FieldInfo& field, const Value& value)
{
    try {
        // Null passes even for a required field, which only StorableIn refuses.
        ConvertFor(field, value);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}
