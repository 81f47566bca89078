/*
 * Takes a database folder, a user id and a password, and stores the user in that database and the
 * choice in this workstation's settings. Finish() runs the steps in order: check the entries,
 * check the folder, write the user, write the settings. A step that fails or is declined answers
 * false, which stops the later steps and leaves the window open for another try. The steps report
 * their own failures, so Finish() shows no message itself.
 */
#include "setup/Options2.h"

#include "platform/system/Paths.h"
#include "platform/system/Prompter.h"
#include "platform/widgets/Layouts.h"
#include "platform/widgets/Look.h"
#include "setup/FolderChooser.h"
#include "setup/HelpForm.h"
#include "setup/Workstation.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vm::setup {

namespace {

// The limit, in characters, of the user id and both password boxes; the box cuts off a longer
// paste.
constexpr int LongestEntry = 10;
const QString BoxTitle = "Select Velmora Options";
const QString CheckFolder = "Please check that database exists in selected directory.";

void Warn(const QStringList& paragraphs)
{
    Prompts().Show({.title = BoxTitle, .text = paragraphs.join("\n\n")});
}

bool Confirm(const QString& title, const QStringList& paragraphs)
{
    return Prompts().Show({title, paragraphs.join("\n\n"), BoxStyle::YesNo + BoxStyle::Question}) == Answer::Yes;
}

void WarnNotFound(const QString& place, int errorNumber)
{
    // arg() applies to the last piece alone, so a "%1" in the folder's name stays as it is.
    Warn({"Unable to locate the file: Data.mdb in the directory: " + place + QString("(%1).").arg(errorNumber),
          CheckFolder});
}

bool CheckReachable(const QString& folder)
{
    const QFileInfo info(folder);
    // For a folder, the execute permission means that it may be entered; without it the database
    // in it could not be opened. A missing folder is reported first, so that one problem gives one
    // message.
    if (!info.isDir())
        WarnNotFound(folder, DatabaseError::PathNotFound);
    else if (!info.isExecutable())
        Warn(
            {"An error occurred trying to open the file: Data.mdb in the directory: " + folder + "(Permission denied).",
             CheckFolder});
    return info.isDir() && info.isExecutable();
}

QLineEdit* EntryBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(LongestEntry);
    return box;
}

QLineEdit* PasswordBox(const QString& name)
{
    QLineEdit* box = EntryBox(name);
    box->setEchoMode(QLineEdit::Password);
    // The style sheet property takes the character's code, so '#' is passed as 35.
    box->setStyleSheet(QString("lineedit-password-character: %1").arg(int{'#'}));
    return box;
}

QLabel* EntryLabel(int index, const QString& text)
{
    QLabel* label = FormLabel(text);
    label->setObjectName(QString("Label2_%1").arg(index));
    return label;
}

QLabel* Picture()
{
    auto* picture = new QLabel;
    picture->setObjectName("Image1");
    picture->setPixmap(Icon("preferences-system-users").pixmap(64));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMargin(12);
    return picture;
}

}

Options2::Options2()
    : m_folder(new FolderChooser(KnownDataFolder())), m_userId(EntryBox("UserId")),
      m_password(PasswordBox("Password1")), m_passwordAgain(PasswordBox("Password2")),
      m_ok(Button("okf", "&OK", &Options2::Finish)), m_cancel(Button("Cancelf", "&Cancel", &Options2::reject))
{
    setObjectName("Options2");
    setWindowTitle("Velmora User Setup Details");

    const Form details{Labelled(EntryLabel(0, "User Id"), m_userId), Labelled(EntryLabel(1, "Password"), m_password),
                       Labelled(EntryLabel(2, "Re-enter Password"), m_passwordAgain)};
    Column{Grow(Row{Grow(Group{"Select Velmora Database Location", {}, Grow(m_folder), "Frame2"}, 4),
                    Grow(Group{"Set User Details", {}, Column{details, Grow(Picture())}, "Frame3"}, 3)}),
           Commands{Button("HelpButton", "&Help", &Options2::ShowHelp), Stretch(), m_ok, m_cancel}}
        .Fill(*this);

    // Enter in one of the entry boxes presses OK.
    m_ok->setDefault(true);
    m_userId->setFocus();
    // At least 720 by 380, and larger where the contents ask for more. The move comes after it,
    // because centring uses the new size.
    resize(sizeHint().expandedTo({720, 380}));
    move(screen()->availableGeometry().center() - rect().center());
}

