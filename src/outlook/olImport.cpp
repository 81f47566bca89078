/*
 * Sets up the shared specification window for imports and carries out the run. Run checks the
 * right to import, reads the folder's items and has RunImport add them to the data database. It
 * ends with one message that holds the counts and the first of the notes gathered on the way.
 */
#include "outlook/olImport.h"

#include "foundation/data/Databases.h"
#include "outlook/MessageNumbers.h"

namespace vm::outlook {

/// As many lines of notes as a box holds and a user reads.
constexpr qsizetype NotesShown = 20;

olImport::olImport()
    : SpecificationWindow({.verb = "Import",
                           .caption = "Import Data from Outlook",
                           .icon = "document-import",
                           .tables = {ImportSpecifications::Table, ImportSpecificationDetail::Table},
                           .tableLabel = {"Import Data To:", "ImportDataTo"},
                           .treeLabel = {"Import Data From:", "ImportDataFrom"},
                           .outlookHeading = "Source Field",
                           .tableHeading = "Destination Field",
                           .clearsName = false,
                           .messages = {.saveNeedsName = Msg::ImportSaveNeedsName,
                                        .saved = Msg::ImportSpecificationSaved,
                                        .deleteNeedsName = Msg::ImportDeleteNeedsName,
                                        .itemSelected = Msg::ImportItemSelected,
                                        .noFolder = Msg::ImportNoFolder,
                                        .noPairs = Msg::ImportNoPairs,
                                        .noTable = Msg::ImportNoTable,
                                        .runFailed = Msg::OutlookImportFailed}})
{
}

void olImport::Run(const Specification& specification, const Folder& folder)
{
    // The overwrite choice is part of the question, since the right asked for depends on it.
    if (!MayImport(specification.tableName, specification.overwrite)) {
        ShowMessage(Msg::NoRight);
        return;
    }
    // Two boxes per failure: the first gives the reason, the second asks, and its answer goes back
    // to the run.
    const auto goOn = [](const QString& reason) {
        ShowMessage(Msg::CannotAdd, "\n\n" + reason);
        return Confirm(Msg::ImportItemFailed);
    };
    const RunOutcome outcome = RunImport(folder.ReadItems(), specification, DataDb(), Listener(goOn));
    QString notes;
    for (qsizetype index = 0; index < outcome.notes.size() && index < NotesShown; ++index)
        notes += (index == 0 ? "\n" : "") + outcome.notes[index] + "\n";
    // With 23 notes, 20 are listed and the last line reads "And 3 more."
    if (outcome.notes.size() > NotesShown)
        notes += QStringLiteral("And %1 more.\n").arg(outcome.notes.size() - NotesShown);
    // The notes are joined on after the counts are filled in, so a "%1" inside a note stays as it
    // is.
    ShowMessage(Msg::OutlookImportFinished,
                QString("\n%1 items found in folder.\n%2 records added to Velmora database.\n")
                        .arg(outcome.found)
                        .arg(outcome.added) +
                    notes);
}

}
