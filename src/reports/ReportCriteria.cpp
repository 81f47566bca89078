/*
 * Builds a modal window of prompt rows from a report's stored selection items, turns the answers
 * into a selection formula and runs the report with it. Ask constructs the window, builds the rows
 * and only then shows it, since tab order and size depend on the rows. On a run the controls are
 * read into PromptRow values, BuildSelection makes the formula or names a row that refuses, and
 * Run hands the request on. The rows passed to BuildSelection stand in the order of m_prompts.
 * While m_running is set, neither a second run nor closing is possible.
 */
#include "reports/ReportCriteria.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/reporting/Report.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Layouts.h"
#include "records/TableLookup.h"
#include "reports/MessageNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace vm::reports {
namespace {

/// The names of the arrays of value controls, by kind.
constexpr const char* ControlNames[] = {"SelectText", "SelectCombo", "SelectCheck", "SelectDate", "LookupText"};

QLineEdit* ShownBox(const QString& name, const QString& text, bool required = false)
{
    auto* box = Named(new QLineEdit(text), name);
    box->setReadOnly(true);
    // Click focus keeps the box out of the tab order, while its text can still be selected and
    // copied with the mouse.
    box->setFocusPolicy(Qt::ClickFocus);
    // A text longer than the box shows its beginning.
    box->setCursorPosition(0);
    if (required) {
        QPalette palette;
        // The tint of a required row follows the palette, so that the text stays readable on dark
        // and light themes alike.
        palette.setColor(QPalette::Base, IsDark(palette) ? QColor(96, 40, 40) : QColor(255, 192, 192));
        box->setPalette(palette);
    } else {
        TintLocked(*box);
    }
    return box;
}

// Tries the control types one after another. A null control, such as the second one of a row that
// is not a pair, fails every cast and gives an empty text.
QString ValueText(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? "True" : "False";
    // What a lookup gives as its control is a plain panel, so the text has to be fetched from the
    // line edit inside it.
    if (const auto* lookup = control ? control->findChild<QLineEdit*>() : nullptr)
        return lookup->text();
    return {};
}

// None for a null control, for a control that is no date box, and for a date box that holds no
// moment.
std::optional<QDate> ValueDay(const QWidget* control)
{
    const auto* box = qobject_cast<const DateBox*>(control);
    const auto when = box ? box->When() : std::nullopt;
    return when ? std::optional(when->Date()) : std::nullopt;
}

}

/// The caption that the field's definition gives it; empty for a field that the business database lacks.
QString BusinessFieldCaption(const QString& table, const QString& field)
{
    try {
        if (!DataDb().HasTable(table))
            return {};
        const auto position = DataDb().Table(table).PositionOf(field);
        // The field's position in the table also indexes its definitions, so both must list the
        // fields in the same order.
        return position ? FieldDefinitionsOf(table)[*position].caption : QString();
    } catch (const DatabaseError&) {
        return {};
    }
}

// A missing table, a missing field and a database error all give none, so a caller treats them as
// one case.
std::optional<FieldType> BusinessFieldType(const QString& table, const QString& field)
{
    try {
        std::optional<FieldType> type;
        RepairingDamage([&] {
            if (!DataDb().HasTable(table))
                return;
            const TableInfo info = DataDb().Table(table);
            if (const auto position = info.PositionOf(field))
                type = info.Field(*position).type;
        });
        return type;
    } catch (const DatabaseError&) {
        return {};
    }
}

