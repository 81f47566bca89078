#include "support/Script.h"

#include "platform/widgets/DesktopPrompter.h"

#include <QApplication>
#include <QDir>

#include <QProgressDialog>
#include <QTest>

namespace vm::test {
namespace {

template <class Entry>
Entry Take(std::deque<Entry>& entries)
{
    Entry first = std::move(entries.front());
    entries.pop_front();
    return first;
}

std::optional<QString> Reply(std::deque<std::optional<QString>>& replies, const QString& title)
{
    if (!replies.empty())
        return Take(replies);
    ADD_FAILURE() << "Unexpected question: " << qPrintable(title);
    return {};
}

}

Script::Script()
{
    InstallPrompter(this);
    qApp->installEventFilter(this);
}

Script::~Script()
{
    Verify();
    InstallPrompter(nullptr);
}

void Script::Expect(MessageNumber number, Answer answer)
{
    m_boxes.push_back({static_cast<int>(number), {}, answer, {}});
}

void Script::Expect(MessageNumber number, Answer answer, std::function<void()> meanwhile)
{
    m_boxes.push_back({static_cast<int>(number), {}, answer, std::move(meanwhile)});
}

void Script::Expect(const QString& words, Answer answer)
{
    m_boxes.push_back({0, words, answer, {}});
}

void Script::ExpectFile(const std::optional<QString>& path)
{
    m_files.push_back(path);
}

void Script::ExpectText(const std::optional<QString>& text)
{
    m_texts.push_back(text);
}

void Script::ExpectDialog(const QString& name, std::function<void(QWidget&)> work)
{
    m_dialogs.push_back({name, std::move(work)});
}

void Script::Verify()
{
    for (const Box& box : std::exchange(m_boxes, {}))
        ADD_FAILURE() << "This message never came: " << box.number << ' ' << qPrintable(box.words);
    for (const Dialog& dialog : std::exchange(m_dialogs, {}))
        ADD_FAILURE() << "This dialog never came: " << qPrintable(dialog.name);
    EXPECT_TRUE(std::exchange(m_files, {}).empty()) << "A file dialog never came";
    EXPECT_TRUE(std::exchange(m_texts, {}).empty()) << "A prompt never came";
}

Answer Script::Show(const MessageBox& box)
{
    m_lastText = box.text;
    m_shownTexts << box.text;
    // Where pictures are asked for, each box is pictured as the desktop shows it, named by its test, its number and
    // the order of its showing.
    if (const QString folder = qEnvironmentVariable("VM_SCREENSHOTS"); !folder.isEmpty()) {
        const std::unique_ptr<QMessageBox> dialog = MessageDialog(box, nullptr);
        // It is laid out and painted, and takes neither the screen nor the focus from the window under test.
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->setWindowModality(Qt::NonModal);
        // Nothing else runs in the meantime: another event could come before the answer that the code waits for.
        dialog->show();
        QDir().mkpath(folder);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dialog->grab().save(QString("%1/%2-Message%3-%4.png")
                                .arg(folder, test ? test->name() : "Message")
                                .arg(box.number)
                                .arg(m_shownTexts.size()));
    }
    if (m_boxes.empty() || m_boxes.front().number != box.number || !box.text.contains(m_boxes.front().words)) {
        ADD_FAILURE() << "Unexpected message " << box.number << ": " << qPrintable(box.text);
        return Answer::None;
    }

    const Box expected = Take(m_boxes);
    if (expected.meanwhile)
        expected.meanwhile();
    const Answer answer = expected.answer;
    const int buttons = box.style & 0x0F;
    EXPECT_EQ(answer == Answer::Yes || answer == Answer::No,
              answer != Answer::Cancel && (buttons == BoxStyle::YesNo || buttons == BoxStyle::YesNoCancel))
        << "Message " << box.number << " has no such button";
    return answer;
}

std::optional<QString> Script::AskFile(const FileQuestion& question)
{
    return Reply(m_files, question.title);
}

std::optional<QString> Script::AskText(const TextQuestion& question)
{
    return Reply(m_texts, question.title);
}

bool Script::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isModal() && !qobject_cast<QProgressDialog*>(dialog))
            QTimer::singleShot(1, dialog, [this, dialog] { Play(*dialog); });
    }
    return false;
}

namespace {

/// On a display the window manager activates a dialog a moment after it is shown; keys and focus wait for that.
void Activate(QWidget& dialog)
{
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) {
        QApplication::processEvents();
        return;
    }
    // The window that the last dialog left may still be given back its activation a moment later; once that has come,
    // the dialog is activated again, as a user would click it.
    if (QGuiApplication::platformName() != "offscreen") {
        QTest::qWait(30);
        if (!dialog.isActiveWindow()) {
            dialog.activateWindow();
            (void)QTest::qWaitForWindowActive(&dialog);
        }
    }
}

}

void Script::Play(QWidget& dialog)
{
    if (!dialog.isVisible())
        return;
    const QPointer<QWidget> alive = &dialog;
    if (m_dialogs.empty() && m_everyDialog) {
        Activate(dialog);
        m_everyDialog(dialog);
    } else if (m_dialogs.empty() || m_dialogs.front().name != dialog.objectName()) {
        ADD_FAILURE() << "Unexpected dialog " << qPrintable(dialog.objectName());
    } else {
        Activate(dialog);
        try {
            Take(m_dialogs).work(dialog);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_FALSE(alive && dialog.isVisible() && !m_leaveStanding)
            << qPrintable(dialog.objectName()) << " was left open";
    }
    if (alive && !m_leaveStanding)
        dialog.hide();
}

}
