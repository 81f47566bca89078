/*
 * Builds the tabbed options window, fills it on its first activation and writes it back on Apply
 * or OK. The constructor creates the controls and lays out the pages; Activated then runs
 * LoadOptions once, which fills them from the databases, Global and the settings. User edits go
 * through Changed, which enables Apply, and Apply calls CommitEntries before SaveOptions. The two
 * switch tabs keep their state in vectors that run parallel to the rows on screen. The activity
 * log tab stands outside this cycle: its list is read again after an edit and does not enable
 * Apply.
 */
#include "shell/Options.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/printing/Printer.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"
#include "shell/DatabaseBrowse.h"
#include "shell/LogOptions.h"
#include "shell/MessageNumbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace vm::shell {
namespace {

// Positions in m_texts. They must stay consecutive and in this order, since BrowseDatabase adds 0,
// 1 or 2 to DataLocation to find the box for the chosen folder.
enum { DataLocation = 7, DefinitionsLocation = 8, PostOfficeLocation = 9 };

const QString Section = "Options";

// LoadOptions reads these texts back as numbers, and only 1 ticks the box again.
QString Flag(const QCheckBox* box)
{
    return box->isChecked() ? "1" : "0";
}

QCheckBox* FlagBox(const QString& name, const QString& caption, const QString& tag)
{
    return Named(new QCheckBox(caption), name, tag);
}

// The index serves both as the suffix of the name and as the button's id in the group. The ids
// matter beyond the window: checkedId turns them into stored settings and into the index of a log
// category, so renumbering a button changes what is saved or listed.
QRadioButton* Option(QButtonGroup* group, const QString& name, int index, const QString& caption, const QString& tag)
{
    auto* button = Named(new QRadioButton(caption), QString("%1_%2").arg(name).arg(index), tag);
    group->addButton(button, index);
    return button;
}

QTreeWidget* List(const QString& name, const QStringList& headers)
{
    auto* list = Named(new QTreeWidget, name, name);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    return list;
}

QWidget* Page(int index, const QString& tag, const Item& contents)
{
    return Named(contents.Panel(), QString("picOptions_%1").arg(index), tag);
}

}

