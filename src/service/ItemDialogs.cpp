/*
 * Runs the two modal dialogs that edit one line of a list, a part of an inventory item or an item
 * of a return. In both, the static Edit builds the dialog from the caller's values, shows it, and
 * returns the collected texts, or nothing when it was left without saving. The only database
 * access of the code here is the lookup of a product's description.
 */
#include "service/ItemDialogs.h"

#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/DateBox.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace vm::service {

namespace {

// Call this after Lay, when the fields have their controls. A position whose control is not a
// DateBox is passed over without an error.
void LimitDates(Binder& binder, std::initializer_list<int> positions)
{
    for (const int position : positions) {
        if (auto* box = qobject_cast<DateBox*>(binder.Control(position)))
            box->SetRange(FirstUsualDay, LastUsualDay);
    }
}

/// A number that reads as 0 becomes 1, as the first of a list.
void NumberAtLeastOne(RecordValues& values, int position)
{
    // For example "0" becomes "1", while "7" stays as it is.
    if (LeadingInteger(values[position]) == 0)
        values[position] = "1";
}

}

cfgItem::cfgItem(const FormArgs& args)
    : Window({.name = "cfgItem",
              .windowKey = "Item Configuration",
              .caption = "Configuration Item Details",
              .table = ItemConfiguration::Table,
              .formCaptionsLast = true,
              .size = Twips{6300, 3600}})
{
    using enum ItemConfiguration::Position;
    // clang-format off
    Lay(Column{
        Row{Form{Field(ItemId, {.locked = true})}, Form{Field(SubItemNo, {.locked = true})}},
        Form{Choice(ProductCode, Products::Table), Field(Description, MemoBox(2, MemoHeight::Fixed)), Field(ModelNo), Field(DateInstalled),
             Field(Notes, MemoBox(3, MemoHeight::Fixed))},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { accept(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    LimitDates(*this, {DateInstalled});
    // The number is corrected in a copy before the form is filled, so the locked box already shows
    // 1 and Collect returns it, while the caller's values stay untouched.
    RecordValues entry = args.entry;
    NumberAtLeastOne(entry, SubItemNo);
    FillFormFields(entry);
    Control(ProductCode)->setFocus();
    // Connected to the user's choice only, so filling the form above doesn't overwrite a stored
    // description with the product's.
    On(qobject_cast<QComboBox*>(Control(ProductCode)), &QComboBox::activated, [this] { FillDescriptionFromProduct(); });
}

std::optional<RecordValues> cfgItem::Edit(const FormArgs& args)
{
    cfgItem dialog(args);
    if (!dialog.ShowModal())
        return {};
    // The answer starts as the entry that came in and takes over only ItemId to Notes from the
    // form. The fields after Notes have no control here, so they must be carried through from the
    // original, or saving the part would lose them.
    RecordValues answer = args.entry;
    const RecordValues edited = dialog.Collect();
    for (int position = ItemConfiguration::ItemId; position <= ItemConfiguration::Notes; ++position)
        answer[position] = edited[position];
    return answer;
}

// Replaces whatever description is there with that of the chosen product. An empty code, or one
// that has no product, leaves the text as it was.
void cfgItem::FillDescriptionFromProduct()
{
    using enum ItemConfiguration::Position;
    const QString code = Text(ProductCode).trimmed();
    if (code.isEmpty())
        return;
    if (const auto product = DataDb().Find(Products::Table, {code}))
        SetText(Description, (*product)[Products::Description].Text());
}

RMAItem::RMAItem(const FormArgs& args)
    : Window({.name = "RMAItem",
              .windowKey = "RMA Items",
              .caption = "RMA Item",
              .table = RMAItems::Table,
              .formCaptionsLast = true,
              .size = Twips{6900, 3600}})
{
    using enum RMAItems::Position;
    // clang-format off
    Lay(Column{
        Row{Form{Field(RMANo, {.locked = true}), Field(SerialNo), Field(Received),
                 Choice(ReceivedBy, SystemUsers::Table), Choice(Status, StatusCodes::Table)},
            Form{Field(ItemNo), Choice(ProductCode, Products::Table), Field(Completed),
                 Choice(CompletedBy, SystemUsers::Table)}},
        Form{Field(Description), Field(Comments, MemoBox(3, MemoHeight::Fixed))},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { accept(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    LimitDates(*this, {Received, Completed});
    // Unlike a part's number, ItemNo can be edited here, so the rule is applied twice: to the copy
    // shown now, and to the answer in Edit.
    RecordValues item = args.item;
    NumberAtLeastOne(item, ItemNo);
    FillFormFields(item);
    Control(SerialNo)->setFocus();
}

std::optional<RecordValues> RMAItem::Edit(const FormArgs& args)
{
    RMAItem dialog(args);
    if (!dialog.ShowModal())
        return {};
    // All values come from the form; nothing is merged back from the item passed in, as cfgItem
    // does.
    RecordValues answer = dialog.Collect();
    // An item whose number the user emptied is not kept, as if the dialog had been cancelled.
    if (answer[RMAItems::ItemNo].trimmed().isEmpty())
        return {};
    // The emptiness test has to come first: a typed "0" is kept as item 1, whereas a blank number
    // drops the answer.
    NumberAtLeastOne(answer, RMAItems::ItemNo);
    return answer;
}

}
