/*
 * Drives the inbox window against a mail store made of real files. The tests put files or settings
 * in place first, then call Open, which logs in and returns the window, and work it through its
 * tree and the SaveDetails button. Messages to the user are announced to User before the step that
 * brings them up.
 */
#include "OutlookTest.h"
#include "platform/components/Registry.h"
#include "support/FakeDesktop.h"

namespace vm::outlook {

using testing::ElementsAre;

class Inbox : public OutlookTest {
protected:
    Window& Open()
    {
        SaveSetting("Options", "EmailType", "1");
        LogIn();
        Menu("selectcheckinbox");
        return Child("olInbox");
    }
};

TEST_F(Inbox, ListsDeliveredMailNewestFirstAndOpensIt)
{
    // The file numbers do not follow the dates, so names alone could not give the expected list: 2
    // March, 1 March, 28 February, then the undated file.
    Deliver(DefaultFolder::Inbox, "cur/1.host:2,S",
            "Date: 1 Mar 2030 09:00 +0000\nSubject: Delivery dates\n\nMonday\n");
    Deliver(DefaultFolder::Inbox, "new/2.host", "Date: 2 Mar 2030 09:00 +0000\nSubject: Order 1042\n\nThank you\n");
    // With no header to read, this message is listed last and under its file name.
    Deliver(DefaultFolder::Inbox, "new/3.host", "\x01\x02");
    Deliver(DefaultFolder::Inbox, "cur/4.host:2,S",
            "Date: 28 Feb 2030 09:00 +0000\nSubject: MySurvey.com:  You have\t won \n\nWell done\n");
    const QString namesake = MailStore::RootFolder() + "/work";
    MakeFolder(namesake + "/INBOX/cur");
    WriteAtomically(namesake + "/displayname", "Personal Folders", namesake);

    Window& inbox = Open();
    const FolderTree::Node& root = *TreeOf(inbox).topLevelItem(0);
    ASSERT_THAT(ChildrenOf(root), ElementsAre("Personal Folders", "Personal Folders"));
    EXPECT_THAT(ChildrenOf(*root.child(1)), ElementsAre("Inbox"));
    EXPECT_THAT(ChildrenOf(NodeOf(inbox, "Inbox")),
                ElementsAre("Order 1042", "Delivery dates", "MySurvey.com:  You have\t won", "3.host"));
    Screenshot(inbox, "olInbox");

    const FakeDesktopProgram desktop("xdg-open");
    ClickNode(inbox, "Order 1042", true);
    EXPECT_TRUE(ReadFile(desktop.Arguments().value(0)).contains("Thank you"));
    // Opening moves the file from new to cur and adds the S flag, Maildir's mark for a seen
    // message.
    EXPECT_TRUE(QFile::exists(Default(DefaultFolder::Inbox).Path() + "/cur/2.host:2,S"));
}

TEST_F(Inbox, SaveFilesThroughTheOutsideClassOrElseOurOwn)
{
    Deliver(DefaultFolder::Inbox, "new/1.host", "Subject: Order 1042\n\nThank you\n");
    Window& inbox = Open();
    const auto expectRefusal = [&](MessageNumber number, const char* reason) {
        User.Expect(number);
        Click(inbox, "SaveDetails");
        EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr(reason));
    };

    ClickNode(inbox, "Inbox");
    // Any text contains the empty reason, so just the message number counts here.
    expectRefusal(Msg::SelectMessageToFile, "");
    ClickNode(inbox, "Order 1042");
    expectRefusal(Msg::CannotFileMessage, "vmOlSave.vmOutlook is not registered");
    RegisterClass(_vmOffice::ProgID, TemporaryFile("lost.so"));
    expectRefusal(Msg::CannotFileMessage, "cannot be loaded");

    RegisterClass(_vmOffice::ProgID, VM_TEST_FILER);
    Click(inbox, "SaveDetails");
    EXPECT_TRUE(qgetenv("VM_FILED").endsWith("/Inbox/new/1.host"));
    // With both classes registered, _vmOutlook is asked first, and its refusal reaches the user
    // instead of a fall back to _vmOffice.
    RegisterClass(_vmOutlook::ProgID, VM_TEST_FILER);
    expectRefusal(Msg::CannotFileMessage, "The archive is full.");
}

TEST_F(Inbox, OpensEmptyWhenTheMailFolderCannotBeMade)
{
    // /dev/null is no directory, so nothing can be created below it, whoever runs the test.
    SaveSetting("Options", "Mail Location", "/dev/null/Mail");
    User.Expect(Msg::CannotStartOutlook);
    User.Expect(Msg::CannotLoadFolders);
    EXPECT_EQ(TreeOf(Open()).topLevelItemCount(), 0);
}

}
