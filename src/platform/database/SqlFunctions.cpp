#include "platform/database/SqlFunctions.h"

#include "platform/database/Conversion.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Sqlite.h"
#include "platform/values/Exact.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

namespace vm::inline database::engine {
namespace {

using Function = Value (*)(sqlite3_context*, sqlite3_value**);

QString TextOf(sqlite3_value* argument)
{
    return ValueOf(argument, FieldType::Text).Text();
}

FieldType TypeOf(sqlite3_value* argument)
{
    return static_cast<FieldType>(sqlite3_value_int(argument));
}

Value Like(sqlite3_context* context, sqlite3_value** arguments)
{
    const auto* start = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!start || sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return {};
    const std::string_view text(start, sqlite3_value_bytes(arguments[0]));
    if (const auto* known = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 1)))
        return int{known->Matches(text)};

    auto pattern = std::make_unique<LikePattern>(TextOf(arguments[1]));
    const bool matches = pattern->Matches(text);
    sqlite3_set_auxdata(context, 1, pattern.release(), [](void* kept) { delete static_cast<LikePattern*>(kept); });
    return int{matches};
}

Value Text(sqlite3_context*, sqlite3_value** arguments)
{
    const Value value = ValueOf(arguments[0], TypeOf(arguments[1]));
    return value.IsNull() ? value : value.Text();
}

Value Mask(sqlite3_context*, sqlite3_value** arguments)
{
    const QString mask = MaskedCardNumber(TextOf(arguments[0]));
    return mask.isEmpty() ? Value() : mask;
}

Value Store(sqlite3_context*, sqlite3_value** arguments)
{
    const FieldInfo field{.name = TextOf(arguments[2]),
                          .type = TypeOf(arguments[3]),
                          .size = sqlite3_value_int(arguments[4]),
                          .required = sqlite3_value_int(arguments[5]) != 0};
    return StorableIn(field, ValueOf(arguments[0], TypeOf(arguments[1])));
}

/// An operand of `Reckon` as it reads, exactly: a whole number, the fifteen digits of a double, or the digits of a text
/// (another reckoning's result), else the number that SQLite reads in the text.
Exact ExactOf(sqlite3_value* operand)
{
    switch (sqlite3_value_type(operand)) {
    case SQLITE_INTEGER:
        return Exact::Whole(sqlite3_value_int64(operand));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(operand));
        if (const auto exact = Exact::FromText({text, static_cast<size_t>(sqlite3_value_bytes(operand))}))
            return *exact;
        [[fallthrough]];
    }
    default:
        return Exact(sqlite3_value_double(operand));
    }
}

