#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"

class QLineEdit;
class QListWidget;

namespace vm::records {

/// The dialog in which the user picks one value of one field by typing its first characters. See `PickValue`.
class TableLookup : public Window {
public:
    struct FormArgs {
        QString table;
        /// The field that is listed and searched.
        int position = 1;
        QString startText;
        /// A SELECT on one table, ordered by that field, whose rows are offered in place of the whole table's.
        QString select;
        Parameters parameters;
        /// Also takes a typed value that no row holds.
        bool acceptsFreeText = false;
        /// For use outside the main program: no Add button, and the texts that the dialog was designed with.
        bool standalone = false;
    };

    explicit TableLookup(FormArgs args);

    /// None when the dialog was closed without a choice, or left through Add.
    std::optional<QString> Pick();

private:
    void OpenLookupSource();
    void RefreshLookupList();
    QStringList ValuesFrom(const QString& typed) const;
    std::optional<QString> StoredSpelling(const QString& value) const;
    void CopyCurrentLine();
    void Choose();
    void StartNewRecord() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    FormArgs m_args;
    /// The listed field as a statement names it; empty when the source did not open.
    QString m_field;
    std::optional<RecordSet> m_selection;
    QLineEdit* m_typed;
    QListWidget* m_list;
    std::optional<QString> m_chosen;
    bool m_adding = false;
};

std::optional<QString> PickValue(const TableLookup::FormArgs& args);

struct PickOptions {
    QString table = Customers::Table;
    QString name = "Searchf";
    QString tag = "Search";
    /// Runs once the picked value stands in the field.
    Window::Handler picked;
};

/// A button for `FieldOptions::beside` that picks a key of the table, starting from the field's text, into the field.
QToolButton* PickButton(Window& window, int position, const PickOptions& options = {});

/// The field that names the record's account, locked, with its pick button: `Form{AccountField(*this,
/// Contacts::CustomerName), ...}`. Another account empties the choices that depend on it; then `picked` runs.
Item AccountField(Window& window, int position, Window::Handler picked = {}, FieldOptions options = {});

}
