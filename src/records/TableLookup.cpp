/*
 * Lets the user find one value of a field by typing its beginning, and returns the value as the
 * table stores it. Pick opens the source, either the whole table or the caller's SELECT, fills the
 * list and runs the dialog; typing refreshes the list, and moving in the list copies the line back
 * into the text box. Signal blockers keep these two directions from setting each other off.
 * PickButton and AccountField wrap the dialog in buttons that write the result into a window's
 * field.
 */
#include "records/TableLookup.h"

#include "foundation/windows/Navigation.h"
#include "platform/database/Dialect.h"
#include "records/MessageNumbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace vm::records {
namespace {

constexpr int MostLines = 50;

/// Typed text that the field's type cannot hold, such as letters for a number, simply matches no row.
bool IsMisfit(const DatabaseError& error)
{
    return error.Number() == DatabaseError::TypeMismatch || error.Number() == DatabaseError::Conversion;
}

}

// The base class reads args before it is moved into m_args, and m_args is declared ahead of
// m_typed, which takes its start text from it. Keep both orders.
TableLookup::TableLookup(FormArgs args)
    : Window({.name = "TableLookup",
              .windowKey = args.standalone ? "" : "Lookup",
              .caption = "Lookup",
              .icon = "edit-find",
              .fixedTexts = args.standalone,
              .size = Twips{6000, 6000}}),
      m_args(std::move(args)), m_typed(Named(new QLineEdit(m_args.startText), "fieldvalue", "LookupValue")),
      m_list(Named(new QListWidget, "List1", "List"))
{
    // Positions count from 1, so 0 or less falls back to the first field.
    m_args.position = std::max(m_args.position, 1);
    m_typed->setToolTip("Enter starting characters for the value you are searching for.");
    m_list->setToolTip("Search results display area.");
    // A single & in a label marks a shortcut key, so it is doubled to show as itself.
    QString fieldCaption = FieldDefinitionsOf(m_args.table)[m_args.position].caption;
    QLabel* fieldName = Named(FormLabel(fieldCaption.replace("&", "&&")), "fieldname");

    auto* select =
        Command({.name = "selectf", .tag = "Select", .caption = "&Select", .isDefault = true}, [this] { Choose(); });
    select->setToolTip("Click this button to select the currently highlighted value.");
    auto* cancel = CloseCommand("closef", "Cancel", "Cancel");
    cancel->setToolTip("Click this button to exit without selecting a value.");
    QPushButton* add = nullptr;
    if (!m_args.standalone && HasRecordWindow(m_args.table)) {
        add = Command({"AddButton", "Add", "&Add"}, [this] {
            // Just notes the wish and closes. Pick opens the record window after the modal dialog
            // has ended.
            m_adding = true;
            Close();
        });
    }
    Lay(Column{Form{Labelled(fieldName, m_typed)}, m_list, Commands{add, Stretch(), select, cancel}});
    if (const QString caption = GetCaptionText("Lookup", m_args.table); !caption.isEmpty())
        setWindowTitle(caption);

    m_typed->installEventFilter(this);
    m_typed->selectAll();
    On(m_typed, &QLineEdit::textChanged, [this] { RefreshLookupList(); });
    On(m_list, &QListWidget::itemSelectionChanged, [this] { CopyCurrentLine(); });
    // A click on a line that RefreshLookupList has already highlighted changes no selection, so
    // the signal above would stay silent and the text would not be copied.
    On(m_list, &QListWidget::clicked, [this] { CopyCurrentLine(); });
    On(m_list, &QListWidget::doubleClicked, [this] { Choose(); });
}

std::optional<QString> TableLookup::Pick()
{
    // If the source fails to open, m_field stays empty, and both the list and StoredSpelling then
    // act as if there were no rows.
    Guarded([this] {
        OpenLookupSource();
        RefreshLookupList();
    });
    ShowModal();
    if (m_adding)
        StartNewRecord();
    return m_chosen;
}

void TableLookup::OpenLookupSource()
{
    if (m_args.select.isEmpty()) {
        m_field = Bracketed(DataDb().Table(m_args.table).Field(m_args.position).name);
    } else {
        m_selection = DataDb().Select(m_args.select, m_args.parameters);
        m_field = Bracketed(TableInfo{.fields = m_selection->Fields()}.Field(m_args.position).name);
    }
}

void TableLookup::RefreshLookupList()
{
    const QString typed = m_typed->text();
    const QStringList values = m_field.isEmpty() ? QStringList() : ValuesFrom(typed);
    // Highlighting a line below would otherwise run CopyCurrentLine and replace what the user is
    // still typing.
    const QSignalBlocker keepsTheTypedText(m_list);
    // A line that was highlighted for an earlier text must not be chosen in place of this one.
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    // With no match the former lines stay in view, but none is highlighted.
    if (values.isEmpty())
        return;

    m_list->clear();
    m_list->addItems(values);
    const auto begins = [&](const QString& value) { return value.startsWith(typed, Qt::CaseInsensitive); };
    // Highlights a line only when it is the sole one that begins with the text. For "smi", Smith
    // and Snow give Smith; for "s" both begin with it, and neither is highlighted.
    if (std::ranges::count_if(values, begins) == 1)
        m_list->setCurrentRow(static_cast<int>(std::ranges::find_if(values, begins) - values.begin()));
}

