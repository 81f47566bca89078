/*
 * Sets up the shared specification window for exports and carries out the run. The constructor
 * hands over texts, specification tables and message numbers; Run then checks the right to export,
 * reads the table's rows and passes them with the field pairs to RunExport. Refused rights and an
 * empty table end the run with a message before anything is written to the folder.
 */
#include "outlook/olExport.h"

#include "foundation/data/Databases.h"
#include "outlook/MessageNumbers.h"

namespace vm::outlook {

// Designated initialisers must keep the order in which Variant and Messages declare their fields,
// or this no longer compiles.
olExport::olExport()
    : SpecificationWindow({.verb = "Export",
                           .caption = "Export Data to Outlook",
                           .icon = "document-export",
                           .tables = {ExportSpecifications::Table, ExportSpecificationDetail::Table},
                           .tableLabel = {"Export Data From:", "ExportDataFrom"},
                           .treeLabel = {"Export Data To:", "ExportDataTo"},
                           .outlookHeading = "Destination Field",
                           .tableHeading = "Source Field",
                           .clearsName = true,
                           .messages = {.saveNeedsName = Msg::ExportSaveNeedsName,
                                        .saved = Msg::ExportSpecificationSaved,
                                        .deleteNeedsName = Msg::ExportDeleteNeedsName,
                                        .itemSelected = Msg::ExportItemSelected,
                                        .noFolder = Msg::ExportNoFolder,
                                        .noPairs = Msg::ExportNoPairs,
                                        .noTable = Msg::ExportNoTable,
                                        .runFailed = Msg::OutlookExportFailed}})
{
}

void olExport::Run(const Specification& specification, const Folder& folder)
{
    if (!MayExport(specification.tableName)) {
        ShowMessage(Msg::NoRight);
        return;
    }
    const RecordSet rows = DataDb().Select(specification.tableName);
    if (rows.IsEmpty()) {
        ShowMessage(Msg::ExportTableEmpty);
        return;
    }
    // The user's answer for a failed row goes back to the run through Listener, with the reason
    // below the question.
    const auto goOn = [](const QString& reason) { return Confirm(Msg::ExportRowFailed, "\n\n" + reason); };
    const RunOutcome outcome = RunExport(rows, specification.pairs, folder, Listener(goOn));
    ShowMessage(Msg::OutlookExportFinished,
                QString("\n%1 items found in Velmora table.\n%2 records added to Outlook database.\n")
                    .arg(outcome.found)
                    .arg(outcome.added));
}

}
