#include "careplans/ScriptResponse.h"

#include "careplans/Lists.h"

#include <QComboBox>
#include <QLineEdit>

namespace vm::careplans {
namespace {

QLineEdit* Shown(const QString& name, const QString& tag, const QString& text)
{
    return ShownBox(name, tag, text);
}

QComboBox* Offering(const QString& name, const QStringList& entries, const QString& text)
{
    auto* box = Named(new QComboBox, name, name == "ValidResponse" ? "ResponseList" : "BranchList");
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setCurrentText(text);
    return box;
}

}

ScriptResponse::ScriptResponse(const FormArgs& args)
    : Window({.name = "ScriptResponse",
              .windowKey = "Script Response",
              .caption = "Script Response Definition",
              .size = Twips{6000, 3300}}),
      m_response(Offering("ValidResponse", args.offeredResponses, args.response.text)),
      m_branch(Offering("BranchList", args.offeredBranches, args.response.branch))
{
    // clang-format off
    Lay(Column{
        Form{Labelled("Script Name", Shown("ScriptName", "ScriptName", args.scriptName), "ScriptName"),
             Labelled("Item", Shown("BranchId", "BranchID", args.branchId), "BranchID"),
             Labelled("Prompt", Shown("Prompt", "Prompt", args.prompt), "Prompt"),
             Labelled("Response Type", Shown("ResponseType", "ResponseType", args.responseType), "ResponseType"),
             Labelled("Valid Response", m_response, "ResponseList"),
             Labelled("Branch To", m_branch, "BranchList")},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&OK", .isDefault = true},
                         [this] { accept(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    m_response->setFocus();
}

std::optional<Response> ScriptResponse::Ask(const FormArgs& args)
{
    ScriptResponse dialog(args);
    if (!dialog.ShowModal())
        return {};
    Response response{WithoutTabs(dialog.m_response->currentText()), WithoutTabs(dialog.m_branch->currentText())};
    if (response.text.isEmpty())
        return {};
    return response;
}

}
