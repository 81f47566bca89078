#pragma once

#include <QLocale>

namespace vm::test {

/// Gives the default locale back as it was when this was made, however the test ends: a test may then speak as the
/// workstations of other places do with `QLocale::setDefault`.
class LocaleKept {
public:
    LocaleKept() = default;
    ~LocaleKept() { QLocale::setDefault(m_locale); }
    Q_DISABLE_COPY_MOVE(LocaleKept)

private:
    const QLocale m_locale;
};

}
