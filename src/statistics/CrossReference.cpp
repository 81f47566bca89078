/*
 * Cross-tabulates two fields of one table and shows, exports, prints or graphs the result. The
 * window opens on a table or on a saved profile, whose values go into the same controls. The field
 * chosen for an axis decides whether a list of codes or of date groupings appears, and later steps
 * read that state back from which controls are hidden. Calculate turns the controls into a request
 * and keeps the outcome in m_result, which export, print and graph need before they can run.
 * Saving a profile needs no result.
 */
#include "statistics/CrossReference.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "platform/system/FileWriter.h"
#include "platform/system/Prompter.h"
#include "platform/widgets/Progress.h"
#include "records/PrintList.h"
#include "statistics/Export.h"
#include "statistics/Graphics.h"
#include "statistics/MessageNumbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace vm::statistics {
namespace {

// Besides being the caption, this heads the printed list and titles a graph that has no profile
// name.
const QString WindowTitle = QStringLiteral("Velmora Statistics");

void Tell(const QString& title, const QString& text, int style = BoxStyle::Exclamation)
{
    Prompts().Show({title, text, style});
}

// Returns void, so Calculate can report a problem and leave in one statement, as in "return
// Unable(...)".
void Unable(const QString& text)
{
    Tell("Calculate Statistics", text);
}

// Empty when the window opens on a table, and also when loading fails inside Attempt. In the
// second case no table name is set either, so the window opens with empty field lists.
std::optional<Profile> ProfileOf(const CrossReference::FormArgs& args)
{
    if (args.opening != CrossReference::Opening::Profile)
        return std::nullopt;
    std::optional<Profile> profile;
    Attempt(Msg::CannotOpenRecords, [&] { profile = LoadProfile(DefinitionsDb(), args.name); });
    return profile;
}

/// The fields that statistics may read: the table's, without passwords, when the user may view it.
std::vector<FieldInfo> FieldsOf(const QString& table)
{
    std::vector<FieldInfo> fields;
    // The tests run from left to right, so Table() below is reached only for a named, existing
    // table that the user may view. An empty answer leaves nothing to choose for the axes, the
    // calculation or the criteria.
    if (table.isEmpty() || !DataDb().HasTable(table) || !MayView(table))
        return fields;
    for (const FieldInfo& field : DataDb().Table(table).fields) {
        if (field.secrecy != Secrecy::Password)
            fields.push_back(field);
    }
    return fields;
}

std::vector<records::CriteriaField> CriteriaFields(const std::vector<FieldInfo>& fields)
{
    std::vector<records::CriteriaField> named;
    named.reserve(fields.size());
    for (const FieldInfo& field : fields)
        named.push_back({field.name, field});
    return named;
}

// The callback runs long after this function has returned, so it captures the list pointer and the
// flag by value. The list must live as long as the button does.
QPushButton* Selector(Window& window, const QString& name, const QString& caption, QListWidget* list, bool select)
{
    return window.Command({name, name, caption}, [list, select] {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setSelected(select);
    });
}

}

