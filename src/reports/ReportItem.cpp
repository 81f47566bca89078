/*
 * Edits one selection item in a modal dialog and hands the result back to the caller, without
 * writing it to the database. Ask constructs the window, whose constructor puts the item into the
 * controls through Fill, and reads them back through Shown once the dialog is accepted. Fill and
 * Shown must mirror each other, above all where a control shows a name but the item stores a
 * position. FieldNamesOf serves both the drop-down lists and that translation.
 */
#include "reports/ReportItem.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Lookups.h"
#include "platform/database/Dialect.h"
#include "platform/widgets/Layouts.h"
#include "reports/ReportCriteria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vm::reports {
namespace {

/// What the field of a lookup's statement holds.
constexpr qsizetype LookupSelectLength = 255;
// Items store the operator by its text, so entries may be reordered but not reworded: the criteria
// window compares with "Between".
const QStringList Operators = {"=", ">", ">=", "<", "<=", "<>", "Like", "Between"};
// Items store the kind by its position here, which the criteria window casts to PromptKind. The
// order must therefore match that type, and a new kind belongs at the end.
const QStringList PromptKinds = {"Text Box", "Drop Down List", "Check Box", "Date", "Extended List"};

/// A statement's dates as every workstation reads them, where its field has room for that.
QString LocaleFree(const QString& select)
{
    // A rewritten statement of 255 characters is kept; at 256 the statement is returned as it was
    // typed, since cutting it would break it.
    const QString written = WithLocaleFreeDates(select);
    return written.size() <= LookupSelectLength ? written : select;
}

}

// Lists the names in table order, which matters beyond display: an item stores its lookup field as
// an index into this list. A blank or unknown table and a database error give an empty list.
QStringList FieldNamesOf(const QString& table)
{
    QStringList names;
    try {
        RepairingDamage([&] {
            // Starts afresh, so that running this block a second time would not list names twice.
            names.clear();
            if (table.trimmed().isEmpty() || !DataDb().HasTable(table))
                return;
            for (const FieldInfo& field : DataDb().Table(table).fields)
                names << field.name;
        });
    } catch (const DatabaseError&) {
        return {};
    }
    return names;
}

ReportItem::ReportItem(const FormArgs& args)
    : Window({.name = "ReportItem",
              .windowKey = "Report Selection",
              .caption = "Report Item",
              .icon = "view-filter",
              .table = ReportSelection::Table,
              .size = Twips{7200, 5400}}),
      m_operator(new QComboBox), m_optionType(new QComboBox), m_required(new QCheckBox("Required Field")),
      m_dateTime(new QCheckBox("Date/Time Field")), m_lookupSelect(new QPlainTextEdit)
{
    using enum ReportSelection::Position;
    m_operator->addItems(Operators);
    m_optionType->addItems(PromptKinds);
    // Tab moves on to the next control instead of being typed into the statement.
    m_lookupSelect->setTabChangesFocus(true);
    m_lookupSelect->setMinimumHeight(60);
    connect(m_lookupSelect, &QPlainTextEdit::textChanged, this, [this] {
        // Cuts a longer text back, so that of 300 pasted characters the first 255 remain. Setting
        // the text raises this signal again, but the shortened text then fails the test, which
        // ends the recursion.
        if (m_lookupSelect->toPlainText().size() > LookupSelectLength) {
            QString text = m_lookupSelect->toPlainText().left(LookupSelectLength);
            m_lookupSelect->setPlainText(text);
            // Replacing the text puts the cursor at the start, so it is moved back to the end for
            // further typing.
            m_lookupSelect->moveCursor(QTextCursor::End);
        }
    });
    auto* save =
        Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true}, [this] { accept(); });
    QPushButton* cancel = CloseCommand("Cancelf");
    save->setToolTip("Click this button to save the current line item details.");
    cancel->setToolTip("Click this button to exit without saving.");

    // clang-format off
    Lay(Column{
        Row{Form{Field(Category, {.name = "CategoryName", .label = "Category Name", .locked = true}),
                 Field(Name, {.name = "ReportName", .label = "Report Name", .locked = true}),
                 Field(ItemNo, new QLineEdit, {.name = "ItemNo", .label = "Item No"}),
                 Choice(TableName, [] { return FillTableList(); }, {.label = "Table Name"}),
                 Choice(FieldName, [this] { return FieldNamesOf(Text(TableName)); },
                        {.label = "Field Name", .dependsOn = TableName}),
                 Field(Operator, m_operator, {.label = "Operator"}),
                 Field(OptionType, m_optionType,
                       {[this] { return QString::number(std::max(0, m_optionType->currentIndex())); },
                        [this](const QString& text) { m_optionType->setCurrentIndex(text.toInt()); }},
                       {.label = "Option Type"})},
            Form{Field(DefaultA, {.label = "Default Value A"}),
                 Field(DefaultB, {.label = "Default Value B"}),
                 Choice(LookupTableName, [] { return FillTableList(); }, {.label = "Lookup Table Name"}),
                 Choice(LookupFieldName, [this] { return FieldNamesOf(Text(LookupTableName)); },
                        {.label = "Lookup Field Name", .dependsOn = LookupTableName}),
                 Field(RequiredField, m_required, {.labelled = false}),
                 Field(DateTimeField, m_dateTime, {.labelled = false})}},
        Form{Field(LookupSelect, m_lookupSelect, {.label = "Lookup Select"})},
        Commands{save, cancel}});
    // clang-format on
    Fill(args.item);
    // Overrides what Fill has shown: a new item begins with "=" and "Text Box", even where its
    // operator matched no entry and left the box without a choice.
    if (args.mode == EditMode::New) {
        m_operator->setCurrentIndex(0);
        m_optionType->setCurrentIndex(0);
    }
    // The signal is raised by a user's choice and not by setting the box from code, so filling the
    // dialog does not overwrite the stored date mark.
    On(qobject_cast<QComboBox*>(Control(FieldName)), &QComboBox::activated, [this] { FieldChosen(); });
    Control(TableName)->setFocus();
}

