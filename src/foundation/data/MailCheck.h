#pragma once

#include <functional>

// The mail poll's question, answered by the feature that keeps the post office.
namespace vm::inline data {

enum class MailState { NoMailbox = -1, AllRead = 0, Unread = 1 };

/// Called by the feature that keeps the post office, at start-up.
void RegisterMailCheck(std::function<MailState()> check);
/// Whether the current user has mail, and whether any of it is unread. Shows nothing; without a registered check
/// there is no mailbox.
MailState CheckMail();

}
