/*
 * Checks that the main window shows its mail panel while the current user's inbox holds messages,
 * and that polling ends once another mail interface is set. Both tests run logged in, write
 * message rows straight into the post office database and call PollMail directly, so they do not
 * wait for the 30-second timer. CheckMail then tells apart the states that the panel shows alike.
 */
#include "foundation/data/MailCheck.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace vm::test {

class MailIndicator : public OfficeTest {
protected:
    MailIndicator() { LogIn(); }

    static void Deliver(const QString& userId, const QString& status)
    {
        Database postOffice = Database::Open(PathIn(DefaultDatabaseFolder(), "Messages.mdb"));
        postOffice.Insert(
            InboxMessages::Table,
            {{InboxMessages::UserId, userId}, {InboxMessages::Subject, "Hello"}, {InboxMessages::Status, status}});
    }

    bool PanelShown() { return !Find<QLabel>(Main(), "Panel_5").isHidden(); }
};

TEST_F(MailIndicator, ShowsWhileTheInboxHoldsMessages)
{
    Main().PollMail();
    EXPECT_FALSE(PanelShown());
    Deliver("someone else", "Unread");
    EXPECT_EQ(CheckMail(), MailState::NoMailbox);

    Deliver("admin", "Read");
    Main().PollMail();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(CheckMail(), MailState::AllRead);
    // Id and status match in either case: ADMIN is admin's mailbox, and this one UNREAD row
    // outweighs the Read row already there.
    Deliver("ADMIN", "UNREAD");
    EXPECT_EQ(CheckMail(), MailState::Unread);

    SaveSetting("Options", "PostOffice", TemporaryFile("nowhere"));
    Main().PollMail();
    EXPECT_FALSE(PanelShown()) << "a post office that cannot be read counts as empty, without a message";
}

TEST_F(MailIndicator, StopsForGoodUnderAnotherMailInterface)
{
    Deliver("admin", "Unread");
    auto& poll = Find<QTimer>(Main(), "Timer1");
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.interval(), 30'000);
    const auto offered = [this] {
        // Emitting aboutToShow by hand refreshes the entry as opening the File menu would.
        Find<QAction>(Main(), "mnuFile").menu()->aboutToShow();
        return Find<QAction>(Main(), "selectcheckinbox").isEnabled();
    };
    EXPECT_EQ(offered(), IsWindowRegistered("Inbox")) << "Check Inbox is offered where an inbox opens";
    SaveSetting("Options", "EmailType", "1");
    EXPECT_TRUE(offered());
    Main().PollMail();
    EXPECT_FALSE(poll.isActive());
    EXPECT_FALSE(PanelShown());
}

}