// Lays out the fixed parts only; the prompt rows come with BuildCriteriaPrompts. The grid is
// constructed on m_criteria, and members are initialised in the order of their declaration, so
// m_criteria must stay declared before m_rows.
ReportCriteria::ReportCriteria(const FormArgs& args)
    : Window({.name = "ReportCriteria",
              .windowKey = "Report Criteria",
              .caption = "Report Selection Criteria",
              .icon = "office-report",
              .size = Twips{9000, 3000}}),
      m_args(args), m_criteria(new QWidget), m_rows(new QGridLayout(m_criteria))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setHorizontalSpacing(6);
    m_rows->setVerticalSpacing(4);
    const char* titles[] = {"Table Name", "Field Name", "Operator", "Selection"};
    const char* tags[] = {"TableName", "FieldName", "Operator", "Selection"};
    for (int column = 0; column < 4; ++column) {
        auto* title = Named(new QLabel(titles[column]), QString("TitlePanel_%1").arg(column), tags[column]);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        // The last title spans three columns from column 3 on, so that it stands over both value
        // controls of a pair, which take columns 3 and 4.
        m_rows->addWidget(title, 0, column, 1, column == 3 ? 3 : 1);
    }
    m_rows->setColumnStretch(1, 2);
    m_rows->setColumnStretch(3, 3);
    m_rows->setColumnStretch(4, 3);
    m_rows->setColumnMinimumWidth(0, 110);
    m_rows->setColumnMinimumWidth(1, 130);
    m_rows->setColumnMinimumWidth(2, 70);
    m_rows->setColumnMinimumWidth(3, 120);

    const char* captions[] = {"Output to &Screen", "Output to &Printer", "Output to &File"};
    for (int index = 0; index < 3; ++index)
        m_destinations[index] = Named(new QRadioButton(captions[index]), QString("DestinationOption_%1").arg(index),
                                      QString("Destination%1").arg(index));
    // A code out of range picks the nearest button: -1 gives the screen and 7 gives the file.
    m_destinations[std::clamp(args.destination, 0, 2)]->setChecked(true);

    m_run = Command(
        {.name = "ListCommand_0", .tag = "Run", .caption = "&Run", .icon = "media-playback-start", .isDefault = true},
        [this] { RunSelectedReport(); });
    m_close = CloseCommand("ListCommand_1");
    Lay(Column{Form{Labelled(Named(FormLabel("Report Category", "Category"), "Label2"),
                             ShownBox("Category", args.report.category)),
                    Labelled(Named(FormLabel("Report Name", "ReportName"), "Label1"),
                             ShownBox("ReportName", args.report.name))},
               Group{"Report Selection Criteria", "Criteria", m_criteria, "Frame1"},
               Group{"Report Destination", "Destination",
                     Row{m_destinations[0], m_destinations[1], m_destinations[2], Stretch()}, "Frame2"},
               Commands{m_run, m_close}});
}

// The window lives on the stack for the length of the modal call, and nothing is handed back to
// the caller.
void ReportCriteria::Ask(const FormArgs& args)
{
    ReportCriteria criteria(args);
    criteria.BuildCriteriaPrompts();
    criteria.ShowModal();
}

// Focus starts on Run rather than on the first prompt, so that a report can be run at once with
// the values already shown.
void ReportCriteria::Activated()
{
    m_run->setFocus();
}

// To be called once for a window: rows are appended to m_prompts and to the grid, and nothing
// removes the earlier ones.
void ReportCriteria::BuildCriteriaPrompts()
{
    SetStatusMessage(Msg::ReadingCriteria);
    {
        const BusyPointer busy;
        std::vector<SelectionItem> items;
        // If the load fails, the list stays empty and the window comes up without prompts.
        Attempt(Msg::CannotOpenRecords,
                [&] { items = LoadSelectionItems(DefinitionsDb(), m_args.report.category, m_args.report.name); });
        for (const SelectionItem& item : items)
            AddPromptRow(item);
    }
    if (auto* frame = findChild<QGroupBox*>("Frame1"))
        frame->setVisible(!m_prompts.empty());
    // The value controls come first in the tab order, row by row.
    QWidget* previous = nullptr;
    for (const Prompt& prompt : m_prompts) {
        for (QWidget* control : {prompt.first, prompt.second}) {
            // The second control is null unless the row is a pair, and both are null for an option
            // type without a control.
            if (!control)
                continue;
            // A lookup is a box and its button on a panel of their own.
            const bool isPanel = control->metaObject() == &QWidget::staticMetaObject;
            // The test above compares the exact class, because every control is a QWidget by
            // inheritance. The direct children of a lookup panel come in the order in which they
            // were added, so the text box precedes its button.
            for (QWidget* part :
                 isPanel ? control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>{control}) {
                if (part->focusPolicy() == Qt::NoFocus)
                    continue;
                if (previous)
                    setTabOrder(previous, part);
                previous = part;
            }
        }
    }
    // Leads from the last value control on to the destinations. Without prompts there is nothing
    // to chain, and the order stays as it was laid out.
    if (previous)
        setTabOrder(previous, m_destinations[0]);
    // Must follow the rows and the hiding of an empty frame, as both change the size that the
    // window needs.
    adjustSize();
    ClearStatusMessage();
}

