#pragma once

#include "platform/database/Value.h"

namespace vm::inline database::engine {

/// `value` in the form in which it compares with values of `type`: neither rounded nor held to a size. None when it
/// has no such form.
std::optional<Value> ComparableWith(FieldType type, const Value& value);

/// `ConvertFor`, which also throws when a required field would be left empty.
Value StorableIn(const FieldInfo& field, const Value& value);

/// Whether writing `value` is to leave the field as it is.
bool IsMaskFor(const FieldInfo& field, const Value& value);

[[noreturn]] void ThrowRequired(const FieldInfo& field);

/// `YYYY-MM-DD HH:MM:SS`.
QByteArray StoredForm(Moment moment);
/// Also reads what other programs tend to write: a date alone, a "T" before the time, fractions of a second.
std::optional<Moment> FromStoredForm(std::string_view text);

// Moments are matched to the second. Both conditions keep to ranges of the stored text, which an index answers.
/// The SQL of the first moment after the second that `bound`, a moment in stored form, stands for.
QString NextSecondSql(const QString& bound);
/// The condition that `column` holds a moment within the second that `bound` stands for, also when another program
/// wrote it with fractions of a second or a "T" before the time.
QString SameSecondSql(const QString& column, const QString& bound);

}
