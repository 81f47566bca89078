/*
 * Lets the user point the program at another folder, and accepts that folder only if it holds
 * Data.mdb. Choose runs the modal window and hands back the result. The folder in the text box,
 * typed or filled in by ChooseFolder, is tested when OK is pressed, while the Network button
 * passes the folder of a browsed file straight to Accept. Accept is the one place where the window
 * closes with a folder.
 */
#include "shell/ChangeDB.h"

#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "shell/DatabaseBrowse.h"
#include "shell/MessageNumbers.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

namespace vm::shell {

std::optional<QString> ChangeDB::Choose(const QString& folder)
{
    ChangeDB window(folder);
    if (!window.ShowModal())
        return {};
    return window.m_chosen;
}

ChangeDB::ChangeDB(const QString& folder)
    : Window({.name = "ChangeDB",
              .caption = "Change Database Location",
              .icon = "folder-open",
              .size = Twips{7200, 2400}}),
      m_folder(Named(new QLineEdit(folder), "Dir1", "Directory")),
      m_default(Named(new QCheckBox("&Set as default location"), "Default", "Default"))
{
    m_folder->setMinimumWidth(360);
    QToolButton* browse =
        SmallCommand({"Drive1", "Drive", "Choose a folder...", "folder-open"}, [this] { ChooseFolder(); });
    // clang-format off
    Lay(Column{
        Form{Labelled("Database Location:", Row{m_folder, browse}, "Location"), m_default},
        Commands{Command({"networkf", "Network", "&Network...", "folder-network"},
                         [this] { Accept(BrowseDatabaseFile("Data", "GetData")); }),
                 Stretch(),
                 Command({"okf", "OK", "&OK", {}, true}, [this] { Accept(m_folder->text().trimmed()); }),
                 CloseCommand("Closef", "Cancel", "&Cancel")}});
    // clang-format on
}

void ChangeDB::ChooseFolder()
{
    const auto folder =
        Prompts().AskFile({.kind = FileQuestion::Folder, .title = windowTitle(), .start = RealPath(m_folder->text())});
    if (folder)
        m_folder->setText(QDir::toNativeSeparators(*folder));
}

void ChangeDB::Accept(const QString& folder)
{
    if (folder.isEmpty() || !QFile::exists(PathIn(folder, "Data.mdb"))) {
        ShowMessage(Msg::NoDataFile, folder);
        return;
    }
    // The setting is written only after the folder has passed the test, so a refused folder never
    // becomes the default.
    if (m_default->isChecked())
        SaveSetting("Options", "Data Location", folder);
    // Choose reads m_chosen once the modal loop has ended, so it is set before accept.
    m_chosen = folder;
    accept();
}

}