QStringList TableLookup::ValuesFrom(const QString& typed) const
try {
    // The comparison is "at or after", not "begins with", so the list runs on past the typed
    // beginning to the values that follow it.
    const QString condition = m_field + (typed.isEmpty() ? " Is Not Null" : " >= ?");
    const Parameters parameters = typed.isEmpty() ? Parameters() : Parameters{typed};
    QStringList values;
    if (!m_selection) {
        const QString statement = QString("SELECT TOP %1 %2 FROM %3 WHERE %4 ORDER BY %2")
                                      .arg(QString::number(MostLines), m_field, Bracketed(m_args.table), condition);
        for (const Record& row : DataDb().SelectAll(statement, parameters))
            values += row[1].Text();
    } else if (const auto first = m_selection->FindNext(condition, parameters)) {
        // Takes at most 50 rows from the first match on. This relies on the caller's SELECT being
        // ordered by the listed field.
        for (qsizetype index = *first; index < m_selection->CountUpTo(*first + MostLines); ++index)
            values += m_selection->At(index).value_or(Record())[m_args.position].Text();
    }
    values.removeAll(QString());
    return values;
} catch (const DatabaseError& error) {
    if (!IsMisfit(error))
        throw;
    return {};
}

// Returns the text of the row that equals the value, not the value as typed. None means that no
// row holds it or that the field's type cannot.
std::optional<QString> TableLookup::StoredSpelling(const QString& value) const
try {
    std::optional<Record> row;
    if (m_field.isEmpty() || value.isEmpty())
        return {};
    if (!m_selection)
        row = DataDb().Seek(m_args.table, m_args.position, Comparison::Equal, value);
    else if (const auto index = m_selection->FindNext(m_field + " = ?", {value}))
        row = m_selection->At(*index);
    return row ? std::optional((*row)[m_args.position].Text()) : std::nullopt;
} catch (const DatabaseError& error) {
    if (!IsMisfit(error))
        throw;
    return {};
}

void TableLookup::CopyCurrentLine()
{
    if (const QListWidgetItem* line = m_list->selectedItems().value(0)) {
        // Without the blocker, the new text would rebuild the list from the copied value while the
        // user moves through it.
        const QSignalBlocker keepsTheList(m_typed);
        m_typed->setText(line->text());
        m_typed->selectAll();
    }
}

void TableLookup::Choose()
{
    const QListWidgetItem* line = m_list->selectedItems().value(0);
    // A highlighted line wins over the typed text.
    const QString value = line ? line->text() : m_typed->text();
    m_chosen = StoredSpelling(value);
    // The dialog stays open after the message, so the user can try again.
    if (!m_chosen && !m_args.acceptsFreeText) {
        ShowMessage(Msg::NotInLookupTable, "\n\n" + value);
        return;
    }
    // Reached with an unknown value only when free text is accepted. Empty text leaves m_chosen
    // unset, which Pick's caller cannot tell from Cancel.
    if (!m_chosen && !value.isEmpty())
        m_chosen = value;
    accept();
}

void TableLookup::StartNewRecord() const
{
    SetStatusMessage(Msg::OpeningRecord);
    OpenNewRecord(m_args.table);
    ClearStatusMessage();
}

/// The arrow keys move through the list while the user stays in the text box.
bool TableLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_typed && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_list->count() > 0) {
            // With nothing highlighted the start is -1, so Down gives 0 and Up gives -2, which is
            // raised to 0. At the last of 50 lines, Down stays on 49. The change of line then
            // copies its text through CopyCurrentLine.
            const int from = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
            m_list->setCurrentRow(std::clamp(from + (key == Qt::Key_Down ? 1 : -1), 0, m_list->count() - 1));
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

std::optional<QString> PickValue(const TableLookup::FormArgs& args)
{
    return TableLookup(args).Pick();
}

QToolButton* PickButton(Window& window, int position, const PickOptions& options)
{
    const QString caption = options.table == Customers::Table ? "Choose a customer" : "Choose from a list";
    // Options are captured by copy because the default argument is gone by the time of the click.
    // The window is held by reference and must outlive the button.
    return window.SmallCommand({options.name, options.tag, caption, "edit-find"}, [&window, position, options] {
        if (const auto value = PickValue({.table = options.table, .startText = window.Text(position)})) {
            window.SetText(position, *value);
            if (options.picked)
                options.picked();
        }
    });
}

Item AccountField(Window& window, int position, Window::Handler picked, FieldOptions options)
{
    options.beside = window.SmallCommand(
        {"Searchf", "Search", "Choose a customer", "edit-find"}, [&window, position, picked = std::move(picked)] {
            // Must be read before SetText, as it decides below whether the account has really
            // changed.
            const QString former = window.Text(position);
            const auto value = PickValue({.table = Customers::Table, .startText = former});
            if (!value)
                return;
            window.SetText(position, *value);
            // What stood beside the former account, such as its contact, is not this one's.
            if (value->compare(former, Qt::CaseInsensitive) != 0)
                window.ClearDependents(position);
            if (picked)
                picked();
        });
    options.locked = true;
    window.MarkAccount(position);
    return window.Field(position, options);
}

}
