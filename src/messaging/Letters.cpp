/*
 * Edits one Form Letters record in a window, with the letter's text in the box of a LetterEditor
 * that is handed to the Letter field. Activated stamps who created a letter and when, PrepareSave
 * who changed it last; all four stamps are shown locked. Printing takes the text from the box and
 * not from the database, so unsaved edits are printed too.
 */
#include "messaging/Letters.h"

#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "messaging/MessageNumbers.h"
#include "platform/database/Dialect.h"
#include "platform/printing/PagePrinter.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

namespace vm::messaging {

Letters::Letters()
    : RecordWindow({.table = FormLetters::Table,
                    .name = "Letters",
                    .windowKey = "Letter",
                    .caption = "Form Letter Administration",
                    .icon = "mail-message-new",
                    .size = Twips{9435, 6345},
                    .savedStatus = Msg::LetterSaved}),
      m_editor(*this, "Details")
{
    using enum FormLetters::Position;
    // The Tab key types a tab into the letter instead of moving to the next control.
    m_editor.Box().setTabChangesFocus(false);
    // The choices are the categories that stored letters already bear, so a new one can appear
    // only after a letter with it is saved.
    const auto categories = [] {
        return FillList("SELECT DISTINCT Category FROM [Form Letters] WHERE " + HasValue("Category") +
                        " ORDER BY Category");
    };
    QPushButton* print = Command({"cmdButton_11", "Print", "&Print", "document-print"}, [this] { PrintLetter(); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(Description), Choice(Category, categories, {.name = "LetterCategory"})},
            Form{Field(CreatedBy, {.locked = true}), Field(Created, {.locked = true})},
            Form{Field(ModifiedBy, {.locked = true}), Field(Modified, {.locked = true})}},
        m_editor.Tools(),
        Grow(Field(Letter, &m_editor.Box(), {.name = "Details", .labelled = false})),
        Commands{print, Stretch(), SaveCommand("cmdButton_9"), CloseCommand("cmdButton_10")}});
    // clang-format on
}

void Letters::Activated()
{
    // Only a record without a creation time is stamped, so activating an existing letter leaves
    // its first stamp alone.
    if (Text(FormLetters::Created).isEmpty()) {
        SetText(FormLetters::Created, GeneralDate(Now()));
        SetText(FormLetters::CreatedBy, Global.CurrentUserId);
    }
    RecordWindow::Activated();
}

bool Letters::PrepareSave()
{
    SetText(FormLetters::Modified, GeneralDate(Now()));
    SetText(FormLetters::ModifiedBy, Global.CurrentUserId);
    return true;
}

void Letters::PrintLetter()
{
    // The letter prints as it stands, with its merge fields unfilled.
    BusyPointer busy;
    TryPrinting([this] {
        PagePrinter printer(PageSetup{.title = Text(FormLetters::Description)});
        printer.PrintRichText(*m_editor.Box().document());
        printer.Finish();
    });
}

}
