#pragma once

#include <QString>

#include <optional>

namespace vm::inline system {

/// The button that closed a message box. `None`: the box could not be shown as asked.
enum class Answer { None = -1, Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

/// A box's style is the sum of a button set, an icon and a default button, as the Messages table stores it.
namespace BoxStyle {
enum : int {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Stop = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    SecondIsDefault = 256,
};
}

struct MessageBox {
    QString title;
    QString text;
    int style = BoxStyle::Exclamation;
    /// Its number in the Messages table; 0 for a box with a fixed text.
    int number = 0;
};

struct FileQuestion {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    /// The folder or file that the dialog starts on.
    QString start;
    /// In Qt's form: "Text Files (*.txt);;All Files (*)".
    QString filter;
    QString defaultSuffix;
};

struct TextQuestion {
    QString title;
    QString prompt;
    QString text;
};

/// Everything that the program asks through a standard box. The desktop shows dialogs; tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer Show(const MessageBox& box) = 0;
    virtual std::optional<QString> AskFile(const FileQuestion& question) = 0;
    virtual std::optional<QString> AskText(const TextQuestion& question) = 0;
};

/// The installed prompter. Without one, boxes go to the standard error and questions count as cancelled.
Prompter& Prompts();
/// The caller keeps `prompter` alive until it installs another or null.
void InstallPrompter(Prompter* prompter);

}
