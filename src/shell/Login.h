#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::shell {

/// The window that the program starts with. It is accepted once the user is logged in.
class Login : public Window {
public:
    Login();

protected:
    void Activated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LogIn();
    /// Takes the data folder that the window shows, and checks the user id and password against it.
    bool ValidateUser();
    void ShowLoginList();
    void ChangeLocation();
    void ChangePassword();

    QLineEdit* m_userId;
    QLineEdit* m_password;
    QLabel* m_location;
    QLabel* m_picture;
};

/// A box that shows "#" for each character.
QLineEdit* PasswordBox(const QString& name, const QString& tag);

}
