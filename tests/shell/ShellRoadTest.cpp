/*
 * Walks through the shell as its users would, across several windows in one run, to check that
 * what one window stores is obeyed by the others. The long test has an administrator create a
 * clerk and set options, then closes that main window and runs a second one as the clerk in the
 * same process. Both programs therefore share the databases, the settings and the one Global,
 * which is saved and swapped by hand where the user changes. The steps build on each other and
 * cannot be reordered. The second test covers access keys claimed by both a window and the menu
 * bar.
 */
#include "platform/system/Settings.h"
#include "shell/Help.h"
#include "shell/Login.h"
#include "shell/Logins.h"
#include "shell/MessageNumbers.h"
#include "support/OfficeTest.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace vm::test {

class ShellRoad : public OfficeTest {};

TEST_F(ShellRoad, AnAdministratorSetsUpAClerkWhoseRightsApplyAtTheNextLogin)
{
    Add(Suppliers::Table, {{Suppliers::SupplierName, "Acme"}});
    LogIn();

    // The administrator adds the clerk, with a password, and withholds two rights.
    Menu("mnuUsers");
    Click(List(SystemUsers::Table), "ListCommand_1");
    Window& user = Child("Users");
    Type(user, "UserID", "clerk");
    Type(user, "UserName", "Chris Clerk");
    Type(user, "Password", "start");
    Click(user, "SaveDetails");
    // A table without stored rights starts with all four boxes ticked, so each click here
    // withholds one. Quotations loses box 3, viewing, which later disables its menu entry;
    // Suppliers loses box 1, editing, while adding stays allowed.
    User.ExpectDialog("Security", [](QWidget& security) {
        Choose(security, "List1", "Quotations");
        Click(security, "AccessLevel_3");
        Choose(security, "List1", "Suppliers");
        Click(security, "AccessLevel_1");
        Click(security, "SaveDetails");
    });
    Click(user, "Securityf");
    user.Close();

    // ... and sets the company details, the window placement, "Exit On Save" and a log option.
    User.ExpectDialog("Options", [this](QWidget& options) {
        Type(options, "TextOption_0", "Harbour Lane Studios");
        Click(options, "FormPosition_1");
        auto& forms = Find<QTreeWidget>(options, "FormList");
        forms.setCurrentItem(forms.findItems("Suppliers", Qt::MatchExactly).value(0));
        forms.itemClicked(forms.currentItem(), 0);
        auto& log = Find<QTreeWidget>(options, "LogSettings");
        log.setCurrentItem(log.findItems("Quotations", Qt::MatchExactly).value(0));
        User.ExpectDialog("LogOptions", [](QWidget& option) {
            Type(option, "Description", "Quotation sent out");
            Click(option, "ListCommand_0");
        });
        log.itemDoubleClicked(log.currentItem(), 0);
        Click(options, "cmdOK");
    });
    Menu("mnuOptions");
    EXPECT_EQ(DataDb().SelectFirst(CompanyDetails::Table)->operator[](CompanyDetails::Company).Text(),
              "Harbour Lane Studios");
    EXPECT_EQ(Stored(ActivityLogOptions::Table, {"New Record", "Quotations"})[ActivityLogOptions::Description].Text(),
              "Quotation sent out");
    // The coming login overwrites Global, and the administrator's id is needed again further down.
    const LoginContext administrator = Global;
    Main().close();

    // The clerk's program: the password is changed at the login, and the new one logs in.
    User.ExpectDialog("Login", [this](QWidget& login) {
        Type(login, "DataField_0", "clerk");
        Type(login, "DataField_1", "start");
        User.ExpectDialog("ChangePW", [](QWidget& change) {
            Type(change, "DataField_1", "clerk1");
            Type(change, "DataField_2", "clerk1");
            Click(change, "okf");
        });
        // The password box is not filled again after this, yet loginf has to succeed with the new
        // password.
        Click(login, "ChangePassword");
        Screenshot(login, "Login");
        Click(login, "loginf");
    });
    ASSERT_TRUE(shell::Login().ShowModal());
    EXPECT_EQ(Global.StartPositionMode, StartPosition::TopLeft);
    // Main() is closed by now; this second main window plays the clerk's program, and its actions
    // are looked up through the lambda below.
    shell::MainForm clerk;
    ASSERT_TRUE(clerk.Start());
    const auto menu = [&clerk](const QString& name) -> QAction& { return Find<QAction>(clerk, name); };
    EXPECT_FALSE(menu("mnuAdmin").isVisible());
    EXPECT_FALSE(menu("mnuQuotations").isEnabled());

    menu("mnuSuppliers").trigger();
    Window& suppliers = List(Suppliers::Table);
    SelectRow(suppliers, Suppliers::SupplierName, "Acme");
    EXPECT_FALSE(Find(suppliers, "ListCommand_2").isEnabled());
    // Return still opens the record, since the clerk may view suppliers; what is missing is the
    // editing, both in the list and in the record window.
    QTest::keyClick(&Find<Grid>(suppliers, "TDBGrid1"), Qt::Key_Return);
    EXPECT_FALSE(Find(Child("Supplier"), "ListCommand_1").isEnabled()) << "the clerk may not edit suppliers";
    // This window closes by itself after saving because the administrator switched Suppliers in
    // FormList above.
    Click(suppliers, "ListCommand_1");
    Type(Child("Supplier"), "SupplierName", "Brightwell");
    Click(Child("Supplier"), "ListCommand_1");
    EXPECT_FALSE(IsOpen("Supplier")) << "a new supplier may be added, and the window closes on saving";

    // In help: a keyword leads to a topic, which keeps a note and opens its window.
    menu("mnuHelpSearch").trigger();
    shell::vmHelp& help = *shell::vmHelp::Open();
    Type(help, "SearchFor", "sav");
    Choose(help, "KeywordList", "save");
    Choose(help, "TopicList", "Opening and saving a record");
    EXPECT_EQ(help.CurrentTopic(), 8);
    Screenshot(clerk, "ClerkMain");
    Find<QPlainTextEdit>(help, "UserNotes").setPlainText("Suppliers are kept by the buyer.");
    Click(help, "SaveNotes");
    EXPECT_EQ(Stored(HelpTopics::Table, {8})[HelpTopics::UserNotes].Text(), "Suppliers are kept by the buyer.");
    // The list must be gone, and its closing processed, before help opens one; otherwise the check
    // for ListForm could be met by this old window.
    suppliers.Close();
    Settle();
    Click(help, "Toolbar1_3");
    help.findChild<QMenu*>("FormList")->actions().at(0)->trigger();
    EXPECT_TRUE(IsOpen("ListForm"));
    help.Close();

    // The administrator ends the clerk's login; the clerk's program stops at its next list.
    const LoginContext clerkContext = Global;
    // The user id and the administrator flag are swapped and nothing else; the rest of Global,
    // including the session token, stays the clerk's until clerkContext is put back.
    Global.CurrentUserId = administrator.CurrentUserId;
    Global.IsAdministrator = true;
    User.ExpectDialog("Logins", [this](QWidget& logins) {
        auto& list = Find<QTreeWidget>(logins, "List1");
        list.setCurrentItem(list.findItems("clerk", Qt::MatchExactly).value(0));
        User.Expect(Msg::ConfirmEndLogin, Answer::Yes);
        User.Expect(Msg::ConfirmDelete, Answer::Yes);
        Click(logins, "Deletef");
        Click(logins, "Cancelf");
    });
    shell::Logins().ShowModal();
    Global = clerkContext;

    User.Expect(Msg::LoginEnded);
    // The login row was deleted behind the clerk's back, and opening a list is the point at which
    // the program notices and ends.
    menu("mnuCustomers").trigger();
    EXPECT_TRUE(ProgramEnded());
    // No rows at all also means that the administrator's login did not outlast the main window
    // closed earlier.
    EXPECT_EQ(CountOf(tables::Logins::Table), 0);
}