Options::Options()
    : Window({.name = "Options", .caption = "Options", .icon = "configure", .size = Twips{8400, 6600}}),
      m_tabs(Named(new QTabWidget, "tbsOptions")), m_address(Named(new QPlainTextEdit, "TextOption_1", "Address")),
      m_userId(Named(new QComboBox, "UserId", "UserId")),
      m_calculateOnCost(FlagBox("CalculateonCost", "Calculate sales tax on item cost price?", "CalculateOnCost")),
      m_billActivities(FlagBox("BillActivities", "Activities are billable by default", "BillActivities")),
      m_printPreview(FlagBox("PrintPreview", "Preview printed forms?", "PrintPreview")),
      m_unloadSend(FlagBox("UnloadSend", "Automatically unload Send window after send operation?", "UnloadSend")),
      m_loadToDo(FlagBox("LoadToDo", "Automatically load To Do list on startup?", "LoadToDo")),
      m_formPosition(new QButtonGroup(this)),
      m_defaultProduct(
          Named(new ChoiceBox([] { return FillList(Products::Table); }), "DefaultProduct", "DefaultProduct")),
      m_sorting{TableSetting::DescendingSort, List("SortList", {"Table", "Sort Order"}), {}, {}},
      m_forms{TableSetting::ExitOnSave, List("FormList", {"Form", "After Saving"}), {}, {}},
      m_logCategory(new QButtonGroup(this)),
      m_logSettings(List("LogSettings", {"Key Value", "Activity Type", "Description", "Duration", "Cost"})),
      m_envelopeDefinition(Named(new QComboBox, "EnvDefinition", "EnvDefinition")),
      m_envelopePrinter(Named(new QComboBox, "EPrinterList", "EPrinterList")), m_mail(new QButtonGroup(this))
{
    // Stays up until Activated has loaded the options and clears it.
    SetStatusMessage(Msg::LoadingOptions);
    // Element 1 stays null: the address takes several lines and has its own box, m_address. Loops
    // over m_texts therefore test for null.
    for (const int index : {0, 2, 3, 4, 5, 6, 7, 8, 9})
        m_texts[index] = Named(new QLineEdit, QString("TextOption_%1").arg(index));
    // lineEdit() returns null until a combo box is editable, so this must come before the
    // connections below. The cast gives the braced list a single element type, as m_defaultProduct
    // is a ChoiceBox.
    for (QComboBox* box :
         {m_userId, static_cast<QComboBox*>(m_defaultProduct), m_envelopeDefinition, m_envelopePrinter})
        box->setEditable(true);
    SetTag(*m_texts[DataLocation], "DBLocation");
    SetTag(*m_texts[DefinitionsLocation], "DFLocation");
    SetTag(*m_texts[PostOfficeLocation], "POLocation");
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_address->setTabChangesFocus(true);
    m_address->setMinimumHeight(72);

    // Made before the layout, which takes the pointer, and before a signal can reach Changed,
    // which uses it without a test.
    m_apply = Command({"cmdApply", "Apply", "&Apply", "dialog-ok-apply"}, [this] { Apply(); });
    // clang-format off
    Lay(Column{
        Tabs{m_tabs, {
            Tab{"Session", "Session", Page(0, "Session", SessionPage())},
            Tab{"Company", "Company", Page(1, "Company", CompanyPage())},
            Tab{"Application", "Application", Page(2, "Application", ApplicationPage())},
            Tab{"Sorting", "Sorting", Page(3, "Sorting", SwitchPage(m_sorting,
                "Click on table name to change default sort order...", "SortPrompt"))},
            Tab{"Forms", "Forms", Page(4, "Forms", SwitchPage(m_forms,
                "Click on form name to change default save behaviour...", "FormPrompt"))},
            Tab{"Activity Log", "Activity Log", Page(5, "Activity Log", LogPage())},
            Tab{"Printers", "Printers", Page(6, "Printers", PrintersPage())},
            Tab{"Electronic Mail", "Emailif", Page(7, "Emailif", MailPage())}}},
        Commands{Command({"cmdOK", "OK", "OK", "dialog-ok", true}, [this] {
                     if (Apply())
                         accept();
                 }),
                 CloseCommand("cmdCancel", "Cancel", "Cancel"),
                 m_apply}});
    // clang-format on

    for (QLineEdit* box : m_texts) {
        if (box)
            connect(box, &QLineEdit::textEdited, this, &Options::Changed);
    }
    // QPlainTextEdit has no textEdited, and textChanged also fires when the program sets the text.
    // The focus test tells the two apart, so that filling the box from the database does not
    // normally count as an edit.
    connect(m_address, &QPlainTextEdit::textChanged, this, [this] {
        if (m_address->hasFocus())
            Changed();
    });
    for (QComboBox* box :
         {m_userId, static_cast<QComboBox*>(m_defaultProduct), m_envelopeDefinition, m_envelopePrinter}) {
        // textEdited reports typing, and activated reports a choice from the list. Neither fires
        // for setEditText, so loading does not count as a change.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, &Options::Changed);
        connect(box, &QComboBox::activated, this, &Options::Changed);
    }
    // Unlike toggled, clicked is silent when LoadOptions calls setChecked.
    for (QCheckBox* box : {m_calculateOnCost, m_billActivities, m_printPreview, m_unloadSend, m_loadToDo})
        connect(box, &QCheckBox::clicked, this, &Options::Changed);
    for (QButtonGroup* group : {m_formPosition, m_mail})
        connect(group, &QButtonGroup::idClicked, this, &Options::Changed);
    // Picking a category only changes which rows are shown, so it does not go through Changed.
    On(m_logCategory, &QButtonGroup::idClicked, [this] { LoadActivityLogList(); });
    // Wraps round: with eight tabs, the last one, at 7, leads to (7 + 1) % 8 = 0.
    On(new QShortcut(Qt::CTRL | Qt::Key_Tab, this), &QShortcut::activated,
       [this] { m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count()); });
}

