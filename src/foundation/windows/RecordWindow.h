#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"
#include "platform/widgets/Grid.h"

#include <QPointer>

namespace vm::inline windows {

/// What saving does when the user has changed the key of a stored record.
enum class KeyChange {
    /// The stored row takes the new key.
    Renames,
    /// The stored row stays, and the user is asked whether to add another. A key that is taken is refused.
    OffersNewRecord,
};

/// The base of the windows that edit one record. It fills, checks rights, numbers, saves and remembers its place;
/// a window lays out its fields and overrides the hooks that it needs.
class RecordWindow : public Window {
public:
    struct Setup {
        QString table;
        QString name;
        /// By default the name.
        QString windowKey;
        QString caption;
        QString icon;
        Twips size;
        std::optional<MessageNumber> savedStatus;
        KeyChange keyChange = KeyChange::Renames;
        /// A record that is saved with its first field empty takes the table's next number.
        bool numbered = false;
        /// Ignores the table's setting "Exit On Save".
        bool staysOpen = false;
        bool formCaptionsLast = false;
    };

    /// Forgets the former record and shows this one. `table` is the window's own, or one with the same fields.
    void Load(const QString& table, const RecordValues& values, EditMode mode);

    QString LocalTableName() const { return TagOf(*this); }
    EditMode LocalEditMode() const { return m_mode; }
    bool IsNew() const { return m_mode == EditMode::New; }
    /// The key under which the record is stored; empty for a new one.
    const Key& OriginalKey() const { return m_originalKey; }
    /// What the window held when it was filled or last saved.
    const RecordValues& OriginalValues() const { return m_originalValues; }

    /// Saves the record with its dependents as one write, and leaves the window open. A failure has been reported.
    bool SaveFormRecord();
    /// Selects the tab with that key; a key that no tab has changes nothing.
    virtual void SetCurrentTab(const QString& key);

    /// Whether the record can be changed; by default whether it can be saved, which enables Save.
    virtual bool MayChangeRecord() const;
    /// A command that changes the record, such as Add of its lines: offered only while the record can be saved and
    /// `applies` holds, so that nothing is changed that could never be kept.
    void ChangesRecord(QAbstractButton* command, std::function<bool()> applies = {});
    /// Likewise for a command on a row of `rows`, such as Edit or Delete: offered only while `rows` has one.
    void ChangesRow(QAbstractButton* command, Grid& rows, std::function<bool()> applies = {});
    /// Offers the commands that change the record afresh, as the right to save and their own conditions say.
    virtual void OfferChanges();

protected:
    explicit RecordWindow(const Setup& setup);

    /// Saves, and then closes the window when "Exit On Save" says so.
    QPushButton* SaveCommand(const QString& name = "ListCommand_1");
    QPushButton* CloseCommand(const QString& name = "ListCommand_2") { return Window::CloseCommand(name); }
    /// The tab of the table's custom fields; left out when the table has none.
    Tab CustomFieldsTab();
    /// Shows a value that another write has stored, so that the next save does not count it as the user's change.
    void SetStoredText(int position, const QString& text);
    /// Shows again what is stored now in fields that other writes keep, such as usage counters and contact dates;
    /// a box that the user has changed keeps its text. For a window that becomes the current one again.
    void ShowStoredAgain(std::initializer_list<int> positions);
    /// Tests the right that saving needs, and tells the user when it is lacking.
    bool CheckRightToSave();

    /// The fields have been filled: reset the rest of the window, and load its sub-rows. When this throws, the record
    /// cannot be saved until it is opened again, so that rows which could not be read are never replaced.
    virtual void InitRecordForm() {}
    /// Before a save, outside its transaction: check the input and ask questions. False stops the save.
    virtual bool PrepareSave() { return true; }
    /// Inside the transaction: the last word on the fields to write, which for a stored record are the changed ones.
    virtual void AdjustWrite(FieldValues&) {}
    /// Inside the transaction, after the record itself: write what belongs to it. `OriginalKey` is still the former.
    virtual void SaveDependents(Database&) {}
    /// After a successful save, with the mode that the window was in before it.
    virtual void Saved(EditMode) {}
    /// An override calls this one too.
    void Activated() override;

private:
    enum class Write { Add, Update, Nothing };
    /// A record that belongs to an account is saved only under one that exists.
    bool CheckAccount();
    bool TakeNumberIfNeeded();
    Write ChooseWrite();
    void WriteRecord(Write write);
    void RememberStoredState();

    struct ChangeCommand {
        QPointer<QAbstractButton> command;
        std::function<bool()> applies;
        Grid* rows = nullptr;
    };

    Setup m_record;
    std::vector<ChangeCommand> m_changeCommands;
    EditMode m_mode = EditMode::New;
    Key m_originalKey;
    RecordValues m_originalValues;
    /// The number that a save of this new record took and that no save has stored yet.
    std::optional<qint64> m_takenNumber;
    bool m_loaded = false;
    QPushButton* m_save = nullptr;
};

}
