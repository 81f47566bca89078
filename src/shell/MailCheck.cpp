/*
 * Answers whether the current user's inbox holds messages, and whether one of them is unread, by
 * opening the post office database for the length of one call.
 */
#include "shell/MailCheck.h"

#include "foundation/Tables.h"
#include "foundation/data/Global.h"
#include "platform/database/Database.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

namespace vm::shell {

MailState HasUnreadMessages()
{
    const QString folder = GetSetting("Options", "PostOffice");
    const QString path = PathIn(folder, "Messages.mdb");
    if (folder.isEmpty() || !QFile::exists(path))
        return MailState::None;
    try {
        const Database postOffice = Database::Open(path);
        const auto inbox = postOffice.SelectAll("SELECT Status FROM INBOX WHERE USERID = ?", {Global.CurrentUserId});
        if (inbox.empty())
            return MailState::None;
        // The query selects only Status, which is read here as field 1. One unread message is
        // enough, and "Unread" counts like "UNREAD".
        const bool unread = std::ranges::any_of(
            inbox, [](const Record& message) { return message[1].Text().compare("UNREAD", Qt::CaseInsensitive) == 0; });
        return unread ? MailState::Unread : MailState::AllRead;
    } catch (const DatabaseError&) {
        return MailState::None;
    }
}

}
