/*
 * Carries one record from its values into a form and back to the database. Load fills the
 * controls, runs the window's own hook and takes what they then hold as the baseline; saving a
 * stored record writes what differs from it. SaveFormRecord keeps a fixed order: pending entries,
 * right, account, hook, number, choice of write, transaction. The edit mode, original key and
 * original values are shared by these steps, and a save replaces them only after its transaction
 * has succeeded. By default, the commands that change the record depend on the same right as
 * saving.
 */
#include "foundation/windows/RecordWindow.h"

#include "foundation/windows/CustomFieldPanel.h"

#include "foundation/data/Counters.h"
#include "foundation/data/KeySeries.h"
#include "foundation/data/Rights.h"
#include "platform/system/Settings.h"

#include <QLabel>
#include <QTabWidget>

namespace vm::inline windows {

RecordWindow::RecordWindow(const Setup& setup)
    : Window({.name = setup.name,
              .windowKey = setup.windowKey,
              .caption = setup.caption,
              .icon = setup.icon,
              .table = setup.table,
              .formCaptionsLast = setup.formCaptionsLast,
              .place = {setup.table},
              .size = setup.size}),
      m_record(setup)
{
    SetTag(*this, setup.table);
}

void RecordWindow::Load(const QString& table, const RecordValues& values, EditMode mode)
{
    SetTag(*this, table);
    // The place follows the table that is loaded, since one window can serve several tables.
    KeptPlace().key = table;
    // This stays false while the form is filled and when InitRecordForm throws; SaveFormRecord
    // then refuses until a later Load succeeds.
    m_loaded = false;
    m_mode = mode;
    m_takenNumber.reset();
    m_originalKey = IsNew() ? Key() : KeyOf(table, values);
    m_originalValues = values;
    FillFormFields(IsNew() ? BoundOnly(values) : values);
    m_loaded = Attempt(Msg::CannotOpenRecords, [this] { InitRecordForm(); });
    // The baseline is read back from the controls, not taken from `values`, because a save
    // compares it with another Collect. What filling or InitRecordForm altered therefore does not
    // count as the user's change.
    m_originalValues = Collect();
}

void RecordWindow::Activated()
{
    // A window that never made a Save command has none to enable.
    if (m_save)
        m_save->setEnabled(HasRight(LocalTableName(), m_mode));
    OfferChanges();
}

bool RecordWindow::MayChangeRecord() const
{
    return HasRight(LocalTableName(), m_mode);
}

void RecordWindow::ChangesRecord(QAbstractButton* command, std::function<bool()> applies)
{
    m_changeCommands.push_back({command, std::move(applies)});
}

void RecordWindow::ChangesRow(QAbstractButton* command, Grid& rows, std::function<bool()> applies)
{
    // Each grid is connected once, however many commands depend on it, so this test must come
    // before the new command joins the list.
    if (std::ranges::none_of(m_changeCommands, [&](const ChangeCommand& known) { return known.rows == &rows; }))
        connect(&rows, &Grid::CurrentRowChanged, this, [this] { OfferChanges(); });
    m_changeCommands.push_back({command, std::move(applies), &rows});
}

void RecordWindow::OfferChanges()
{
    const bool mayChange = MayChangeRecord();
    for (const ChangeCommand& change : m_changeCommands) {
        if (change.command) {
            change.command->setEnabled(mayChange && (!change.rows || change.rows->HasRows()) &&
                                       (!change.applies || change.applies()));
        }
    }
}

void RecordWindow::SetCurrentTab(const QString& key)
{
    for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (TagOf(*tabs->widget(index)) == key)
                tabs->setCurrentIndex(index);
        }
    }
}

QPushButton* RecordWindow::SaveCommand(const QString& name)
{
    return m_save = Command({.name = name, .tag = "Save", .caption = "&Save", .isDefault = true}, [this] {
               if (SaveFormRecord() && !m_record.staysOpen && GetSwitchSetting(LocalTableName(), "Exit On Save"))
                   Close();
           });
}

Tab RecordWindow::CustomFieldsTab()
{
    std::vector<int> positions;
    std::vector<Item> fields;
    // Positions count from 1 and custom fields follow the standard ones: with 20 standard fields
    // out of 23, positions 21 to 23 are tried. One that the window has already laid out itself is
    // passed over.
    for (int position = StandardFieldCount(m_record.table) + 1; position <= Fields().FieldCount(); ++position) {
        if (!Control(position)) {
            positions.push_back(position);
            fields.push_back(Field(position));
        }
    }
    if (fields.empty())
        return {.contents = static_cast<QWidget*>(nullptr)};

    const QLabel* label = nullptr;
    for (const int position : positions)
        label = label ? label : LabelOf(position);
    auto* panel = new CustomFieldPanel(Column{Form(fields)}.Panel(), label);
    for (const int position : positions) {
        const FieldInfo& field = Fields().Field(position);
        if (field.type == FieldType::Text)
            panel->AddTextBox(*Control(position), field.size);
        else if (field.type != FieldType::Boolean)
            panel->AddOtherBox(*Control(position));
    }

    const QString caption = GetCaptionText("Custom", "TabName");
    return {caption.isEmpty() ? "Custom Fields" : caption, "Custom", panel, GetToolTipText("Custom", "TabName")};
}

void RecordWindow::SetStoredText(int position, const QString& text)
{
    SetText(position, text);
    // The text is read back from the box, so that the baseline matches what a later Collect finds
    // there, even if the box shows it differently.
    m_originalValues[position] = Text(position);
}

