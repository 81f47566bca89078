/*
 * Passes boxes and questions to the installed prompter, or else to a console one that never waits
 * for an answer.
 */
#include "platform/system/Prompter.h"

#include <cstdio>

namespace vm::inline system {

namespace {

class ConsolePrompter : public Prompter {
public:
    Answer Show(const MessageBox& box) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(box.title), qPrintable(box.text));
        // The remainder drops icon and default button: 36, `YesNo` with `Question`, leaves 4 and
        // is answered `No`.
        const int buttons = box.style % BoxStyle::Stop;
        return buttons == BoxStyle::Ok ? Answer::Ok : buttons == BoxStyle::YesNo ? Answer::No : Answer::Cancel;
    }

    std::optional<QString> AskFile(const FileQuestion&) override { return {}; }
    std::optional<QString> AskText(const TextQuestion&) override { return {}; }
};

Prompter* installed = nullptr;

}

Prompter& Prompts()
{
    static ConsolePrompter console;
    return installed ? *installed : console;
}

void InstallPrompter(Prompter* prompter)
{
    installed = prompter;
}

}