// Members initialise in the order of their declaration, not of this list. The criteria builder
// reads m_table and m_profile, so both must be declared ahead of it.
CrossReference::CrossReference(const FormArgs& args)
    : Window({.name = "CrossReference",
              .caption = WindowTitle,
              .icon = "office-chart-bar",
              .place = {.key = "CrossReference", .saves = false},
              .size = Twips{8850, 5130}}),
      m_table(args.opening == Opening::Table ? args.name : QString()), m_profile(ProfileOf(args)),
      m_builder(*this, m_profile ? m_profile->table : m_table,
                CriteriaFields(FieldsOf(m_profile ? m_profile->table : m_table))),
      m_calculationField(Named(new QComboBox, "CalcField", "CalculationField")),
      m_tabs(Named(new QTabWidget, "TabStrip1")), m_grid(Named(new Grid, "TDBGrid1")),
      m_profileName(Named(new QLineEdit, "ProfileName", "ProfileName"))
{
    m_grid->setAccessibleName("Cross-table");
    // Opened from a profile, m_table is still empty here. Requests, printed lists and saved
    // profiles read m_table alone, so it takes over the profile's table.
    if (m_profile)
        m_table = m_profile->table;
    m_fields = FieldsOf(m_table);

    m_x.field = Named(new QComboBox, "XAxis", "XAxisField");
    m_y.field = Named(new QComboBox, "YAxis", "YAxisField");
    m_calculation = {Named(new QRadioButton("&Count"), "CalcType_0", "CalcType1"),
                     Named(new QRadioButton("&Sum"), "CalcType_1", "CalcType2"),
                     Named(new QRadioButton("&Average"), "CalcType_2", "CalcType3")};
    // One button has to start checked, because ChosenCalculation reads "neither Count nor Sum" as
    // Average.
    m_calculation[0]->setChecked(true);
    m_graph = Command({"Graphf", "DisplayGraph", "Display Graph...", "office-chart-bar"}, [this] { DisplayGraph(); });
    m_graph->setEnabled(false);
    const Item xOptions = AxisOptions(m_x, "X");
    const Item yOptions = AxisOptions(m_y, "Y");

    // clang-format off
    const Item fields = Column{
        Form{Labelled("X-Axis Field", m_x.field, "XAxisField"),
             Labelled("Y-Axis Field", m_y.field, "YAxisField"),
             Labelled("Calculation Type:", Row{m_calculation[0], m_calculation[1], m_calculation[2], Stretch()},
                      "CalculationType"),
             Labelled("Calculate on Field:", m_calculationField, "CalculationField")},
        Grow(Row{xOptions, yOptions})};
    const Item criteria = Column{
        Grow(m_builder.Contents()),
        Commands{Command({"cmdClear", "ClearCriteria", "C&lear", "edit-clear"}, [this] { m_builder.SetText({}); }),
                 Stretch()}};
    const Item profile = Column{
        Form{Labelled("Statistics Profile Name", m_profileName, "ProfileName")},
        Commands{Command({"SaveProfile", "SaveProfile", "Sa&ve Profile", "document-save"}, [this] { SaveProfile(); }),
                 Command({"DeleteProfile", "DeleteProfile", "&Delete Profile", "edit-delete"},
                         [this] { DeleteProfile(); }),
                 Stretch()},
        Stretch()};
    Lay(Column{
        Grow(Tabs(m_tabs, {{"Cross Reference Fields", "Tab1", fields},
                           {"Selection Criteria", "Tab2", criteria},
                           {"Results", "Tab3", Grow(m_grid)},
                           {"Save Profile", "Tab4", profile}})),
        Commands{m_graph,
                 Command({"Savef", "SaveAs", "&Save As...", "document-save-as"}, [this] { SaveAs(); }),
                 Command({"Printf", "Print", "&Print", "document-print"}, [this] { PrintResult(); }),
                 Stretch(),
                 Command({.name = "Calculatef", .tag = "Calculate", .caption = "Ca&lculate", .icon = "view-statistics",
                          .isDefault = true}, [this] { Calculate(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on

    setWindowTitle(windowTitle() + " [" + args.name + "]");
    // The activated signal comes from the user's choice, not from setCurrentIndex. Code that sets
    // an axis field itself must therefore call AxisChosen, as LoadStatisticsProfile does.
    On(m_x.field, &QComboBox::activated, [this] { AxisChosen(m_x, "X"); });
    On(m_y.field, &QComboBox::activated, [this] { AxisChosen(m_y, "Y"); });
    ClearResult();
    // The lists must be filled before a profile is loaded, since loading looks up the profile's
    // fields in them by name.
    FillFieldLists();
    if (m_profile)
        LoadStatisticsProfile(*m_profile);
    // Tests how the window was opened, not whether the profile was loaded, so the name appears
    // even after a failed load.
    if (args.opening == Opening::Profile)
        m_profileName->setText(args.name);
}

// Builds the controls for both kinds of axis option and hides them all. AxisChosen later shows
// those that suit the field; until then the axis counts as neither coded nor grouped.
Item CrossReference::AxisOptions(AxisControls& axis, const QString& prefix)
{
    axis.optionLabel = Named(new QLabel(prefix + "-Axis Format"), prefix + "OptionLabel");
    axis.options = Named(new QListWidget, prefix + "OptionList", prefix + "AxisFormat");
    axis.selectOn = Selector(*this, prefix + "SelectOn", "Select All", axis.options, true);
    axis.selectOff = Selector(*this, prefix + "SelectOff", "Unselect All", axis.options, false);
    axis.options->setMinimumHeight(90);
    const Item item = Column{axis.optionLabel, Grow(axis.options), Row{axis.selectOn, axis.selectOff, Stretch()}};
    for (QWidget* control :
         std::initializer_list<QWidget*>{axis.optionLabel, axis.options, axis.selectOn, axis.selectOff})
        control->hide();
    return item;
}

void CrossReference::FillFieldLists()
{
    // The three lists take the fields in the order of m_fields, so a row in a list is also an
    // index into m_fields. AxisChosen and Choice rely on this; sorting or filtering a list would
    // make them pick the wrong field.
    for (QComboBox* list : {m_x.field, m_y.field, m_calculationField}) {
        list->clear();
        for (const FieldInfo& field : m_fields)
            list->addItem(field.name);
    }
    m_x.field->setCurrentIndex(-1);
    m_y.field->setCurrentIndex(-1);
    // The calculation field starts on the first field, while the axes start with none and have to
    // be chosen. With no fields the index is -1, which Calculate rejects.
    m_calculationField->setCurrentIndex(m_fields.empty() ? -1 : 0);
}

// True when the axis offers codes: the list and its select buttons are both shown. It asks
// isHidden rather than isVisible, because a control on a tab that is not in front is invisible
// without having been hidden.
bool CrossReference::IsCoded(const AxisControls& axis) const
{
    return !axis.options->isHidden() && !axis.selectOn->isHidden();
}

// True when the axis offers date groupings: the list is shown without the select buttons.
// AxisChosen must keep showing the buttons for codes alone, or the two kinds can no longer be told
// apart.
bool CrossReference::IsGrouped(const AxisControls& axis) const
{
    return !axis.options->isHidden() && axis.selectOn->isHidden();
}

// Hides everything first, so that an early return for no field, or for a field with neither codes
// nor dates, leaves the axis without options and no trace of the previous field.
void CrossReference::AxisChosen(AxisControls& axis, const QString& prefix)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{axis.optionLabel, axis.options, axis.selectOn, axis.selectOff})
        control->hide();
    const int chosen = axis.field->currentIndex();
    if (chosen < 0 || chosen >= std::ssize(m_fields))
        return;
    const FieldInfo& field = m_fields[chosen];
    axis.options->clear();
    // The code table is tried before the type, so a date field that has one is listed by its codes
    // and not by date groupings.
    if (const auto codeTable = CodeTableOf(field.name)) {
        axis.optionLabel->setText(prefix + "-Axis Values");
        axis.options->setSelectionMode(QAbstractItemView::MultiSelection);
        axis.options->addItems(FillList(*codeTable));
        // All codes start selected, so an untouched list covers every value it shows.
        axis.options->selectAll();
        axis.selectOn->show();
        axis.selectOff->show();
    } else if (field.type == FieldType::Date) {
        axis.optionLabel->setText(prefix + "-Axis Format");
        axis.options->setSelectionMode(QAbstractItemView::SingleSelection);
        axis.options->addItems(DateGroupingNames());
        axis.options->setCurrentRow(0);
    } else {
        return;
    }
    axis.optionLabel->show();
    axis.options->show();
}

// Empty when no field is chosen, which Calculate reports for each axis. Otherwise it carries the
// field name and, depending on the controls shown, the selected codes or the date grouping.
std::optional<AxisChoice> CrossReference::Choice(const AxisControls& axis) const
{
    const int chosen = axis.field->currentIndex();
    if (chosen < 0 || chosen >= std::ssize(m_fields))
        return std::nullopt;
    AxisChoice choice{m_fields[chosen].name, {}, {}};
    if (IsCoded(axis)) {
        QStringList codes;
        for (int row = 0; row < axis.options->count(); ++row) {
            if (axis.options->item(row)->isSelected())
                codes += axis.options->item(row)->text();
        }
        // Assigned even when no code is selected, so an empty selection stays distinct from a
        // field that has no codes. SaveProfile also relies on this when it dereferences codes for
        // a coded axis.
        choice.codes = codes;
    } else if (IsGrouped(axis)) {
        // The row number is the enum value, so the names in the list must keep the order of
        // DateGrouping. The clamp turns -1, no current row, into 0.
        choice.grouping = static_cast<DateGrouping>(std::clamp(axis.options->currentRow(), 0, 7));
    }
    return choice;
}

// The enum values double as numbers elsewhere: CalculationHeading uses them as an index and
// profiles store them, with 0 for Count, 1 for Sum and 2 for Average.
Calculation CrossReference::ChosenCalculation() const
{
    return m_calculation[0]->isChecked()   ? Calculation::Count
           : m_calculation[1]->isChecked() ? Calculation::Sum
                                           : Calculation::Average;
}

// Checks the three fields first, so a missing one leaves the previous result in place. A
// calculation field is required even for Count.
void CrossReference::Calculate()
{
    const auto x = Choice(m_x);
    const auto y = Choice(m_y);
    if (!x)
        return Unable("Unable to calculate.  You must supply a field name for the X Axis.");
    if (!y)
        return Unable("Unable to calculate.  You must supply a field name for the Y Axis.");
    if (m_calculationField->currentIndex() < 0)
        return Unable("Unable to calculate.  You must supply a field name for the calculation.");

    const CrossTableRequest request{.table = m_table,
                                    .x = *x,
                                    .y = *y,
                                    .calculation = ChosenCalculation(),
                                    .calculationField = m_calculationField->currentText(),
                                    .criteria = m_builder.Text()};
    // From here on the old result is gone. A database error, an axis without values or a cancelled
    // run leaves the grid empty and the graph button disabled.
    ClearResult();
    CrossTableOutcome outcome;
    try {
        RepairingDamage([&] {
            const BusyPointer busy;
            std::optional<Progress> progress;
            // The progress window is created at the first call, because the total is not known
            // before then. What Advance returns goes back to CrossTabulate.
            outcome = CrossTabulate(DataDb(), request, [&](qint64, qint64 total) {
                if (!progress)
                    progress.emplace("Calculating the statistics...", total);
                return progress->Advance();
            });
        });
    } catch (const DatabaseError& error) {
        return Unable("Unable to calculate.  The criteria cannot be used.\n\n" + error.Description());
    }
    switch (outcome.result) {
    case CrossTableOutcome::NoXValues:
        return Unable("Unable to process.  Cannot find any values for X Axis.  Check X Axis field name and try again.");
    case CrossTableOutcome::NoYValues:
        return Unable("Unable to process.  Cannot find any values for Y Axis.  Check Y Axis field name and try again.");
    case CrossTableOutcome::Cancelled:
        // Cancelling was the user's own choice, so it ends without a message.
        return;
    case CrossTableOutcome::Done:
        break;
    }
    // ShowResult reads m_result, so the table has to be moved in before the call.
    m_result = std::move(outcome.table);
    ShowResult();
    m_graph->setEnabled(true);
    // Tabs count from 0, so 2 is the third one, "Results". Reordering the tabs in the constructor
    // means changing this number.
    m_tabs->setCurrentIndex(2);
}

// Column 0 of the result stands for the row labels, so figures start at x = 1. With XCount 3, a
// row holds its Y label, then Value(1, y) and Value(2, y), under the three X labels.
void CrossReference::ShowResult()
{
    std::vector<GridColumn> columns;
    // The first column holds the row labels, the others the cells' figures.
    for (const QString& label : m_result.XValues()) {
        const bool isCell = !columns.empty();
        columns.push_back(
            {label, {}, isCell ? Qt::AlignRight : Qt::AlignLeft, isCell ? ValueKind::Figure : ValueKind::Text});
    }
    std::vector<Record> rows;
    rows.reserve(m_result.YCount());
    for (qsizetype y = 0; y < m_result.YCount(); ++y) {
        std::vector<Value> row{m_result.YValues()[y]};
        for (int x = 1; x < m_result.XCount(); ++x)
            row.emplace_back(m_result.Value(x, y));
        rows.emplace_back(std::move(row));
    }
    m_grid->SetColumns(std::move(columns));
    m_grid->ShowRecords(std::move(rows));
}

// Resets the result, the graph button and the grid together so that they stay in step. The
// constructor calls it too, to set the starting state.
void CrossReference::ClearResult()
{
    m_result = {};
    m_graph->setEnabled(false);
    m_grid->SetColumns({{}, {}});
    m_grid->Clear();
}

// Not a silent test: without a result it also tells the user to calculate first, so callers can
// simply return.
bool CrossReference::HasResult()
{
    if (m_result.IsEmpty())
        Tell(WindowTitle, "Calculate the statistics first.", BoxStyle::Information);
    return !m_result.IsEmpty();
}

void CrossReference::SaveAs()
{
    if (!HasResult())
        return;
    const auto file = Prompts().AskFile({.kind = FileQuestion::Save,
                                         .title = "Save Statistics",
                                         .start = QDir(Global.DataFolder).filePath("stats.txt"),
                                         .filter = "Text (*.txt);;Comma separated (*.csv)",
                                         .defaultSuffix = "txt"});
    if (!file)
        return;
    try {
        const BusyPointer busy;
        // Only the path is passed on, not the filter picked in the dialog.
        ExportCrossTable(m_result, *file);
    } catch (const FileError& error) {
        // Leaves here so that the success message below appears only after an export that threw no
        // FileError.
        return Tell("Save Statistics", "Unable to save the statistics to: " + *file + "\n\n" + error.Reason());
    }
    Tell("Save Statistics", "Statistics successfully written to: " + *file);
}

// Adds the grouping for a date axis: field "Opened" with the grouping "X" selected gives "Opened
// (X)". Other fields, coded ones included, give just their name.
QString CrossReference::AxisTitle(const AxisControls& axis) const
{
    QString title = axis.field->currentText();
    if (IsGrouped(axis) && axis.options->currentItem())
        title += " (" + axis.options->currentItem()->text() + ')';
    return title;
}

QString CrossReference::CalculationHeading() const
{
    // The order must match the values of Calculation. Sum has the value 1, so with the field
    // "Amount" the heading is "Sum of Amount".
    static const QString headings[] = {"Count of ", "Sum of ", "Average of "};
    return headings[static_cast<int>(ChosenCalculation())] + m_calculationField->currentText();
}

void CrossReference::PrintResult()
{
    if (!HasResult())
        return;
    const QString heading = CalculationHeading();
    std::vector<Record> rows;
    // Stops one row before the end, unlike ShowResult. With YCount 5, rows 0 to 3 go into the list
    // and row 4 stays out.
    for (qsizetype y = 0; y + 1 < m_result.YCount(); ++y) {
        std::vector<Value> row{m_result.YValues()[y]};
        for (int x = 1; x < m_result.XCount(); ++x)
            row.emplace_back(m_result.Value(x, y));
        rows.emplace_back(std::move(row));
    }
    const QString criteria = m_builder.Text();
    const QStringList introduction{"Table: " + m_table, "Columns: " + AxisTitle(m_x), "Rows: " + AxisTitle(m_y),
                                   "Criteria: " + (criteria.isEmpty() ? "none, every row counts" : criteria)};
    records::PrintList(*m_grid,
                       {m_table, m_result.YCount(), WindowTitle + " (" + heading + ")", std::move(rows), introduction})
        .ShowModal();
}

void CrossReference::DisplayGraph()
{
    if (!HasResult())
        return;
    const QString title = m_profileName->text().isEmpty() ? WindowTitle : m_profileName->text();
    // The window is a temporary that lives until ShowModal returns.
    Graphics({title, m_builder.Text(), AxisTitle(m_x), CalculationHeading(), ChartData(m_result)}).ShowModal();
}

void CrossReference::SaveProfile()
{
    const QString name = m_profileName->text();
    if (name.isEmpty()) {
        ShowMessage(Msg::ProfileNeedsName);
        m_profileName->setFocus();
        return;
    }
    bool exists = false;
    // A failed lookup ends the save, since "exists" would still be false and an existing profile
    // could be replaced without asking.
    if (!Attempt(Msg::CannotSaveProfile, [&] { exists = ProfileExists(DefinitionsDb(), name); }))
        return;
    if (exists && !Confirm(Msg::ReplaceProfile, name)) {
        m_profileName->setFocus();
        return;
    }
    // Stores -1 for an axis without date groupings; loading ignores negative values.
    const auto grouping = [this](const AxisControls& axis) {
        return IsGrouped(axis) ? axis.options->currentRow() : -1;
    };
    const auto codes = [this](const AxisControls& axis) {
        const auto choice = Choice(axis);
        return IsCoded(axis) && choice ? *choice->codes : QStringList();
    };
    // The criteria are saved with StoredText and must be read back with SetStoredText.
    // Calculating, printing and graphing use Text instead.
    const Profile profile{.name = name,
                          .table = m_table,
                          .xField = m_x.field->currentText(),
                          .yField = m_y.field->currentText(),
                          .calculation = static_cast<int>(ChosenCalculation()),
                          .calculationField = m_calculationField->currentText(),
                          .xDateGrouping = grouping(m_x),
                          .yDateGrouping = grouping(m_y),
                          .criteria = m_builder.StoredText(),
                          .xCodes = codes(m_x),
                          .yCodes = codes(m_y)};
    // The namespace is needed because the member function of the same name hides the free function
    // that writes the profile. DeleteProfile does likewise.
    if (Attempt(Msg::CannotSaveProfile, [&] { statistics::SaveProfile(DefinitionsDb(), profile); }))
        SetStatusMessage(Msg::ProfileSaved);
}

void CrossReference::DeleteProfile()
{
    const QString name = m_profileName->text();
    if (name.isEmpty())
        return;
    if (Attempt(Msg::CannotDeleteProfile, [&] { statistics::DeleteProfile(DefinitionsDb(), name); }))
        SetStatusMessage(Msg::ProfileDeleted);
}

// Replays the user's steps in order: AxisChosen has to build the option list before a grouping or
// codes can be selected in it.
void CrossReference::LoadStatisticsProfile(const Profile& profile)
{
    const auto pick = [this](AxisControls& axis, const QString& prefix, const QString& field, int grouping,
                             const QStringList& codes) {
        // A field that is not in the list gives -1, which clears the axis and leaves its options
        // hidden, so the grouping and codes below are skipped.
        axis.field->setCurrentIndex(axis.field->findText(field));
        AxisChosen(axis, prefix);
        if (grouping >= 0 && grouping < axis.options->count() && IsGrouped(axis))
            axis.options->setCurrentRow(grouping);
        if (!codes.isEmpty() && IsCoded(axis)) {
            // AxisChosen has just selected every code, so the selection is cleared before the
            // saved ones are set. If the list holds A, B and C and the profile has B and Z, only B
            // ends up selected; Z is passed over.
            axis.options->clearSelection();
            for (const QString& code : codes) {
                const auto found = axis.options->findItems(code, Qt::MatchExactly);
                if (!found.isEmpty())
                    found.front()->setSelected(true);
            }
        }
    };
    pick(m_x, "X", profile.xField, profile.xDateGrouping, profile.xCodes);
    pick(m_y, "Y", profile.yField, profile.yDateGrouping, profile.yCodes);
    // Any stored number other than 0 or 1 selects Average, so the index stays within the three
    // buttons.
    m_calculation[profile.calculation == 0 ? 0 : profile.calculation == 1 ? 1 : 2]->setChecked(true);
    // If the field is not found, the first one, set by FillFieldLists, stays selected.
    if (const int field = m_calculationField->findText(profile.calculationField); field >= 0)
        m_calculationField->setCurrentIndex(field);
    m_builder.SetStoredText(profile.criteria);
}

}