// The Cancel button, Escape and closing the window all end up here, so the question comes before
// each of them. Any answer but Yes keeps the window open.
void Options2::reject()
{
    if (Confirm("Velmora User Setup",
                {"Cancel Setup!",
                 "WARNING: This setup process writes entries into your Windows registry.  Cancelling this process "
                 "means that the entries will not be written. If you do not have a previously working installation of "
                 "Velmora you may find that the application will not start.",
                 "Continue cancelling setup process?"}))
        QDialog::reject();
}

void Options2::keyPressEvent(QKeyEvent* event)
{
    // Enter in the list opens a folder, and must not press OK as well.
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // m_folder covers the path box and the drive box as well as the list, so Enter does not press
    // OK from those either. Other keys, Escape among them, still reach QDialog.
    if (event->key() == Qt::Key_F1)
        ShowHelp();
    else if (!isEnter || !m_folder->isAncestorOf(focusWidget()))
        QDialog::keyPressEvent(event);
}

QPushButton* Options2::Button(const QString& name, const QString& caption, void (Options2::*command)())
{
    auto* button = new QPushButton(StandardIcon(caption), caption);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

void Options2::ShowHelp()
{
    // open() returns at once, so the form must outlive this method; it is deleted when it is
    // closed.
    auto* help = new HelpForm(this);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->open();
}

void Options2::Finish()
{
    // The entries come first, and the folder is looked at only when they pass.
    if (!CheckEntries() || !CheckReachable(m_folder->Folder()))
        return;
    // Neither button can start a second run or leave the window between the two writes. Both come
    // back afterwards, so that the user can correct an entry and try again.
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    // The settings are written only after the user is stored, so a failed user write leaves the
    // former settings as they were. When the settings fail instead, the user stays stored, and the
    // next OK asks whether to overwrite that user.
    const bool done = StoreUser() && StoreSettings();
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
    if (done)
        accept();
}

bool Options2::CheckEntries()
{
    if (m_password->text() != m_passwordAgain->text()) {
        // The focus moves before the message, so that the user is back in the box to correct once
        // it closes.
        m_password->setFocus();
        Warn({"Passwords do not match.", "You must enter the same password into both text boxes."});
        return false;
    }
    if (m_userId->text().trimmed().isEmpty()) {
        m_userId->setFocus();
        Warn({"Missing user id.", "You must enter a user id for the current workstation setup."});
        return false;
    }
    return true;
}

bool Options2::StoreUser()
{
    try {
        Database data = Database::Open(PathIn(m_folder->Folder(), "Data.mdb"));
        const bool known = HasUser(data, m_userId->text());
        // A new id is written without a question. Declining to overwrite puts the focus on the id
        // and falls through to the false below.
        if (!known || Confirm(BoxTitle, {"User id already exists in Velmora database.", "Overwrite existing details?"}))
            return WriteUser(data, known);
        m_userId->setFocus();
    } catch (const DatabaseError& error) {
        // WriteUser() handles its own database errors, so those that arrive here come from opening
        // the database or looking up the user.
        if (error.Number() == DatabaseError::FileNotFound || error.Number() == DatabaseError::PathNotFound)
            WarnNotFound(m_folder->Folder() + u' ', error.Number());
        else
            Warn({QString("An error occurred trying to open the System Users table (%1).").arg(error.Number())});
    }
    return false;
}

bool Options2::WriteUser(Database& data, bool known)
{
    try {
        // Destroyed as the block is left, also by an exception, and so before the handler shows
        // its warning.
        const BusyPointer busy;
        (known ? ReplacePassword : AddUser)(data, m_userId->text(), m_password->text());
        return true;
    } catch (const DatabaseError& error) {
        Warn({"An error occurred trying to save the user.", error.Description()});
        return false;
    }
}

bool Options2::StoreSettings()
{
    if (SaveWorkstationSettings(m_userId->text(), m_folder->Folder()))
        return true;
    Warn({"The user was saved, but the settings of this workstation could not be written.",
          "Please check that you may write to your configuration folder."});
    return false;
}

}
