#include "careplans/Script.h"

#include "careplans/MessageNumbers.h"
#include "careplans/RunScript.h"
#include "careplans/ScriptItem.h"
#include "foundation/data/Global.h"
#include "platform/system/Clock.h"

namespace vm::careplans {

Script::Script()
    : LinesWindow({.table = Scripts::Table,
                   .name = "Script",
                   .caption = "Script Details",
                   .icon = "call-start",
                   .size = Twips{7680, 6060},
                   .savedStatus = Msg::ScriptSaved},
                  {.table = ScriptsDetail::Table,
                   .definitionsKey = ScriptsDetail::Table,
                   .gridTag = "ScriptList",
                   .groupCaption = "Script Details",
                   .saveFirst = Msg::SaveScriptFirst,
                   .printout = {"script.rpt", "Scripts Detail.Script Name", DocumentLayout::Text}})
{
    using enum Scripts::Position;
    QPushButton* test = Command({"ListCommand_0", "Test", "&Test..."}, [this] { Test(); });
    // clang-format off
    Lay(Column{
        Form{Field(ScriptName), Field(Description)},
        Grow(LinesGroup()),
        Commands{test, PrintCommand("ListCommand_1"), Stretch(), SaveCommand("ListCommand_2"),
                 CloseCommand("ListCommand_3")}});
    // clang-format on
}

void Script::AddLine(qint64 number)
{
    RecordValues item(ScriptsDetail::StandardFieldCount);
    item[ScriptsDetail::ScriptName] = Owner();
    item[ScriptsDetail::ScriptBranchId] = QString::number(number);
    ScriptItem::Edit({EditMode::New, item});
}

void Script::EditLine(const RecordValues& line)
{
    ScriptItem::Edit({EditMode::Existing, line});
}

void Script::Test()
{
    RunScript::Run(
        {.header = {.script = Owner(), .operatorId = Global.CurrentUserId, .started = Now()}, .records = false});
}

}
