#pragma once

#include <QStringList>

namespace vm::careplans {

/// The names of the account's contacts, in order; reports a failure itself.
QStringList ContactNamesOf(const QString& account);

}
