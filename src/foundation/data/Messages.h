#pragma once

#include "foundation/MessageNumbers.h"
#include "platform/database/DatabaseError.h"
#include "platform/system/Prompter.h"

#include <functional>

// The numbered texts of the Messages table, as boxes and in the status bar.
namespace vm::inline data {

/// Shows the message with `extraText` joined directly to its text. `Answer::None` when the table lacks the number.
Answer ShowMessage(MessageNumber number, const QString& extraText = {});
/// Asks a yes/no message; true for Yes.
[[nodiscard]] bool Confirm(MessageNumber number, const QString& extraText = {});
/// The message's text alone; empty when the table lacks the number.
QString MessageText(MessageNumber number);

/// Runs `work`, once more after a repair of damage that it met. When that throws, shows `failure` with the error's
/// text and number, and answers false. False too, with no further word, where the work had already printed, written,
/// sent or stored something when it met the damage, and so ended with the repair.
bool Attempt(MessageNumber failure, const std::function<void()>& work);

void SetStatusMessage(MessageNumber number);
void ClearStatusMessage();
/// The main window says here where status texts go; without that they go nowhere.
void OnStatusText(std::function<void(const QString&)> show);

}