// None when the dialog is cancelled, and also when it is saved with a blank item number.
std::optional<SelectionItem> ReportItem::Ask(const FormArgs& args)
{
    ReportItem dialog(args);
    if (!dialog.ShowModal())
        return {};
    const SelectionItem item = dialog.Shown();
    if (dialog.Text(ReportSelection::ItemNo).trimmed().isEmpty())
        return {};
    return item;
}

void ReportItem::Fill(const SelectionItem& item)
{
    using enum ReportSelection::Position;
    SetText(Category, item.Category);
    SetText(Name, item.Name);
    SetText(ItemNo, QString::number(item.ItemNo));
    SetText(TableName, item.TableName);
    SetText(FieldName, item.FieldName);
    // An operator that is not in the list gives -1, which leaves the box without a choice.
    m_operator->setCurrentIndex(Operators.indexOf(item.Operator));
    // A stored kind out of range shows no choice either; Shown then reads it back as 0, a text
    // box.
    m_optionType->setCurrentIndex(item.OptionType >= 0 && item.OptionType < PromptKinds.size() ? item.OptionType : -1);
    SetText(DefaultA, item.DefaultA);
    SetText(DefaultB, item.DefaultB);
    m_required->setChecked(item.RequiredField);
    SetText(LookupTableName, item.LookupTableName);
    // Turns the stored index into a name: 2 shows the third field of the lookup table. An index
    // beyond the list gives an empty text.
    SetText(LookupFieldName, FieldNamesOf(item.LookupTableName).value(item.LookupFieldName));
    m_lookupSelect->setPlainText(item.LookupSelect);
    m_dateTime->setChecked(item.DateTimeField);
}

// Reads the controls back into an item, the reverse of Fill. It queries the lookup table's fields
// again to turn the chosen name into an index.
SelectionItem ReportItem::Shown() const
{
    using enum ReportSelection::Position;
    const QStringList lookupFields = FieldNamesOf(Text(LookupTableName));
    const QString lookupField = Text(LookupFieldName);
    // Case is ignored, so a name typed in other letters than the table's still finds its field.
    const auto place = std::ranges::find_if(
        lookupFields, [&](const QString& name) { return name.compare(lookupField, Qt::CaseInsensitive) == 0; });
    bool isNumber = false;
    // Surrounding blanks are dropped, so " 7 " gives 7, while a text such as "12a" is no number
    // and gives 0 below.
    const int itemNo = Text(ItemNo).trimmed().toInt(&isNumber);
    return {.Name = Text(Name),
            .Category = Text(Category),
            .ItemNo = isNumber ? itemNo : 0,
            .TableName = Text(TableName),
            .FieldName = Text(FieldName),
            .Operator = m_operator->currentText(),
            .OptionType = std::max(0, m_optionType->currentIndex()),
            .DefaultA = Text(DefaultA),
            .DefaultB = Text(DefaultB),
            .RequiredField = m_required->isChecked(),
            .LookupTableName = Text(LookupTableName),
            .LookupFieldName = place == lookupFields.end() ? 0 : static_cast<int>(place - lookupFields.begin()),
            .LookupSelect = LocaleFree(m_lookupSelect->toPlainText()),
            .DateTimeField = m_dateTime->isChecked()};
}

// Ticks the date mark when the chosen field is a date and clears it for any other known type. When
// the type cannot be found, the mark stays as the user left it.
void ReportItem::FieldChosen()
{
    using enum ReportSelection::Position;
    if (const auto type = BusinessFieldType(Text(TableName), Text(FieldName)))
        m_dateTime->setChecked(*type == FieldType::Date);
}

}
