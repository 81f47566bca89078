#pragma once

// Whether the current user has mail in the post office.
namespace vm::shell {

enum class MailState {
    /// No message, or no post office that can be read.
    None = -1,
    AllRead = 0,
    Unread = 1,
};

/// Opens the post office named by the setting "PostOffice", reads the user's inbox and closes it again. Shows nothing.
MailState HasUnreadMessages();

}
