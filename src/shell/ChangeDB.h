#pragma once

#include "foundation/windows/Window.h"

class QCheckBox;
class QLineEdit;

namespace vm::shell {

/// Points the login at another folder that holds a business database, and may keep it as the workstation's setting.
class ChangeDB : public Window {
public:
    /// The folder that the user chose, starting from `folder`; none after Cancel.
    static std::optional<QString> Choose(const QString& folder);

private:
    explicit ChangeDB(const QString& folder);
    void ChooseFolder();
    void Accept(const QString& folder);

    QLineEdit* m_folder;
    QCheckBox* m_default;
    QString m_chosen;
};

}
