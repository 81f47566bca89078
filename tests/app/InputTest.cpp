// Every record window takes awkward input: what it saves is what it shows, and what it refuses it says so and keeps.
#include "platform/values/Numbers.h"
#include "support/OfficeTest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vm::test {
namespace {

/// Answers every box as a careful user would, and remembers what it said.
class Recorder final : public Prompter {
public:
    // Picks the declining answer wherever the box offers one, so no question is ever confirmed.
    // The low three bits of the style select the set of buttons, and the mask keeps the other bits
    // from hiding a match.
    Answer Show(const MessageBox& box) override
    {
        said += box.title + ": " + box.text;
        switch (box.style & 7) {
        case BoxStyle::OkCancel:
        case BoxStyle::RetryCancel:
            return Answer::Cancel;
        case BoxStyle::YesNo:
        case BoxStyle::YesNoCancel:
            return Answer::No;
        case BoxStyle::AbortRetryIgnore:
            return Answer::Abort;
        default:
            return Answer::Ok;
        }
    }
    // File and text questions go unanswered and leave nothing in said, so a save that stopped at
    // one of them alone would count as refused without a word.
    std::optional<QString> AskFile(const FileQuestion&) override { return {}; }
    std::optional<QString> AskText(const TextQuestion&) override { return {}; }

    QStringList said;
};

/// What a user types into each kind of field.
struct Input {
    const char* what;
    QString text;
    QString number;
    QString date;
};

// A combo box counts only when editable: one that is not has no line edit, and TypeInto relies on
// finding one.
bool TakesTyping(const QWidget* control)
{
    if (control == nullptr || !control->isEnabled())
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return control->inherits("QLineEdit") || control->inherits("QPlainTextEdit") || control->inherits("QTextEdit");
}

/// Types as the keyboard does, replacing what the box held, and leaves it.
void TypeInto(QWidget& control, const QString& text)
{
    // In a combo box the keys must reach the inner line edit, while the focus is given to the box
    // itself.
    QWidget* editor = &control;
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        editor = combo->lineEdit();
    if (editor->property("readOnly").toBool())
        return;
    control.setFocus();
    // Called by name because the line and text editors share this slot but no base class that
    // declares it. With everything selected, the key press replaces the old text.
    QMetaObject::invokeMethod(editor, "selectAll");
    // One event carries the whole text. The unknown key code keeps it from acting as a particular
    // key, so the editor just inserts the text.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &key);
    // Leaving is sent as an event, so whatever the box does on losing the focus happens without
    // another box having to take it.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editor, &leaving);
}

class Inputs : public OfficeTest {};

// Opens a new record per table and input, fills the boxes that take typing, and saves once. A save
// must read back as it was shown; a refusal must have said something and left the typed boxes
// alone.
TEST_F(Inputs, EveryRecordWindowStoresWhatItShowsOrRefusesAndKeepsTheInput)
{
    // Valid and impossible values are mixed: 29/02/2028 is a real leap day and 31/02/2026 is no
    // date. Twenty nines exceed a 64-bit integer, and 1e400 exceeds a double. The "end" after 300
    // characters shows whether a long text was cut.
    const std::vector<Input> inputs{
        {"quotes, brackets and separators", "O'Neil \"Q\" [a] (b); x|y %_*", "12.5", "01/02/2031"},
        {"non-Latin text", u"Ελληνικά 日本語 Ünïcødé ❤"_qs, "0", "29/02/2028"},
        {"a line break", "first line\nsecond line", "-3", "31/12/1899"},
        {"over-long text", QString(300, 'x') + "end", "99999999999999999999", "01/01/9999"},
        {"impossible dates and numbers", "Plain", "12abc", "31/02/2026"},
        {"numbers beyond range", "Plain too", "1e400", "99/99/9999"},
    };
    LogIn();
    Recorder recorder;
    for (const QString& table : RecordWindowTables()) {
        for (const Input& input : inputs) {
            const std::string where = table.toStdString() + ", " + input.what;
            RecordWindow* window = OpenNewRecord(table);
            ASSERT_NE(window, nullptr) << where;
            Settle();
            // Installed only after the window has opened, so a message during opening still goes
            // to User.
            InstallPrompter(&recorder);
            recorder.said.clear();

            std::vector<int> typed;
            bool refused = false;
            const auto& fields = window->Fields().fields;
            // Positions start at 1 and the field list at 0, so position 3 belongs to fields[2].
            for (int position = 1; position <= std::ssize(fields); ++position) {
                QWidget* control = window->Control(position);
                if (!TakesTyping(control) || !control->isVisibleTo(window))
                    continue;
                const FieldType type = fields[position - 1].type;
                // Boolean fields get an empty text and are skipped below; every type not named
                // here is given the number.
                const QString text = type == FieldType::Date                              ? input.date
                                     : type == FieldType::Text || type == FieldType::Memo ? input.text
                                     : type == FieldType::Boolean                         ? QString()
                                                                                          : input.number;
                if (text.isEmpty())
                    continue;
                const QString was = window->Text(position);
                TypeInto(*control, text);
                typed.push_back(position);
                // A number that the field cannot hold is refused as it is typed, and stays as typed. A locked box
                // takes no typing.
                const auto number = ParseNumber(text);
                // An unchanged text is taken as a sign that the typing had no effect. A box that
                // already showed the very same text counts as locked too.
                const bool locked = window->Text(position) == was;
                // Concerns only text that parses as a number but does not fit the field. Text that
                // does not parse leaves refused as it is, and the outcome of the save decides.
                if (!locked && number && IsNumeric(type) && !FieldCanHold(fields[position - 1], *number)) {
                    refused = true;
                    EXPECT_EQ(window->Text(position), text) << where << ": " << fields[position - 1].name.toStdString();
                }
            }
            // Read after typing and before saving, to show later whether a refused save changed a
            // box.
            const RecordValues before = window->Collect();
            const bool saved = window->SaveFormRecord();
            EXPECT_FALSE(saved && refused) << where << ": saved with a refused number";
            Settle();
            // Read again because saving may itself change values; the key of the stored row is
            // taken from this reading.
            const RecordValues shown = window->Collect();
            if (saved) {
                // The stored row is loaded into the same window, so both readings pass through the
                // same boxes before they are compared.
                const auto stored = LoadRecordToArray(table, KeyOf(table, shown));
                ASSERT_TRUE(stored) << where;
                window->Load(table, *stored, EditMode::Existing);
                const RecordValues reloaded = window->Collect();
                for (const int position : typed) {
                    const FieldInfo& field = fields[position - 1];
                    // A secret reads back masked; a number may be shown in another format.
                    if (field.secrecy != Secrecy::None)
                        continue;
                    // With 12.50 against 12.5 the texts differ but the numbers agree, which is
                    // enough. The first condition matters: without it two texts that are no
                    // numbers would both give an empty result and pass as equal.
                    if (IsNumeric(field.type) && ParseNumber(reloaded[position]) &&
                        ParseNumber(reloaded[position]) == ParseNumber(shown[position]))
                        continue;
                    EXPECT_EQ(reloaded[position], shown[position])
                        << where << ": " << field.name.toStdString() << " is stored otherwise than shown";
                }
            } else {
                EXPECT_FALSE(recorder.said.isEmpty()) << where << ": refused without a word";
                for (const int position : typed)
                    EXPECT_EQ(shown[position], before[position])
                        << where << ": " << fields[position - 1].name.toStdString() << " lost what was typed";
            }
            window->Close();
            Settle();
            // Hands the messages back to User before the next window opens, so an unexpected one
            // there is not just recorded.
            InstallPrompter(&User);
        }
    }
}

}
}
