/*
 * Lays out the window of one known problem and its Send and Print commands. The class overrides
 * nothing, so loading, checking and saving the record are left entirely to RecordWindow, driven by
 * the table and options passed to it.
 */
#include "service/Problem.h"

#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/Navigation.h"
#include "service/MessageNumbers.h"

#include <QPlainTextEdit>

namespace vm::service {

Problem::Problem()
    : RecordWindow({.table = KnownProblems::Table,
                    .name = "Problem",
                    .windowKey = "Problem",
                    .caption = "Known Problem Details",
                    .icon = "help-hint",
                    .size = Twips{7560, 6945},
                    .savedStatus = Msg::ProblemSaved,
                    .numbered = true,
                    .formCaptionsLast = true})
{
    using enum KnownProblems::Position;
    // Opens the send window without handing it anything about this problem. The pointer is kept so
    // that the button can be hidden below.
    QPushButton* send = Command({"ListCommand_0", "Letter", "Se&nd", "mail-send"}, [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(ProblemNo, {.locked = true}), Choice(ProductCode, Products::Table)},
            Form{Choice(Category, ProblemCategories::Table), Field(Keywords)}},
        Form{Field(Summary)},
        Grow(Form{Field(Details, MemoBox())}),
        Grow(Form{Field(Resolution, MemoBox())}),
        Commands{send,
                 Command({"ListCommand_1", "Print", "&Print", "document-print"}, [this] {
                     // The number and title are read when the button is pressed, not when the
                     // window is built, so the printout follows the record then shown.
                     PrintDocument({"problem.rpt", "Known Problems.ProblemNo"}, Text(ProblemNo).trimmed(),
                                   windowTitle());
                 }),
                 Stretch(), SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));
}

}
