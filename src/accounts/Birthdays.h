#pragma once

#include "platform/values/Moment.h"

#include <QString>

#include <optional>

// A birthday is shown and typed as a day and a month; the year it is stored with means nothing to the user.
namespace vm::accounts {

/// The day that the user typed: with its year if one was typed, else in `today`'s year, or for 29 February in the
/// latest leap year. None when the text is no date.
std::optional<QDate> ReadBirthday(const QString& typed, QDate today);
/// A stored birthday as the window shows it, "dd mmm"; a text that is no date stands as it is.
QString ShownBirthday(const QString& stored);

}
