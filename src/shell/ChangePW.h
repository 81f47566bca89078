#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::shell {

/// Sets a new password for a user whose password the login has just accepted.
class ChangePW : public Window {
public:
    /// The new password once it is stored; none after Cancel.
    static std::optional<QString> Change(const QString& userId, const QString& oldPassword);

private:
    ChangePW(const QString& userId, const QString& oldPassword);
    void Store();

    QString m_userId;
    std::array<QLineEdit*, 3> m_boxes{};
};

}
