/*
 * Signs the user in against the database folder that the window shows, and lets them change that
 * folder or their password. The constructor lays out the boxes and ties the buttons to the methods
 * below. LogIn and ChangePassword both go through ValidateUser, which switches to the shown
 * folder, checks the entries and fills Global.CurrentUserId. Once LoginUser has succeeded too,
 * LogIn loads the remaining settings and accepts the window.
 */
#include "shell/Login.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "foundation/data/Records.h"
#include "foundation/data/Session.h"
#include "platform/system/Settings.h"
#include "shell/ChangeDB.h"
#include "shell/ChangePW.h"
#include "shell/Credentials.h"
#include "shell/MessageNumbers.h"

#include "Product.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace vm::shell {
namespace {

void SetApplicationName()
{
    // Earlier versions of the workstation set-up wrote a version text of their own, which no user chose.
    constexpr auto EarlierSetupText = "Velmora 1.01b";
    Global.ApplicationName = GetSetting("Options", "Application Name");
    // Both cases count as no choice, so the product's own text is used and stored, and the next
    // login reads it back. Any other text is kept.
    if (Global.ApplicationName.isEmpty() || Global.ApplicationName == EarlierSetupText) {
        Global.ApplicationName = ProductText;
        SaveSetting("Options", "Application Name", Global.ApplicationName);
    }
}

}

QLineEdit* PasswordBox(const QString& name, const QString& tag)
{
    auto* box = Named(new QLineEdit, name, tag);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 35");
    return box;
}

Login::Login()
    : Window({.name = "Login", .caption = "Velmora Login"}), m_userId(Named(new QLineEdit, "DataField_0", "UserId")),
      m_password(PasswordBox("DataField_1", "Password")), m_location(Named(Note({}), "DbLocation", "Location")),
      m_picture(Named(new QLabel, "Image1"))
{
    m_picture->setPixmap(windowIcon().pixmap(64));
    m_picture->setAlignment(Qt::AlignTop);
    m_picture->setContentsMargins(4, 0, 8, 0);
    m_picture->installEventFilter(this);

    // clang-format off
    Lay(Column{
        Row{m_picture,
            Form{Labelled("User Id:", m_userId, "UserId"),
                 Labelled("Password:", m_password, "Password"),
                 Labelled("Database:", m_location, "Database")}},
        Commands{Command({"ChangeDatabase", "Change Location", "&Change Database Location...", "folder-open"},
                         [this] { ChangeLocation(); }),
                 Command({"ChangePassword", "Change Password", "Change &Password...", "dialog-password"},
                         [this] { ChangePassword(); }),
                 Stretch(),
                 Command({"loginf", "Login", "&Login", "dialog-ok", true}, [this] { LogIn(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on

    // The buttons that lead elsewhere stand at the left, but come last in the tab order.
    const QStringList order{"loginf", "Cancelf", "ChangeDatabase", "ChangePassword"};
    // setTabOrder links two widgets at a time, so the list is walked in pairs: loginf to Cancelf,
    // Cancelf to ChangeDatabase, ChangeDatabase to ChangePassword. The buttons are found by object
    // name, so these strings must match the names given to the commands above, and Lay must have
    // run.
    for (qsizetype index = 1; index < order.size(); ++index)
        setTabOrder(findChild<QWidget*>(order[index - 1]), findChild<QWidget*>(order[index]));
    m_location->setText(Global.DataFolder);
    m_userId->setMaxLength(20);
    m_userId->setMinimumWidth(280);
    m_userId->setText(GetSetting("Options", "User Id"));
}

void Login::Activated()
{
    (m_userId->text().isEmpty() ? m_userId : m_password)->setFocus();
}

bool Login::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick)
        Guarded([this] { ShowLoginList(); });
    return Window::eventFilter(watched, event);
}

bool Login::ValidateUser()
{
    UseDataFolder(m_location->text());
    if (!QFile::exists(DataFile("Data.mdb")))
        return false;

    const PasswordCheck check = CheckPassword(DataDb(), m_userId->text(), m_password->text());
    if (check != PasswordCheck::Accepted) {
        // A result other than Accepted or WrongPassword is treated as an unknown user. The focus
        // goes to the box to correct, with its text selected so that typing replaces it.
        const bool known = check == PasswordCheck::WrongPassword;
        QLineEdit* wrong = known ? m_password : m_userId;
        wrong->setFocus();
        wrong->selectAll();
        ShowMessage(known ? Msg::WrongPassword : Msg::UnknownUser);
        return false;
    }
    Global.CurrentUserId = m_userId->text();
    return true;
}

void Login::LogIn()
{
    // LoginUser is reached only after ValidateUser has set Global.CurrentUserId. If either fails,
    // the window stays open for another try.
    if (!ValidateUser() || !LoginUser())
        return;
    SetApplicationName();
    LoadStartPositionMode();
    // Stored only after a successful login, so a mistyped id is not offered next time.
    SaveSetting("Options", "User Id", Global.CurrentUserId);
    BusyPointer::UsePicture(PictureFile("vmMouse.ico"));
    accept();
}

void Login::ChangeLocation()
{
    if (const auto folder = ChangeDB::Choose(m_location->text())) {
        m_location->setText(*folder);
        UseDataFolder(*folder);
    }
}

void Login::ChangePassword()
{
    if (!ValidateUser())
        return;
    // The new password goes into the box, so that a login can follow without typing it again.
    if (const auto password = ChangePW::Change(m_userId->text(), m_password->text()))
        m_password->setText(*password);
}

void Login::ShowLoginList()
{
    UseDataFolder(m_location->text());
    QString lines = "\n\n";
    for (const Record& login : DataDb().SelectAll(tables::Logins::Table))
        lines += login[tables::Logins::UserId].Text() + " - " + login[tables::Logins::LastActivity].Text() + "\n";
    ShowMessage(Msg::LoginList, lines);
}

}