// Grid row 0 holds the titles, so the first item goes to row 1 while its boxes are numbered from
// 0: TableName_0, FieldName_0, Operator_0. Its value control has the tag "1", and the second one
// of a pair "1B".
void ReportCriteria::AddPromptRow(const SelectionItem& item)
{
    const int row = static_cast<int>(m_prompts.size()) + 1;
    const int index = row - 1;
    Prompt prompt{.item = item};
    prompt.table = ShownBox(QString("TableName_%1").arg(index), item.TableName, item.RequiredField);
    prompt.field = ShownBox(QString("FieldName_%1").arg(index), item.FieldName, item.RequiredField);
    prompt.op = ShownBox(QString("Operator_%1").arg(index), item.Operator, item.RequiredField);
    m_rows->addWidget(prompt.table, row, 0);
    m_rows->addWidget(prompt.field, row, 1);
    m_rows->addWidget(prompt.op, row, 2);

    // The range check must come before the cast: the kind indexes ControlNames and m_counts, which
    // have five elements each. A row with another option type shows its table, field and operator
    // but takes no value.
    if (item.OptionType >= 0 && item.OptionType <= 4) {
        const auto kind = static_cast<PromptKind>(item.OptionType);
        prompt.kind = kind;
        // Check boxes and lookups keep a single control even under "Between".
        const bool isPair =
            item.Operator == "Between" && kind != PromptKind::CheckBox && kind != PromptKind::ExtendedList;
        prompt.first = ValueControl(item, kind, QString::number(row));
        if (isPair) {
            prompt.second = ValueControl(item, kind, QString::number(row) + 'B');
            m_rows->addWidget(prompt.first, row, 3);
            m_rows->addWidget(prompt.second, row, 4);
        } else {
            // A single date box keeps to one column, while the other kinds stretch over the place
            // of the second control too.
            m_rows->addWidget(prompt.first, row, 3, 1, kind == PromptKind::Date ? 1 : 2);
        }
    }
    // Comes last, because the size of m_prompts before this line gave the row its number.
    m_prompts.push_back(prompt);
}

namespace {

/// A selection stands in a row of its own, beside its field's name rather than under a label.
template <class Control>
Control* Spoken(Control* control, const QString& fieldName)
{
    control->setAccessibleName(fieldName);
    return control;
}

}