void RecordWindow::ShowStoredAgain(std::initializer_list<int> positions)
{
    if (IsNew())
        return;
    const auto stored = LoadRecordToArray(LocalTableName(), OriginalKey());
    if (!stored)
        return;
    for (const int position : positions) {
        // Only a box that still holds its baseline text is refreshed; any other holds a change
        // that has not been saved.
        if (Control(position) && Text(position) == OriginalValues()[position])
            SetStoredText(position, (*stored)[position]);
    }
}

bool RecordWindow::CheckRightToSave()
{
    const bool allowed = HasRight(LocalTableName(), m_mode);
    if (!allowed)
        ShowMessage(Msg::NoRight);
    return allowed;
}

bool RecordWindow::SaveFormRecord()
{
    if (!CommitEntries() || !CheckRightToSave())
        return false;
    if (!m_loaded) {
        ShowMessage(Msg::RecordNotLoaded);
        return false;
    }
    if (!CheckAccount())
        return false;
    // A new record that is not saved keeps the number box as the user left it; the number taken waits for its next
    // save.
    const QString typedNumber = Text(1);
    const auto refused = [&] {
        if (m_record.numbered && IsNew())
            SetText(1, typedNumber);
        return false;
    };
    // The hook runs first, so a save that it stops takes no number.
    if (!PrepareSave() || !TakeNumberIfNeeded())
        return refused();

    Write write = Write::Add;
    if (!IsNew() && (!Attempt(Msg::CannotUpdate, [&] { write = ChooseWrite(); }) || write == Write::Nothing))
        return false;
    if (!Attempt(write == Write::Add ? Msg::CannotAdd : Msg::CannotUpdate, [&] { WriteRecord(write); }))
        return refused();

    RememberStoredState();
    if (m_record.savedStatus)
        SetStatusMessage(*m_record.savedStatus);
    Saved(write == Write::Add ? EditMode::New : EditMode::Existing);
    return true;
}

bool RecordWindow::CheckAccount()
{
    const QString account = AccountPosition() != 0 ? Text(AccountPosition()).trimmed() : QString();
    if (account.isEmpty())
        return true;
    bool exists = false;
    // A lookup that fails stops the save just as a missing account does, but Attempt handles its
    // message, so AccountNotFound is not shown for it.
    if (!Attempt(Msg::CannotOpenRecords,
                 [&] { exists = DataDb().Find(Customers::Table, {account}, Reach::AllRows).has_value(); }))
        return false;
    if (!exists)
        ShowMessage(Msg::AccountNotFound, account + '.');
    return exists;
}

bool RecordWindow::TakeNumberIfNeeded()
{
    if (!m_record.numbered || !Text(1).trimmed().isEmpty())
        return true;
    // The number left from an earlier unsuccessful save is passed in again. It is forgotten only
    // when a record is loaded or a save succeeds.
    m_takenNumber = NextCounter(m_record.table, m_takenNumber);
    if (m_takenNumber)
        SetText(1, QString::number(*m_takenNumber));
    return m_takenNumber.has_value();
}

RecordWindow::Write RecordWindow::ChooseWrite()
{
    const QString table = LocalTableName();
    const Database& database = DatabaseOf(table);
    const Key typedKey = KeyOf(table, Collect());
    // Say the stored key is A and the box now says B. Under Renames the row is looked up by A and
    // updated to B. Under OffersNewRecord, B is looked up instead: if it is taken, the exception
    // ends the save through the caller's Attempt; if it is free, the user is asked below whether
    // to add a record. A row that has vanished under its own key also reaches that question.
    if (m_record.keyChange == KeyChange::Renames || SameKey(table, typedKey, m_originalKey)) {
        if (database.Find(table, m_originalKey))
            return Write::Update;
    } else if (database.Find(table, typedKey, Reach::AllRows)) {
        throw DatabaseError(DatabaseError::DuplicateKey, "Another record already has this key.");
    }

    // A record that another workstation has moved meanwhile is never added a second time.
    if (const auto moved = MovedMeanwhile(database, table, typedKey)) {
        ShowMessage(*moved);
        return Write::Nothing;
    }
    if (!Confirm(Msg::AddMissingRecord))
        return Write::Nothing;
    // CheckRightToSave tested the right for editing a stored record; adding one needs its own.
    if (!HasRight(table, Right::Add)) {
        ShowMessage(Msg::NoRight);
        return Write::Nothing;
    }
    return Write::Add;
}

void RecordWindow::WriteRecord(Write write)
{
    const QString table = LocalTableName();
    Database& database = DatabaseOf(table);
    database.Transact([&] {
        // An added row gets its filled fields, an update only those that differ from the baseline.
        FieldValues fields = write == Write::Add ? FilledFields(Collect()) : ChangedFields(m_originalValues, Collect());
        AdjustWrite(fields);

        // An update that finds no row throws, so the dependents below are not written for a record
        // that is gone.
        if (write == Write::Add)
            database.Insert(table, fields);
        else if (!database.Update(table, m_originalKey, fields))
            throw DatabaseError(DatabaseError::RowNotFound, "The record has been deleted meanwhile.");
        SaveDependents(database);
    });
}

void RecordWindow::RememberStoredState()
{
    m_mode = EditMode::Existing;
    m_takenNumber.reset();
    // The values come first, because the key is derived from them.
    m_originalValues = Collect();
    m_originalKey = KeyOf(LocalTableName(), m_originalValues);
    // The qualified call runs this class's version even where a window overrides Activated, as the
    // window has not been activated anew. It must follow the change of mode: after a first save,
    // the commands depend on the right to edit, no longer on the right to add.
    RecordWindow::Activated();
}

}
