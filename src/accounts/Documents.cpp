/*
 * Builds the window for one entry of the document list and the commands that act on the file it
 * names. Browse writes a chosen path into the file name field; Open and Print read that field when
 * pressed, so they act on what is shown, saved or not.
 */
#include "accounts/Documents.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/widgets/ChoiceBox.h"

namespace vm::accounts {
namespace {

/// Offers the categories in use at every drop-down, as each saved entry may have added one.
class CategoryBox : public ChoiceBox {
public:
    CategoryBox() : ChoiceBox([] { return data::FillList("SELECT DISTINCT Category FROM [Document List] ORDER BY 1"); })
    {
    }

    void showPopup() override
    {
        // The list must be dropped before the base class opens the popup, or a category added
        // since the last drop-down would be missing.
        ForgetList();
        ChoiceBox::showPopup();
    }
};

}

DocDetails::DocDetails()
    : RecordWindow({.table = DocumentList::Table,
                    .name = "DocDetails",
                    .windowKey = "Document",
                    .caption = "Document Details",
                    .icon = "document-multiple",
                    .size = Twips{6765, 3930},
                    .savedStatus = Msg::DocumentSaved,
                    .formCaptionsLast = true})
{
    using enum DocumentList::Position;
    const auto file = [this] { return Text(FileName); };
    QPushButton* send = Command({"ListCommand_0", "Letter", "S&end..."}, [] { OpenWindow("SendSelect"); });
    // Asked once, while the window is built: SendSelect has to be registered by then for the
    // button to show.
    send->setVisible(IsWindowRegistered("SendSelect"));
    QWidget* fileCommands = Row{
        SmallCommand({"Browsef", "Browse", "&Browse...", "document-open-folder"},
                     [this, file] {
                         // When no file is chosen, the field keeps its text.
                         if (const auto chosen = ChooseFile(file()))
                             SetText(FileName, *chosen);
                     }),
        SmallCommand({"Openf", "Open", "&Open File...", "document-open"}, [file] {
            OpenNamedFile(file(), FileAction::Open);
        })}.Panel();

    // clang-format off
    Lay(Column{
        Form{Field(Description), Field(Category, new CategoryBox), Choice(ProductCode, Products::Table),
             Field(FileName, {.name = "DFileName", .beside = fileCommands})},
        Commands{send,
                 Command({"ListCommand_1", "Print", "&Print"}, [file] { OpenNamedFile(file(), FileAction::Print); }),
                 SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
}

}
