#pragma once

#include "platform/database/Database.h"

#include <QDialog>

class QLineEdit;

namespace vm::setup {

class FolderChooser;

/// The set-up window: chooses the workstation's database and adds its user. It is accepted once both are stored.
class Options2 : public QDialog {
public:
    Options2();

    /// Asks first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* Button(const QString& name, const QString& caption, void (Options2::*command)());
    void ShowHelp();
    void Finish();
    bool CheckEntries();
    bool StoreUser();
    bool WriteUser(Database& data, bool known);
    bool StoreSettings();

    FolderChooser* m_folder;
    QLineEdit* m_userId;
    QLineEdit* m_password;
    QLineEdit* m_passwordAgain;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}
