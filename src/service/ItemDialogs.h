#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"

// The dialogs in which one part of an inventory item, or one item of a return, is edited. They write nothing: the
// opener keeps the answer in its list until the record is saved.
namespace vm::service {

class cfgItem : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        /// The part's texts; a new one has the item's id and its number.
        RecordValues entry;
    };

    /// The part as edited; none when the dialog was left without saving.
    static std::optional<RecordValues> Edit(const FormArgs& args);

private:
    explicit cfgItem(const FormArgs& args);
    void FillDescriptionFromProduct();
};

class RMAItem : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        RecordValues item;
    };

    /// The returned item as edited, which keeps its number when the box was emptied; none when the dialog was left
    /// without saving.
    static std::optional<RecordValues> Edit(const FormArgs& args);

private:
    explicit RMAItem(const FormArgs& args);
};

}