Item Options::SessionPage()
{
    // The index counts the three folder boxes from 0; BrowseDatabase maps 1, for instance, to
    // m_texts[8]. The inner handler copies it because it runs after this function has returned.
    const auto browse = [this](int index, const QString& tag) {
        return SmallCommand({QString("dbBrowse_%1").arg(index), tag, "&Browse...", "document-open-folder"},
                            [this, index] { BrowseDatabase(index); });
    };
    // clang-format off
    return Column{Form{
        Labelled("Database Location", Row{m_texts[DataLocation], browse(0, "DBBrowse")}, "DBLocation"),
        Labelled("Definitions Location", Row{m_texts[DefinitionsLocation], browse(1, "DFBrowse")}, "DFLocation"),
        Labelled("Post Office Location", Row{m_texts[PostOfficeLocation], browse(2, "POBrowse")}, "POLocation"),
        Labelled("User Id", m_userId, "UserId")}};
    // clang-format on
}

Item Options::CompanyPage()
{
    const char* const labels[][2] = {{"Company", "CompanyName"}, {"Address", "Address"},     {"Telephone", "Telephone"},
                                     {"Fax No", "Fax"},          {"EMail Address", "Email"}, {"Web Page", "Web"}};
    // labels has rows 0 to 5, so the logo at 6 has to be caught before the array is read. The
    // address at 1 is passed over because its element is null; its box got its tag when it was
    // created.
    for (int index = 0; index < 7; ++index) {
        if (m_texts[index])
            SetTag(*m_texts[index], index == 6 ? "Logo" : labels[index][1]);
    }
    QToolButton* browse =
        SmallCommand({"Browsef", "LogoBrowse", "&Browse...", "document-open-folder"}, [this] { BrowseLogo(); });
    // clang-format off
    return Column{Form{
        Labelled(labels[0][0], m_texts[0], "Company"),
        Labelled(labels[1][0], m_address, labels[1][1]),
        Labelled(labels[2][0], m_texts[2], labels[2][1]),
        Labelled(labels[3][0], m_texts[3], labels[3][1]),
        Labelled(labels[4][0], m_texts[4], labels[4][1]),
        Labelled(labels[5][0], m_texts[5], labels[5][1]),
        Labelled("Logo Image", Row{m_texts[6], browse}, "Logo")}};
    // clang-format on
}

Item Options::ApplicationPage()
{
    // clang-format off
    return Column{
        m_calculateOnCost, m_billActivities, m_printPreview, m_unloadSend, m_loadToDo,
        Group{"Form Positioning Options", "PositionGroup", Column{
            Option(m_formPosition, "FormPosition", 0, "Use default form positioning", "Position1"),
            Option(m_formPosition, "FormPosition", 1, "Always position new forms in top left corner", "Position2"),
            Option(m_formPosition, "FormPosition", 2, "Used saved form sizes and positions", "Position3")}},
        Form{Labelled("Default Product for Services", m_defaultProduct, "DefaultProduct")}};
    // clang-format on
}

