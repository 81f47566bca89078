#pragma once

#include "foundation/MessageNumber.h"
#include "foundation/data/Definitions.h"
#include "platform/widgets/ChoiceBox.h"
#include "platform/widgets/Layouts.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace vm::inline windows {

struct FieldOptions {
    /// The control's name; by default the field's, without blanks.
    QString name;
    /// The label's text where Field Definitions has none; by default the field's name.
    QString label;
    bool labelled = true;
    /// Shown, but not to be typed into.
    bool locked = false;
    /// A button or picture that stands to the right of the control.
    QWidget* beside = nullptr;
    /// The position of the field on which a choice list depends: when that changes, the list is read again.
    int dependsOn = 0;
    /// For a number: what else that it feeds would grow past what can be kept with it, such as "the line's value";
    /// empty when all can hold it. Such a number is refused where it is typed, as one that its field cannot hold is.
    std::function<QString(double)> beyond;
};

/// How a text passes into and out of a control.
struct TextAccess {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

/// Makes the controls of a row's fields, and moves the row in and out of them by position.
class Binder {
public:
    /// `table` gives the fields' types and sizes, `definitionsKey` their texts.
    void UseTable(TableInfo table, const QString& definitionsKey);
    const TableInfo& Fields() const { return m_table; }
    const std::map<int, FieldTexts>& Definitions() const { return m_definitions; }

    /// A labelled control that suits the field's type: a text box, a memo, a check box or a date box.
    Item Field(int position, const FieldOptions& options = {});
    /// Binds the given line edit, memo, rich-text box, check box, date box or combo box instead.
    Item Field(int position, QWidget* control, const FieldOptions& options = {});
    /// Binds any control, or a usual one that shows the value in a form of its own.
    Item Field(int position, QWidget* control, TextAccess access, const FieldOptions& options = {});
    /// An editable choice among the keys of a table.
    Item Choice(int position, const QString& sourceTable, const FieldOptions& options = {});
    Item Choice(int position, Choices choices, const FieldOptions& options = {});

    /// Positions without a control hold a text too.
    QString Text(int position) const;
    void SetText(int position, const QString& text);
    /// Null for a position without one.
    QWidget* Control(int position) const;
    QLabel* LabelOf(int position) const;

    /// The field names the account that the record belongs to. It changes only through the window's own button, and a
    /// record is saved only under an account that exists.
    void MarkAccount(int position) { m_accountPosition = position; }
    int AccountPosition() const { return m_accountPosition; }
    /// Empties the choices that depend on the field and are not part of the record's key, as after another account
    /// was chosen.
    void ClearDependents(int position);

    /// Empties the choice lists and sets every position.
    void FillFormFields(const RecordValues& values);
    /// Shows a stored value in a form that may round it, such as money with its cents. While the box still shows
    /// `shown`, the row keeps `stored`, so that a value left alone is given back as it was.
    void ShowRounded(int position, const QString& stored, const QString& shown);
    /// The text that the row keeps at `position`: the stored value of a rounded box left alone, else the box's text.
    QString Kept(int position) const;
    /// The row to keep, position by position as `Kept` gives it.
    RecordValues Collect() const;
    /// What the field stands at for working out the rest: as `Kept` gives it, or, while its box holds a refused entry,
    /// what the box held before. A check of one box reads the others so, so that a refusal names the box whose
    /// entry cannot be kept, not the next one left.
    QString Standing(int position) const;
    /// `values` without the positions that have no control and are not carried.
    RecordValues BoundOnly(const RecordValues& values) const;

    /// Why an entry cannot be kept: a message and its extra text, which names the box and what it holds.
    struct Refusal {
        MessageNumber message;
        QString extra;
    };
    /// Refuses what the user typed into a box while `check` answers why it cannot be kept: as the box is left, the user
    /// is told once for each entry, and the box keeps the entry and the focus; while it stands, no command but closing
    /// acts. Every typed check goes this one way: bound number and date boxes are checked so of themselves, and a
    /// window adds the boxes of its own that it reads. What the program put into a box is not checked.
    void CheckEntry(QWidget& box, std::function<std::optional<Refusal>()> check);
    /// The refusal of a box named `what` whose text is neither empty nor a date or a time of day.
    static std::optional<Refusal> NotAMoment(const QString& what, const QString& text);
    /// The refusal of a box named `what` whose text is longer than `limit` characters.
    static std::optional<Refusal> TooLong(const QString& what, const QString& text, int limit);
    /// Whether every box holds what can be kept. Else the first that does not is reported again and has the focus:
    /// nothing may be kept or run while a refused entry stands.
    bool EntriesHeld();
    /// How many refusals have been reported so far, so that a caller can tell whether its own step just gave one.
    int RefusalsReported() const { return m_refusalsReported; }
    /// The property of a command that closes its window: a box left for it is abandoned, not entered.
    static constexpr const char* Leaves = "vmLeaves";
    /// Whether the box holds an entry that was refused; what follows its editing is then not done.
    static bool HoldsRefusedEntry(const QWidget& box);

private:
    struct Binding {
        QWidget* control = nullptr;
        QLabel* label = nullptr;
        QWidget* beside = nullptr;
        TextAccess access;
        int dependsOn = 0;
        /// The text of `dependsOn` for which the list was read.
        QString listedFor;
        /// How the messages name the box.
        QString spoken;
        std::function<QString(double)> beyond;
    };

    /// A box that `CheckEntry` watches.
    struct Checked {
        QPointer<QLineEdit> box;
        std::function<std::optional<Refusal>()> check;
    };

    friend class Window;
    void ForgetStaleLists();
    std::optional<Refusal> RefusalOf(int position) const;
    void ReportRefusal(QLineEdit& box, const Refusal& refusal);
    /// Whether the box holds what the user typed, rather than what the program put there.
    static bool HoldsEntry(const QLineEdit& box);
    bool IsHidden(int position) const;
    /// Whether a box is being left for a command that closes its window, or as the window closes: what it holds is
    /// then not entered, and no refusal is told.
    bool Abandoned() const;

    TableInfo m_table;
    std::map<int, FieldTexts> m_definitions;
    std::map<int, Binding> m_bindings;
    RecordValues m_unbound;
    /// What each rounded box shows, and the value that it stands for.
    std::map<int, std::pair<QString, QString>> m_rounded;
    int m_accountPosition = 0;
    std::vector<Checked> m_checked;
    /// The window closes.
    bool m_closing = false;
    /// While a refusal is shown, the box's loss of focus to the message is no new entry.
    bool m_refusing = false;
    int m_refusalsReported = 0;
};

}
