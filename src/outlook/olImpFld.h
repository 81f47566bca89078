/*
 * Declares the modal dialog behind Ask, which is the sole way in because the constructor is
 * private.
 */
#pragma once

#include "foundation/windows/Window.h"
#include "outlook/Specification.h"
#include "platform/mailstore/ItemType.h"

class QComboBox;

namespace vm::outlook {

/// Picks one pair of an Outlook field and a table field.
class olImpFld final : public Window {
public:
    struct FormArgs {
        QString windowKey;
        ItemType itemType;
        QString table;
    };

    // Gives no value when the dialog is closed without saving; otherwise both names in the pair
    // are non-empty.
    static std::optional<FieldPair> Ask(const FormArgs& args);

private:
    explicit olImpFld(const FormArgs& args);

    void LoadOutlookFields(ItemType itemType);
    void LoadVelmoraFields(const QString& table);
    void Save();

    QComboBox* m_outlookField;
    QComboBox* m_tableField;
};

}
