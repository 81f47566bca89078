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

}
