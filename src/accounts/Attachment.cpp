/*
 * Builds the window for one file attached to an account, with its fields, a browse button beside
 * the file name and commands to open, print, save or close. The constructor does all the work: it
 * gives RecordWindow the table and captions, then lays out the controls.
 */
#include "accounts/Attachment.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "records/TableLookup.h"

namespace vm::accounts {

using records::AccountField;

Attachment::Attachment()
    : RecordWindow({.table = CustomerAttachments::Table,
                    .name = "Attachment",
                    .caption = "Customer Attachment",
                    .icon = "mail-attachment",
                    .size = Twips{7905, 3150},
                    .savedStatus = Msg::AttachmentSaved,
                    .keyChange = KeyChange::OffersNewRecord,
                    .formCaptionsLast = true})
{
    using enum CustomerAttachments::Position;
    // Called at each click, so browsing, opening and printing use the name as it then stands in
    // the window.
    const auto file = [this] { return Text(FileName); };
    QWidget* browse = SmallCommand({"Browse", "Browse", "&Browse...", "document-open-folder"}, [this, file] {
        // When no file is chosen, the name stays as it is.
        if (const auto chosen = ChooseFile(file()))
            SetText(FileName, *chosen);
    });

    // clang-format off
    Lay(Column{
        Form{AccountField(*this, CustomerName), Field(DateTime), Field(AddedBy), Field(Description),
             Field(FileName, {.beside = browse})},
        Commands{Command({"Openf", "Open", "&Open"}, [file] { OpenNamedFile(file(), FileAction::Open); }),
                 Command({"Printf", "Print", "&Print"}, [file] { OpenNamedFile(file(), FileAction::Print); }),
                 Stretch(),
                 SaveCommand("SaveDetails"), CloseCommand("Cancelf")}});
    // clang-format on
}

}
