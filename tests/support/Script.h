#pragma once

#include "foundation/MessageNumber.h"
#include "platform/system/Prompter.h"

#include <QObject>

#include <deque>
#include <functional>

class QWidget;

namespace vm::test {

/// Plays the user at every box and modal dialog. Each must have been announced, in order; any other fails the test,
/// and so does one that was announced and never came.
class Script final : public QObject, public Prompter {
public:
    Script();
    ~Script() override;

    void Expect(MessageNumber number, Answer answer = Answer::Ok);
    /// `meanwhile` runs while the box stands, before it is answered: to see what the user sees at that moment.
    void Expect(MessageNumber number, Answer answer, std::function<void()> meanwhile);
    /// For a box with a fixed text, of which `words` are a part.
    void Expect(const QString& words, Answer answer = Answer::Ok);
    /// `std::nullopt` cancels.
    void ExpectFile(const std::optional<QString>& path);
    void ExpectText(const std::optional<QString>& text);
    /// `work` runs once the modal dialog of that name shows, and is to close it.
    void ExpectDialog(const QString& name, std::function<void(QWidget&)> work);
    /// `work` runs for every modal dialog that shows while nothing else is announced; empty stops that.
    void MeetEveryDialog(std::function<void(QWidget&)> work) { m_everyDialog = std::move(work); }
    /// While the program has ended, a dialog that the work leaves open is left to the code that showed it, whose loop
    /// has been told to end.
    void LeaveDialogsStanding(bool leave) { m_leaveStanding = leave; }

    /// The text of the last message box.
    const QString& LastText() const { return m_lastText; }
    /// The texts of every message box so far, in order.
    const QStringList& ShownTexts() const { return m_shownTexts; }
    /// Fails when something that was announced has not come yet.
    void Verify();

    Answer Show(const MessageBox& box) override;
    std::optional<QString> AskFile(const FileQuestion& question) override;
    std::optional<QString> AskText(const TextQuestion& question) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        int number;
        QString words;
        Answer answer;
        std::function<void()> meanwhile;
    };
    struct Dialog {
        QString name;
        std::function<void(QWidget&)> work;
    };

    void Play(QWidget& dialog);

    std::deque<Box> m_boxes;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QString>> m_texts;
    std::deque<Dialog> m_dialogs;
    std::function<void(QWidget&)> m_everyDialog;
    QString m_lastText;
    QStringList m_shownTexts;
    bool m_leaveStanding = false;
};

}
