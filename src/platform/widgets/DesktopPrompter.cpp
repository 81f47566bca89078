/*
 * Puts the program's questions to the user through Qt dialogs and turns the outcome back into its
 * own answers. A message box's style number is read in pieces: the low four bits choose the
 * buttons, the next four the icon, and the two from bit 8 the default button. The button table
 * serves twice, to fill the dialog and to translate the button pressed. File and text questions
 * answer with no value unless the dialog was accepted.
 */
#include "platform/widgets/DesktopPrompter.h"

#include "platform/widgets/Modal.h"

#include <QFileDialog>
#include <QInputDialog>

namespace vm::inline widgets {
namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, Answer>>;

// The order matters: the default button is picked by its index here, and the last entry also
// answers for a result that matches no button.
Buttons ButtonsOf(int style)
{
    constexpr std::pair ok{QMessageBox::Ok, Answer::Ok}, cancel{QMessageBox::Cancel, Answer::Cancel};
    constexpr std::pair yes{QMessageBox::Yes, Answer::Yes}, no{QMessageBox::No, Answer::No};
    constexpr std::pair retry{QMessageBox::Retry, Answer::Retry};
    switch (style & 0x0F) {
    case BoxStyle::OkCancel:
        return {ok, cancel};
    case BoxStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, retry, {QMessageBox::Ignore, Answer::Ignore}};
    case BoxStyle::YesNoCancel:
        return {yes, no, cancel};
    case BoxStyle::YesNo:
        return {yes, no};
    case BoxStyle::RetryCancel:
        return {retry, cancel};
    default:
        return {ok};
    }
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0xF0) {
    case BoxStyle::Stop:
        return QMessageBox::Critical;
    case BoxStyle::Question:
        return QMessageBox::Question;
    case BoxStyle::Exclamation:
        return QMessageBox::Warning;
    case BoxStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}

std::unique_ptr<QMessageBox> MessageDialog(const MessageBox& box, QWidget* parent)
{
    auto dialog = std::make_unique<QMessageBox>(IconOf(box.style), box.title, box.text, QMessageBox::NoButton, parent);
    // Left to itself, Qt would guess the format and could render text that looks like HTML as
    // markup.
    dialog->setTextFormat(Qt::PlainText);
    const Buttons buttons = ButtonsOf(box.style);
    for (const auto& button : buttons)
        dialog->addButton(button.first);
    // The buttons must be added first, as Qt looks the default up among them. An index past the
    // end falls on the last: 0x200 gives 2, which with two buttons becomes 1.
    dialog->setDefaultButton(buttons[std::min<std::size_t>(box.style >> 8 & 3, buttons.size() - 1)].first);
    return dialog;
}

Answer DesktopPrompter::Show(const MessageBox& box)
{
    // The box is the caller's alone: it stands over the window in front, which may go away while it is open.
    const std::unique_ptr<QMessageBox> dialog = MessageDialog(box, nullptr);
    const Buttons buttons = ButtonsOf(box.style);
    const int pressed = RunModal(*dialog);
    const auto found = std::ranges::find(buttons, pressed, &Buttons::value_type::first);
    // With Yes and No, for instance, an unmatched result counts as No.
    return found == buttons.end() ? buttons.back().second : found->second;
}

std::optional<QString> DesktopPrompter::AskFile(const FileQuestion& question)
{
    QFileDialog dialog(nullptr, question.title, question.start, question.filter);
    dialog.setDefaultSuffix(question.defaultSuffix);
    switch (question.kind) {
    case FileQuestion::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileQuestion::Save:
        // The file mode stays at Qt's default, which accepts a name that doesn't exist yet.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileQuestion::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (RunModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

std::optional<QString> DesktopPrompter::AskText(const TextQuestion& question)
{
    QInputDialog dialog;
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(question.prompt);
    dialog.setTextValue(question.text);
    if (RunModal(dialog) != QDialog::Accepted)
        return {};
    // May be empty, which differs from the missing value of a cancelled dialog.
    return dialog.textValue();
}

}
