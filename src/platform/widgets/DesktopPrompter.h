#pragma once

#include "platform/system/Prompter.h"

#include <QMessageBox>

#include <memory>

namespace vm::inline widgets {

/// The desktop's dialog for the box, with its buttons and its default one, not yet shown.
std::unique_ptr<QMessageBox> MessageDialog(const MessageBox& box, QWidget* parent);

/// Asks through the desktop's standard dialogs. It is the installed prompter for as long as it lives.
class DesktopPrompter final : public Prompter {
public:
    DesktopPrompter() { InstallPrompter(this); }
    ~DesktopPrompter() override { InstallPrompter(nullptr); }
    Q_DISABLE_COPY_MOVE(DesktopPrompter)

    Answer Show(const MessageBox& box) override;
    std::optional<QString> AskFile(const FileQuestion& question) override;
    std::optional<QString> AskText(const TextQuestion& question) override;
};

}