TEST_F(ShellRoad, TheActiveWindowsAccessKeysComeBeforeTheMenuBars)
{
    LogIn();
    Menu("mnuSuppliers");
    Click(List(Suppliers::Table), "ListCommand_1");
    Window& supplier = Child("Supplier");
    Type(supplier, "SupplierName", "Acme");
    // The menu bar's "&Search" has the same access key as the window's "&Save".
    QTest::keyClick(&Find<QWidget>(supplier, "SupplierName"), Qt::Key_S, Qt::AltModifier);
    Settle();
    EXPECT_EQ(CountOf(Suppliers::Table), 1);
    EXPECT_FALSE(IsOpen("Search"));

    // With two record windows open, the key is the current one's, however often it is pressed.
    Menu("mnuCampaigns");
    // Each round starts a new record, so two rows must result; a key press that went to the
    // earlier campaign's window would leave the second one unsaved.
    for (const QString name : {"Spring Show", "Autumn Show"}) {
        Click(List(SalesCampaigns::Table), "ListCommand_1");
        Window& campaign = Child("Campaign");
        Type(campaign, "CampaignName", name);
        QTest::keyClick(&Find<QWidget>(campaign, "CampaignName"), Qt::Key_S, Qt::AltModifier);
        Settle();
    }
    EXPECT_EQ(CountOf(SalesCampaigns::Table), 2);
    EXPECT_EQ(CountOf(Suppliers::Table), 1);
    EXPECT_FALSE(IsOpen("Search"));
}

}
