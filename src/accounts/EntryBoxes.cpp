/*
 * Gives the record windows shared helpers for date entry, number display and files named by a
 * record. Both file functions resolve a stored name against the global data folder.
 */
#include "accounts/EntryBoxes.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "platform/system/Paths.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/DateBox.h"

namespace vm::accounts {

QWidget* OfferDateBox()
{
    auto* box = new DateBox;
    box->SetRange({1980, 1, 1}, {2050, 12, 31});
    return box;
}

void ShowAsNumber(Window& window, int position, const QString& pattern)
{
    // Runs after this function has returned: the pattern is copied, while the window is held by
    // reference and must still exist.
    window.OnEdited(position, [&window, position, pattern] {
        window.SetText(position, FormatNumber(LeadingNumber(window.Text(position)), pattern));
    });
}

std::optional<QString> ChooseFile(const QString& current)
{
    const QString start =
        current.isEmpty() ? RealPath(Global.DataFolder) : ResolveStoredName(Global.DataFolder, current);
    return Prompts().AskFile(
        {.kind = FileQuestion::Open,
         .title = "Choose a File",
         .start = start,
         .filter = "All files (*);;Word documents (*.doc);;Text files (*.txt);;RTF files (*.rtf)"});
}

void OpenNamedFile(const QString& storedName, FileAction action)
{
    // A name of blanks alone counts as empty.
    if (!storedName.trimmed().isEmpty())
        ShellOpenFile(ResolveStoredName(Global.DataFolder, storedName.trimmed()), action);
}

}
