/*
 * Replaces one text with another in a chosen field of a chosen table. Choosing a table fills the
 * field box through ListFields. Run asks Objection whether the input can be used, hands it to
 * ReplaceInTable, and passes the resulting counts to Report.
 */
#include "records/Replace.h"

#include "foundation/data/Lookups.h"
#include "records/MessageNumbers.h"
#include "records/Replacing.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vm::records {
namespace {

QStringList ListReplaceTables()
{
    QStringList tables = FillTableList();
    tables.removeOne(Logins::Table);
    tables.removeOne(SystemUsers::Table);
    return tables;
}

void Report(const ReplaceOutcome& outcome)
{
    QString refusals;
    // Refusals are added to either message, so they are told even when no row changed. With 3
    // changed and 2 refused, the text is 3, a blank line, the message with 2, and the first
    // reason.
    if (outcome.refused > 0)
        refusals = "\n\n" + MessageText(Msg::RowsRefusedValue) + QString::number(outcome.refused) + '\n' +
                   outcome.firstRefusal;
    if (outcome.changed > 0)
        ShowMessage(Msg::RowsReplaced, QString::number(outcome.changed) + refusals);
    else
        ShowMessage(Msg::NothingReplaced, refusals);
}

}

Replace::Replace()
    : Window({.name = "Replace", .caption = "Global Replace", .icon = "edit-find-replace", .size = Twips{6900, 3000}}),
      m_table(Named(new QComboBox, "ChangeTable", "TableName")),
      m_field(Named(new QComboBox, "ChangeField", "FieldName")),
      m_oldText(Named(new QLineEdit, "OldFieldValue", "FieldValue")),
      m_newText(Named(new QLineEdit, "NewFieldValue", "ReplaceWith")),
      m_caseSensitive(Named(new QCheckBox("Case Sensitive"), "ReplaceOption_0", "CaseSensitive")),
      m_partial(Named(new QCheckBox("Replace Partial Strings"), "ReplaceOption_1", "PartialStrings"))
{
    m_table->addItems(ListReplaceTables());
    // Clears the first item that adding selected. This comes before the signal is connected
    // because ListFields does not check for a missing choice.
    m_table->setCurrentIndex(-1);
    // clang-format off
    Lay(Column{
        Form{Labelled("Table to be Changed:", m_table, "TableName"),
             Labelled("Field to be Changed:", m_field, "FieldName"),
             Labelled("Find Field Value:", m_oldText, "FieldValue"),
             Labelled("Replace With:", m_newText, "ReplaceWith"),
             m_caseSensitive,
             m_partial},
        Commands{Command({"Runf", "Run", "&Run"}, [this] { Run(); }), CloseCommand("Closef")}});
    // clang-format on
    On(m_table, &QComboBox::currentIndexChanged, [this] { ListFields(); });
}

/// Secret fields are left out: they read as masks, which a replacement would store in place of the secret.
void Replace::ListFields()
{
    m_field->clear();
    const TableInfo table = DataDb().Table(m_table->currentText());
    for (const FieldInfo& field : table.fields) {
        if (field.secrecy == Secrecy::None)
            m_field->addItem(field.name);
    }
    // Makes the user choose a field for each table, as adding items would otherwise leave the
    // first one selected.
    m_field->setCurrentIndex(-1);
}

std::optional<MessageNumber> Replace::Objection() const
{
    // The checks follow the order of the form, and only the first objection is shown.
    if (m_table->currentIndex() < 0)
        return Msg::ReplaceNeedsTable;
    if (m_field->currentIndex() < 0)
        return Msg::ReplaceNeedsField;
    // The first entry in the box is refused as the key, so the order in which ListFields adds the
    // fields matters.
    if (m_field->currentIndex() == 0)
        return Msg::CannotReplaceKey;
    // This comparison is exact, so changing only the case, such as abc to ABC, passes.
    if (m_oldText->text() == m_newText->text())
        return Msg::ReplacementIsTheSame;
    return {};
}

void Replace::Run()
{
    if (const auto objection = Objection()) {
        ShowMessage(*objection);
        return;
    }
    // Declared outside the lambda so that Report runs after it has ended, when the busy pointer is
    // gone and the message can be answered.
    ReplaceOutcome outcome;
    const auto replace = [&] {
        const BusyPointer busy;
        outcome = ReplaceInTable(DataDb(), {m_table->currentText(), m_field->currentText(), m_oldText->text(),
                                            m_newText->text(), m_caseSensitive->isChecked(), m_partial->isChecked()});
    };
    if (Attempt(Msg::CannotUpdate, replace))
        Report(outcome);
}

}