// Names are numbered by kind across all rows, not by row: a text box, a date and another text box
// become SelectText_0, SelectDate_0 and SelectText_1. The tag carries the row instead.
QWidget* ReportCriteria::ValueControl(const SelectionItem& item, PromptKind kind, const QString& tag)
{
    const int kindIndex = static_cast<int>(kind);
    const QString name = QString("%1_%2").arg(ControlNames[kindIndex]).arg(m_counts[kindIndex]++);
    switch (kind) {
    case PromptKind::TextBox:
        return Spoken(Named(new QLineEdit, name, tag), item.FieldName);
    case PromptKind::DropDownList: {
        auto* list = Spoken(Named(new QComboBox, name, tag), item.FieldName);
        // The blank first entry lets the user leave the row unanswered.
        list->addItem(QString());
        list->addItems(ListEntries(item));
        list->setMaxVisibleItems(20);
        return list;
    }
    case PromptKind::CheckBox:
        return Named(new QCheckBox(item.FieldName), name, tag);
    case PromptKind::Date: {
        auto* box = Named(new DateBox(DateBox::Holds::Day), name, tag);
        box->SetRange(FirstUsualDay, LastUsualDay);
        box->SetText(ShortDate(Today()));
        // A date that is none would drop its condition, and the report would run over every row.
        CheckEntry(*box, [box, field = item.FieldName] { return NotAMoment(field, box->Text()); });
        return box;
    }
    case PromptKind::ExtendedList:
        // Gives back the number taken for the name above, since LookupControl takes its own from
        // the same counter. Without this the first two lookups would be LookupText_1 and
        // LookupText_3 instead of LookupText_0 and LookupText_1.
        --m_counts[kindIndex];
        return LookupControl(item, tag);
    }
    Q_UNREACHABLE();
}

// Returns a panel with the text box and its button. The panel must stay a plain QWidget, by which
// BuildCriteriaPrompts recognises it, and hold one line edit only, which ValueText looks up.
QWidget* ReportCriteria::LookupControl(const SelectionItem& item, const QString& tag)
{
    const int index = m_counts[static_cast<int>(PromptKind::ExtendedList)]++;
    auto* text = Spoken(Named(new QLineEdit, QString("LookupText_%1").arg(index), tag), item.FieldName);
    const QString table = item.LookupTableName;
    // The item stores the field counted from 0, while the lookup counts from 1: a stored 0 asks
    // for position 1.
    const int position = item.LookupFieldName + 1;
    // The handler captures by value, because it runs long after the locals of this method are
    // gone. The text box shares a panel with the button.
    QToolButton* button = SmallCommand(
        {.name = QString("Lookup_%1").arg(index), .tag = "Lookup", .caption = "Pick a Value", .icon = "edit-find"},
        [=] {
            text->setFocus();
            // When no value is picked, the text stays as it was.
            if (const auto value =
                    records::PickValue({.table = table, .position = position, .startText = text->text()}))
                text->setText(*value);
        });
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(text, 1);
    layout->addWidget(button);
    return pair;
}

// The sources are tried in order: the item's own statement, the built-in month names, then the
// lookup table. An item with neither statement nor table gives no entries.
QStringList ReportCriteria::ListEntries(const SelectionItem& item) const
{
    const int position = item.LookupFieldName + 1;
    if (!item.LookupSelect.trimmed().isEmpty()) {
        // The statement comes from the stored item, so it is checked before it reaches the
        // database. A refused one is shown to the user, and the list keeps its blank entry alone.
        if (!IsReadOnlySelect(item.LookupSelect)) {
            ShowMessage(Msg::CannotOpenRecords, "\n\nOnly a SELECT can fill a list: " + item.LookupSelect);
            return {};
        }
        return FillList(item.LookupSelect, position);
    }
    if (item.LookupTableName == "*Months") {
        QStringList months;
        // Only the month shows in this format, so any year would do.
        for (int month = 1; month <= 12; ++month)
            months << FormatMoment(Moment(QDate(1999, month, 1)), u"mmmm");
        return months;
    }
    if (item.LookupTableName.isEmpty())
        return {};
    return FillList(item.LookupTableName, position);
}

// Each value is read both as text and as day, whatever the kind of the row; the reading that does
// not fit comes out empty.
PromptRow ReportCriteria::RowOf(const Prompt& prompt) const
{
    return {.table = prompt.table->text(),
            .field = prompt.field->text(),
            .op = prompt.op->text(),
            .required = prompt.item.RequiredField,
            .dateTime = prompt.item.DateTimeField,
            .kind = prompt.kind,
            .a = ValueText(prompt.first),
            .b = ValueText(prompt.second),
            .dayA = ValueDay(prompt.first),
            .dayB = ValueDay(prompt.second)};
}

