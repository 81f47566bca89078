#pragma once

#include "platform/database/DatabaseError.h"

struct sqlite3;

namespace vm::inline database::engine {

/// Adds the functions that translated statements call. No table or index depends on them.
///   vm_like(text, pattern)
///   vm_text(value, type)                                            the value as it travels
///   vm_mask(text)                                                   a card number's mask
///   vm_store(value, type, field name, field type, size, required)   the value as the field stores it
///   vm_reckon(sign, a, b)                                           a + b, a - b, a * b or a / b, exactly, as text
///   vm_sum(x), vm_average(x)                                        totals of the rows, exactly, as text
void RegisterFunctions(sqlite3* handle);

/// The error that one of them raised, from SQLite's message.
DatabaseError ErrorFromFunction(const QString& message);

}