// Shared by the Sorting and Forms tabs. The handlers keep a reference to the list, which works
// because the callers pass the members m_sorting and m_forms, which live as long as the window. A
// local SwitchList would leave the reference dangling.
Item Options::SwitchPage(SwitchList& list, const QString& prompt, const QString& promptTag)
{
    list.list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list.list->header()->setStretchLastSection(false);
    list.list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    On(list.list, &QTreeWidget::itemClicked, [this, &list] { Toggle(list); });
    // WidgetShortcut limits the key to the time when the list itself has focus, so Space can still
    // be typed in the text boxes.
    On(new QShortcut(Qt::Key_Space, list.list, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
       [this, &list] { Toggle(list); });
    return Column{Labelled(prompt, list.list, promptTag)};
}

Item Options::LogPage()
{
    m_logSettings->header()->setStretchLastSection(false);
    m_logSettings->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of all columns and would undo this one.
    m_logSettings->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (const int column : {3, 4})
        m_logSettings->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    On(m_logSettings, &QTreeWidget::itemDoubleClicked, [this] { EditLogOption(); });
    On(new QShortcut(Qt::Key_Return, m_logSettings, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
       [this] { EditLogOption(); });
    // One category is checked from the start, so the rows that LoadOptions fetches match a button
    // that is visibly chosen.
    QRadioButton* first = Option(m_logCategory, "LogOption", 0, "New Records", "NewRecords");
    first->setChecked(true);
    // clang-format off
    return Column{
        Row{first, Option(m_logCategory, "LogOption", 1, "Send Operations", "SendOperations"),
            Option(m_logCategory, "LogOption", 2, "Other", "OtherLogOptions"), Stretch()},
        m_logSettings};
    // clang-format on
}

Item Options::PrintersPage()
{
    return Column{Form{Labelled("Envelope Definition", m_envelopeDefinition, "EnvDefinition"),
                       Labelled("Envelope Printer", m_envelopePrinter, "EPrinterList")}};
}

Item Options::MailPage()
{
    return Column{Option(m_mail, "EmailOption", 0, "MS Outlook Email Interface", "Outlook"),
                  Option(m_mail, "EmailOption", 1, "MAPI Email Interface", "MAPI")};
}

// exchange returns the old flag and sets it in one step, so the load runs on the first activation
// only. Loading again when the user comes back to the window would overwrite entries not yet
// saved.
void Options::Activated()
{
    if (!std::exchange(m_loaded, true))
        LoadOptions();
    ClearStatusMessage();
}

void Options::Changed()
{
    m_apply->setEnabled(true);
}

void Options::LoadOptions()
{
    // Each step stands alone: one that cannot be read leaves its controls as they are.
    const auto step = [](const Handler& work) { Guarded(work); };
    step([this] {
        const TableInfo design = DataDb().Table(CompanyDetails::Table);
        // The limits come before the texts, because setText cuts a text at the current limit.
        // Element n belongs to field n + 1, so 0 is field 1 and 6 is field 7. A size of 0 or less
        // leaves the box's own limit in place.
        for (int index = 0; index < 7; ++index) {
            if (const FieldInfo& field = design.Field(index + 1); m_texts[index] && field.size > 0)
                m_texts[index]->setMaxLength(field.size);
        }
        const RecordValues details = LoadCompanyDetails();
        for (int index = 0; index < 7; ++index) {
            if (m_texts[index])
                m_texts[index]->setText(details[index + 1]);
        }
        m_address->setPlainText(details[CompanyDetails::Address]);
    });
    step([this] {
        // Adding items to an empty combo box selects the first one, so the user id has to be set
        // afterwards, or the first user in the list would show instead.
        m_userId->addItems(FillList(SystemUsers::Table));
        m_userId->setEditText(Global.CurrentUserId);
    });
    m_texts[DataLocation]->setText(Global.DataFolder);
    m_texts[DefinitionsLocation]->setText(Global.DefinitionsFolder);
    m_texts[PostOfficeLocation]->setText(GetSetting(Section, "PostOffice"));

    const qint64 position = GetNumberSetting(Section, "Start Forms at Top");
    // The range is tested on the 64-bit number before it is narrowed. Values outside 0 to 2 fall
    // back to 0, since button() returns null for an unknown id: 2 checks the third button, 3 or -1
    // the first.
    m_formPosition->button(position >= 0 && position <= 2 ? static_cast<int>(position) : 0)->setChecked(true);
    m_loadToDo->setChecked(GetNumberSetting(Section, "Autoload To Do List") == 1);
    m_unloadSend->setChecked(GetNumberSetting(Section, "Auto Unload Send") == 1);
    m_printPreview->setChecked(GetNumberSetting(Section, "Print Preview") == 1);
    m_defaultProduct->setEditText(GetSetting(Section, "Service Product Code"));
    m_billActivities->setChecked(GetNumberSetting(Section, "Bill Activities") == 1);
    m_calculateOnCost->setChecked(GetNumberSetting(Section, "Calculate Tax On Cost") == 1);

    step([this] { LoadSwitches(m_sorting); });
    step([this] { LoadSwitches(m_forms); });
    step([this] { LoadActivityLogList(); });
    step([this] { LoadEnvelopeSettings(); });
    // The stored number runs opposite to the button ids: 0 checks button 1, MAPI, and any other
    // number checks button 0, Outlook. SaveOptions reverses this with "1" for button 0, so a
    // stored 5 is saved again as 1.
    m_mail->button(GetNumberSetting(Section, "EmailType") != 0 ? 0 : 1)->setChecked(true);
    // Comes last, because filling the address while that box has focus runs Changed and enables
    // the button.
    m_apply->setEnabled(false);
}

bool Options::SaveOptions()
{
    RecordValues details(CompanyDetails::StandardFieldCount);
    // The null element 1 is filled from the address box, so details[2] holds the address and
    // positions 1 to 7 have no gap.
    for (int index = 0; index < 7; ++index)
        details[index + 1] = m_texts[index] ? m_texts[index]->text() : m_address->toPlainText();
    const bool companySaved = Attempt(Msg::CannotUpdate, [&] { SaveCompanyDetails(details); });

    SaveSetting(Section, "User Id", m_userId->currentText());
    const std::pair<int, const char*> folders[] = {{DataLocation, "Data Location"},
                                                   {DefinitionsLocation, "Definitions Location"},
                                                   {PostOfficeLocation, "PostOffice"}};
    // An emptied box leaves the stored folder as it was, so a location can be replaced here but
    // not erased. Blanks at either end are dropped before the test, so a box with nothing but
    // spaces counts as empty.
    for (const auto& [index, key] : folders) {
        if (const QString folder = m_texts[index]->text().trimmed(); !folder.isEmpty())
            SaveSetting(Section, key, folder);
    }

    // checkedId is -1 when no button is checked, which becomes 0. The number goes to the setting
    // and also to Global, so StartPosition has to number its values like the buttons.
    const int position = std::max(0, m_formPosition->checkedId());
    SaveSetting(Section, "Start Forms at Top", QString::number(position));
    Global.StartPositionMode = static_cast<StartPosition>(position);
    SaveSetting(Section, "Autoload To Do List", Flag(m_loadToDo));
    SaveSetting(Section, "Auto Unload Send", Flag(m_unloadSend));
    SaveSetting(Section, "Print Preview", Flag(m_printPreview));
    SaveSetting(Section, "Service Product Code", m_defaultProduct->currentText());
    SaveSetting(Section, "Bill Activities", Flag(m_billActivities));
    SaveSetting(Section, "Calculate Tax On Cost", Flag(m_calculateOnCost));
    // Written from the vectors that Toggle changes, not from the texts in the lists. Unchanged
    // tables are written too; if the load failed, the vector is empty and no table's setting is
    // touched.
    SaveTableSwitches(m_sorting.setting, m_sorting.switches);
    SaveTableSwitches(m_forms.setting, m_forms.switches);
    SaveSetting(Section, "Envelope Printer", m_envelopePrinter->currentText());
    SaveSetting(Section, "Envelope Definition", m_envelopeDefinition->currentText());
    SaveSetting(Section, "EmailType", m_mail->checkedId() == 0 ? "1" : "0");
    return companySaved;
}

// CommitEntries comes first, and nothing is written when it refuses. On failure the Apply button
// keeps its state and OK does not close the window.
bool Options::Apply()
{
    // The settings are written also when the company details fail; those stay for another try.
    if (!CommitEntries() || !SaveOptions())
        return false;
    SetStatusMessage(Msg::OptionsSaved);
    m_apply->setEnabled(false);
    return true;
}

// The index, 0 to 2, picks both the row in files and the box to fill: 2 asks with the Messages row
// and fills m_texts[9]. An empty answer changes nothing.
void Options::BrowseDatabase(int index)
{
    const std::pair<const char*, const char*> files[] = {
        {"Data", "GetData"}, {"Definitions", "GetDefinitions"}, {"Messages", "GetPostOffice"}};
    if (const QString folder = BrowseDatabaseFile(files[index].first, files[index].second); !folder.isEmpty()) {
        m_texts[DataLocation + index]->setText(QDir::toNativeSeparators(folder));
        // setText does not emit textEdited, so the change has to be reported by hand.
        Changed();
    }
}

void Options::BrowseLogo()
{
    // The title is the button's caption without its access key mark and dots: "&Browse..." gives
    // "Browse".
    const auto file =
        Prompts().AskFile({.kind = FileQuestion::Open,
                           .title = GetCaptionText("Options", "LogoBrowse").remove('&').remove("..."),
                           .start = m_texts[6]->text(),
                           .filter = "All files (*);;Bitmap Files (*.bmp);;GIF Images (*.gif);;Metafiles (*.wmf);;"
                                     "Pictures (*.png *.jpg *.jpeg *.svg)"});
    if (file) {
        m_texts[6]->setText(QDir::toNativeSeparators(*file));
        Changed();
    }
}

void Options::LoadSwitches(SwitchList& list)
{
    const QString item = list.setting == TableSetting::DescendingSort ? "SortOption" : "FormOption";
    // Captions are numbered from 1 but states from 0, so for sorting, off is SortOption1 and on is
    // SortOption2. Where a caption is empty, the bare state, 0 or 1, is shown.
    for (int state = 0; state < 2; ++state) {
        list.stateTexts[state] = GetCaptionText("Options", item + QString::number(state + 1));
        if (list.stateTexts[state].isEmpty())
            list.stateTexts[state] = QString::number(state);
    }
    list.list->clear();
    // The vector and the rows have the same order, and Toggle finds the switch by its row number.
    // Sorting the widget or leaving out a row would make it flip another table's switch.
    list.switches = LoadTableSwitches(list.setting);
    for (const TableSwitch& entry : list.switches)
        new QTreeWidgetItem(list.list, {entry.displayName, list.stateTexts[entry.on ? 1 : 0]});
}

// Flips the current row in memory and on screen; the setting itself waits for SaveOptions. With no
// current item the row is -1 and nothing happens.
void Options::Toggle(SwitchList& list)
{
    const int row = list.list->indexOfTopLevelItem(list.list->currentItem());
    if (row < 0 || row >= std::ssize(list.switches))
        return;
    TableSwitch& entry = list.switches[row];
    entry.on = !entry.on;
    list.list->currentItem()->setText(1, list.stateTexts[entry.on ? 1 : 0]);
    Changed();
}

// checkedId is -1 with nothing checked. The result indexes an array, so it is raised to 0.
int Options::LogCategory() const
{
    return std::max(0, m_logCategory->checkedId());
}

void Options::LoadActivityLogList()
{
    // The values looked up in EVENT CATEGORY, in the order of the button ids. They differ from the
    // captions: the button "New Records" selects the rows marked "New Record".
    static const QString categories[] = {"New Record", "Send", "Other"};
    m_logSettings->clear();
    using enum ActivityLogOptions::Position;
    for (const Record& row : DefinitionsDb().SelectAll(
             "SELECT * FROM [Activity Log Options] WHERE [EVENT CATEGORY] = ? ORDER BY [KEY VALUE]",
             {categories[LogCategory()]})) {
        // A null cost shows as a blank, which keeps it apart from a real zero, shown as 0.00.
        auto* line = new QTreeWidgetItem(m_logSettings, {row[KeyValue].Text(), row[ActivityType].Text(),
                                                         row[Description].Text(), row[Duration].Text(),
                                                         row[Cost].IsNull() ? QString() : row[Cost].Format(u"0.00")});
        // The category has no column of its own, so it is kept as hidden data on column 0 for
        // EditLogOption.
        line->setData(0, Qt::UserRole, row[EventCategory].Text());
        // The list shows the cost with its cents; the dialog is given every digit of it.
        line->setData(4, Qt::UserRole, row[Cost].Text());
        line->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        line->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Options::EditLogOption()
{
    const QTreeWidgetItem* line = m_logSettings->currentItem();
    if (!line)
        return;
    LogOptions::Edit({.category = line->data(0, Qt::UserRole).toString(),
                      .keyValue = line->text(0),
                      .activityType = line->text(1),
                      .description = line->text(2),
                      .duration = line->text(3),
                      .cost = line->data(4, Qt::UserRole).toString()});
    // Reads the rows again whatever came of the dialog. This deletes the item that line points to,
    // so line must not be used afterwards.
    LoadActivityLogList();
}

// The stored texts are set after the lists are filled, because adding to an emptied box selects
// its first entry. A stored printer or definition that is no longer listed still shows, as the
// boxes are editable, and the next save keeps it.
void Options::LoadEnvelopeSettings()
{
    m_envelopePrinter->clear();
    m_envelopePrinter->addItems(InstalledPrinters());
    m_envelopeDefinition->clear();
    // Takes the files directly in the data folder, without its subfolders, and sorts them without
    // regard to case.
    m_envelopeDefinition->addItems(
        QDir(RealPath(Global.DataFolder)).entryList({"*.rpt"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_envelopePrinter->setEditText(GetSetting(Section, "Envelope Printer"));
    m_envelopeDefinition->setEditText(GetSetting(Section, "Envelope Definition"));
}

}