// The code is the index of the checked button, which Run casts to Destination, so the order of the
// buttons must match that type.
int ReportCriteria::DestinationCode() const
{
    for (int index = 0; index < 3; ++index) {
        if (m_destinations[index]->isChecked())
            return index;
    }
    return 0;
}

void ReportCriteria::RunSelectedReport()
{
    // An entry that cannot be committed stops the run before any answer is read.
    if (m_running || !CommitEntries())
        return;
    std::vector<PromptRow> rows;
    for (const Prompt& prompt : m_prompts)
        rows.push_back(RowOf(prompt));
    const Selection selection = BuildSelection(rows, BusinessFieldType);
    if (selection.refusedRow) {
        const PromptRow& row = rows[*selection.refusedRow];
        // Names the row by table and field, or by the field alone when it has no table.
        ShowMessage(Msg::CriterionNeedsValue, "\n\n" + (row.table.isEmpty() ? "" : row.table + ", ") + row.field);
        return;
    }

    const ReportKey& report = m_args.report;
    std::optional<RecordValues> definition;
    // The definition is read again for each run, so a layout file changed while the window is open
    // is picked up.
    if (!Attempt(Msg::CannotOpenRecords, [&] {
            definition = LoadRecordToArray(ReportDefinitions::Table, {report.category, report.name});
        }))
        return;
    // A definition that no longer exists gives an empty name, which CheckReportFile turns down.
    const QString file = definition ? (*definition)[ReportDefinitions::ReportFile] : QString();
    if (CheckReportFile(file))
        Run(report, file, selection.formula);
}

bool ReportCriteria::CheckReportFile(const QString& file) const
{
    // The empty name is ruled out first, as it names no file in the folder; isFile also turns down
    // a directory.
    if (!file.isEmpty() && QFileInfo(DataFile(file)).isFile())
        return true;
    ShowMessage(Msg::LayoutFileMissing, "\n\n" + QDir(Global.DataFolder).filePath(file));
    return false;
}

void ReportCriteria::Run(const ReportKey& report, const QString& file, const QString& formula)
{
    const auto destination = static_cast<Destination>(DestinationCode());
    // The formula goes in twice: as the selection that the report applies, and in words as a
    // formula field that the layout can print.
    const ReportRequest request{.folder = Global.DataFolder,
                                .layoutFile = file,
                                .selection = formula,
                                .formulas = {CriteriaFormula(formula, BusinessFieldCaption)},
                                .user = Global.CurrentUserId};
    SetStatusMessage(Msg::RunningReport);
    // From here to the matching reset below, the window can be neither closed nor run again.
    m_running = true;
    m_run->setEnabled(false);
    m_close->setEnabled(false);
    bool isRun = false;
    std::optional<QString> failure;
    try {
        RepairingDamage([&] {
            std::optional<BusyPointer> busy;
            // The optional lets the busy pointer be shown for the printer only, and still ends
            // with this block.
            if (destination == Destination::Printer)
                busy.emplace();
            isRun = RunReportTo(destination, DataDb(), request, report.name);
        });
    } catch (const DatabaseError& error) {
        // Only kept here, so that the buttons are released before the message is shown.
        failure = error.Text();
    }
    m_running = false;
    m_run->setEnabled(true);
    m_close->setEnabled(true);
    if (failure) {
        ClearStatusMessage();
        ShowMessage(Msg::ReportFailed, "\n\n" + *failure);
        return;
    }
    // No failure, yet the report was not run: the window goes back to waiting without a message,
    // and the report is not marked as selected.
    if (!isRun) {
        ClearStatusMessage();
        return;
    }
    // Reached only after a completed run. The result of this write does not affect the status that
    // follows.
    Attempt(Msg::CannotUpdate, [&] { UpdateLastSelected(DefinitionsDb(), report, Global.CurrentUserId); });
    SetStatusMessage(Msg::ReportFinished);
}

}
