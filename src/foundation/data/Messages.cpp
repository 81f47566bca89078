/*
 * Looks up numbered messages in the definitions database and shows them as boxes or status texts.
 * Confirm and Attempt build on ShowMessage, while the status bar gets its text from MessageText
 * through the function given to OnStatusText.
 */
#include "foundation/data/Messages.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"

namespace vm::inline data {
namespace {

std::function<void(const QString&)> showStatusText;

std::optional<Record> FindMessage(MessageNumber number)
{
    try {
        return DefinitionsDb().Find(Messages::Table, {static_cast<int>(number)});
    } catch (const DatabaseError&) {
        // A failed read counts as a missing number: a throw from here would escape from the
        // handlers that call ShowMessage to report another database error.
        return {};
    }
}

}

Answer ShowMessage(MessageNumber number, const QString& extraText)
{
    const auto row = FindMessage(number);
    if (!row) {
        Prompts().Show(
            {"Message Error", QString("Message %1 not found in definitions database.").arg(static_cast<int>(number))});
        return Answer::None;
    }

    // Callers bring their own line breaks in `extraText`, as Attempt does with two; the row's own
    // paragraph comes last.
    QString text = (*row)[Messages::Text].Text() + extraText;
    if (const QString paragraph = (*row)[Messages::ExtraText].Text(); !paragraph.isEmpty())
        text += "\n\n" + paragraph;
    return Prompts().Show({.title = (*row)[Messages::Title].Text(),
                           .text = text,
                           .style = static_cast<int>((*row)[Messages::Style].Integer()),
                           .number = static_cast<int>(number)});
}

bool Confirm(MessageNumber number, const QString& extraText)
{
    // A message that is not found answers None, and so counts as No.
    return ShowMessage(number, extraText) == Answer::Yes;
}

QString MessageText(MessageNumber number)
{
    return FindMessage(number).value_or(Record())[Messages::Text].Text();
}

bool Attempt(MessageNumber failure, const std::function<void()>& work)
{
    try {
        // Work that ended with a repair has been reported there.
        return RepairingDamage(work);
    } catch (const DatabaseError& error) {
        ShowMessage(failure, "\n\n" + error.Description());
        return false;
    }
}

void SetStatusMessage(MessageNumber number)
{
    if (showStatusText)
        showStatusText(MessageText(number));
}

void ClearStatusMessage()
{
    if (showStatusText)
        showStatusText({});
}

void OnStatusText(std::function<void(const QString&)> show)
{
    showStatusText = std::move(show);
}

}