void AnswerExact(sqlite3_context* context, const Exact& result)
{
    const std::string text = result.Text();
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// What one step of `Reckon` hands to the next, as a value of SQLite would carry it: the text of every digit, or past
/// what `Exact` holds a double.
using Carried = std::variant<std::string, double>;

Exact ExactOf(const Carried& carried)
{
    if (const auto* digits = std::get_if<std::string>(&carried))
        return Exact::FromText(*digits).value_or(Exact(std::strtod(digits->c_str(), nullptr)));
    return Exact(std::get<double>(carried));
}

double RoughOf(const Carried& carried)
{
    const auto* digits = std::get_if<std::string>(&carried);
    return digits ? std::strtod(digits->c_str(), nullptr) : std::get<double>(carried);
}

/// One step; none for Null.
std::optional<Carried> Reckoned(const Exact& a, double x, int sign, sqlite3_value* operand)
{
    if (sqlite3_value_type(operand) == SQLITE_NULL)
        return {};
    const Exact b = ExactOf(operand);
    const Exact result = sign == 0 ? a + b : sign == 1 ? a - b : sign == 2 ? a * b : a.Over(b);
    if (!result.IsBeyond())
        return result.Text();
    const double y = sqlite3_value_double(operand);
    if (sign == 3 && y == 0)
        return {};
    return sign == 0 ? x + y : sign == 1 ? x - y : sign == 2 ? x * y : x / y;
}

/// Arithmetic on numbers, worked exactly: vm_reckon(a, sign, b, sign, c, ...) works from the left, each sign 0 for +,
/// 1 for -, 2 for * and 3 for /. A result travels as the text of every digit, which the next step reads exactly, and
/// is Null where an operand is Null or a divisor 0. Past what `Exact` holds it is the double that SQLite would have
/// made.
void Reckon(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    if (count < 3 || count % 2 == 0 || sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    std::optional<Carried> result = Reckoned(ExactOf(arguments[0]), sqlite3_value_double(arguments[0]),
                                             sqlite3_value_int(arguments[1]), arguments[2]);
    for (int at = 3; result && at < count; at += 2)
        result = Reckoned(ExactOf(*result), RoughOf(*result), sqlite3_value_int(arguments[at]), arguments[at + 1]);
    if (!result)
        return sqlite3_result_null(context);
    if (const double* rough = std::get_if<double>(&*result))
        return sqlite3_result_double(context, *rough);
    const std::string& digits = std::get<std::string>(*result);
    sqlite3_result_text64(context, digits.data(), digits.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// A date reckoned in days, as datetime(unixepoch(d) + round(n * 86400), 'unixepoch') does it, for a chain of them:
/// vm_dated(unixepoch(d), n, m, ...) answers the seconds after the last step, which `datetime` turns into the date.
/// Null where a count is Null or a step leaves the dates that SQLite writes.
void Dated(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    // What datetime(s, 'unixepoch') takes, from 4714 BC to AD 9999.
    constexpr double earliest = -210'866'760'000.0;
    constexpr double latest = 253'402'300'800.0;
    if (count < 1 || sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    double seconds = sqlite3_value_double(arguments[0]);
    for (int at = 1; at < count; ++at) {
        if (sqlite3_value_type(arguments[at]) == SQLITE_NULL)
            return sqlite3_result_null(context);
        // SQLite's round(): halves away from zero, and a double too large for that as it is.
        const double step = sqlite3_value_double(arguments[at]) * 86'400;
        constexpr double largest = 9.2e18;
        const double rounded = std::abs(step) < largest
                                   ? std::copysign(static_cast<double>(static_cast<qint64>(std::abs(step) + 0.5)), step)
                                   : step;
        seconds += rounded;
        if (!(seconds >= earliest && seconds < latest))
            return sqlite3_result_null(context);
    }
    sqlite3_result_double(context, seconds);
}

/// The rows so far of a total: their exact sum, and their sum as doubles for one beyond what `Exact` holds.
struct Tally {
    Exact sum;
    double rough = 0;
    qint64 count = 0;
};

/// SQLite keeps a pointer to the tally, since it aligns its own memory more loosely than 128 bits need; it hands that
/// over zeroed.
Tally** TallyOf(sqlite3_context* context, bool make)
{
    return static_cast<Tally**>(sqlite3_aggregate_context(context, make ? int{sizeof(Tally*)} : 0));
}

void TotalStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return;
    Tally** kept = TallyOf(context, true);
    if (!kept)
        return sqlite3_result_error_nomem(context);
    if (!*kept)
        *kept = new Tally();
    Tally* tally = *kept;
    tally->sum += ExactOf(arguments[0]);
    tally->rough += sqlite3_value_double(arguments[0]);
    ++tally->count;
}

/// vm_sum(x) and vm_average(x): the sum of the rows' x, or that sum divided once by their count, worked exactly and
/// given as `vm_reckon` gives its result; Null without rows.
template <bool isAverage>
void TotalFinal(sqlite3_context* context)
{
    Tally** kept = TallyOf(context, false);
    const std::unique_ptr<Tally> tally(kept ? std::exchange(*kept, nullptr) : nullptr);
    if (!tally || tally->count == 0)
        return sqlite3_result_null(context);
    const qint64 count = isAverage ? tally->count : 1;
    const Exact result = isAverage ? tally->sum.Over(count) : tally->sum;
    if (result.IsBeyond())
        return sqlite3_result_double(context, tally->rough / static_cast<double>(count));
    AnswerExact(context, result);
}

void Answer(sqlite3_context* context, const Value& value)
{
    const Value::Data& held = value.Held();
    if (value.IsNull()) {
        sqlite3_result_null(context);
    } else if (std::holds_alternative<qint64>(held) || std::holds_alternative<bool>(held)) {
        sqlite3_result_int64(context, value.Integer());
    } else if (std::holds_alternative<double>(held) || std::holds_alternative<Money>(held)) {
        sqlite3_result_double(context, value.Number());
    } else {
        const auto* moment = std::get_if<Moment>(&held);
        const QByteArray text = moment ? StoredForm(*moment) : value.Text().toUtf8();
        sqlite3_result_text64(context, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

/// No exception may pass through SQLite, so an error travels as its number and text.
template <Function function>
void Call(sqlite3_context* context, int, sqlite3_value** arguments)
{
    try {
        Answer(context, function(context, arguments));
    } catch (const DatabaseError& error) {
        const QString message = QString::number(error.Number()) + ' ' + error.Text();
        sqlite3_result_error(context, message.toUtf8().constData(), -1);
        sqlite3_result_error_code(context, SQLITE_CONSTRAINT_FUNCTION);
    }
}

template <Function function>
void Register(sqlite3* handle, const char* name, int argumentCount)
{
    sqlite3_create_function(handle, name, argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                            nullptr, &Call<function>, nullptr, nullptr);
}

}

void RegisterFunctions(sqlite3* handle)
{
    Register<Like>(handle, "vm_like", 2);
    Register<Text>(handle, "vm_text", 2);
    Register<Mask>(handle, "vm_mask", 1);
    Register<Store>(handle, "vm_store", 6);
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    sqlite3_create_function(handle, "vm_reckon", -1, flags, nullptr, &Reckon, nullptr, nullptr);
    sqlite3_create_function(handle, "vm_dated", -1, flags, nullptr, &Dated, nullptr, nullptr);
    sqlite3_create_function(handle, "vm_sum", 1, flags, nullptr, nullptr, &TotalStep, &TotalFinal<false>);
    sqlite3_create_function(handle, "vm_average", 1, flags, nullptr, nullptr, &TotalStep, &TotalFinal<true>);
}

DatabaseError ErrorFromFunction(const QString& message)
{
    return {message.section(' ', 0, 0).toInt(), message.section(' ', 1)};
}

}
