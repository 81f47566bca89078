/*
 * Two record windows over the tables that describe how fields are presented, one for database
 * fields and one for form captions. Both start from DefinitionSetup and then lay out their own
 * fields by position, leaving loading and saving to RecordWindow.
 */
#include "records/DefinitionWindows.h"

#include "platform/values/Numbers.h"
#include "records/MessageNumbers.h"

namespace vm::records {
namespace {

// Holds what the two windows have in common, so a change of size, saved message or key handling
// here affects both. A changed key leads to the offer of a new record.
RecordWindow::Setup DefinitionSetup(const QString& table, const QString& name, const QString& windowKey,
                                    const QString& caption)
{
    return {.table = table,
            .name = name,
            .windowKey = windowKey,
            .caption = caption,
            .icon = "edit-rename",
            .size = Twips{6735, 3960},
            .savedStatus = Msg::DefinitionSaved,
            .keyChange = KeyChange::OffersNewRecord};
}

}

FieldDef::FieldDef()
    : RecordWindow(
          DefinitionSetup(FieldDefinitions::Table, "FieldDef", "Field Definition", "Database Field Specification"))
{
    using enum FieldDefinitions::Position;
    // clang-format off
    Lay(Column{
        Form{Field(TableName, {"TableName", "Table Name:"}),
             Field(FieldPos, {"FieldPosition", "Field Position:"}),
             Field(Caption, {"FieldName", "Field Name:"}),
             Field(ToolTipText, {"ToolTipText", "Tool Tip Text:"}),
             Field(NumberFormat, {"NumberFormat", "Number Format:"}),
             Field(Alignment, {"Alignment", "Alignment"}),
             Field(Hidden, {"HideField", "Hide this field?"})},
        Commands{SaveCommand(), CloseCommand()}});
    // clang-format on

    OnEdited(Alignment, [this] {
        // Just 0, 1 and 2 are kept. Text that is no number counts as -1, so `left` is emptied in
        // the same way as 3, without a message.
        const qint64 alignment = ParseInteger(Text(Alignment).trimmed()).value_or(-1);
        if (alignment < 0 || alignment > 2)
            SetText(Alignment, {});
    });
}

// Unlike FieldDef, this window has no number format or alignment, and it needs no check after
// editing.
FieldDef2::FieldDef2()
    : RecordWindow(DefinitionSetup(FormCaptions::Table, "FieldDef2", "Form Caption", "Form Field Specification"))
{
    using enum FormCaptions::Position;
    // clang-format off
    Lay(Column{
        Form{Field(FormKey, {"TableName", "Table Name:"}),
             Field(ItemKey, {"FieldKey", "Field Key:"}),
             Field(Caption, {"FieldName", "Field Caption:"}),
             Field(ToolTipText, {"ToolTipText", "Tool Tip Text:"}),
             Field(Hidden, {"HideField", "Hide this field?"})},
        Commands{SaveCommand(), CloseCommand()}});
    // clang-format on

    // Captions and tips are mostly one line, so their boxes ask for little height.
    for (const int position : {Caption, ToolTipText}) {
        // The Ignored policy sets the box's own preferred height aside, so the minimum of three
        // line heights is what keeps it from shrinking to nothing. The width still grows with the
        // window.
        Control(position)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        Control(position)->setMinimumHeight(3 * fontMetrics().height());
    }
}

}
