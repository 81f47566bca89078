#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"
#include "reports/Definitions.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace vm::reports {

/// One selection item of a report, edited against the tables and fields of the business database.
class ReportItem final : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        /// For a new item: its category, report name and number.
        SelectionItem item;
    };

    /// The item as saved; none when the user cancelled, or saved it without a number.
    static std::optional<SelectionItem> Ask(const FormArgs& args);

private:
    explicit ReportItem(const FormArgs& args);

    void Fill(const SelectionItem& item);
    SelectionItem Shown() const;
    void FieldChosen();

    QComboBox* m_operator;
    QComboBox* m_optionType;
    QCheckBox* m_required;
    QCheckBox* m_dateTime;
    QPlainTextEdit* m_lookupSelect;
};

/// The names of the fields of a business table, in their order; none for a table that is not there.
QStringList FieldNamesOf(const QString& table);

}
