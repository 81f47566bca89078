#pragma once

#include <QString>

#include <stdexcept>

namespace vm::inline mailstore {

/// The one error that the mail store throws.
class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& text) : std::runtime_error(text.toStdString()) {}

    QString Text() const { return QString::fromUtf8(what()); }
};

}
