#include "platform/widgets/DesktopPrompter.h"
#include "platform/widgets/Progress.h"
#include "shell/Help.h"
#include "support/OfficeTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace vm::test {

/// The desktop's own boxes, not the script's answers: each is a window of its own, with an event loop of its own, in
/// which other windows may close and go.
class OpenBoxes : public OfficeTest {
protected:
    OpenBoxes() { LogIn(); }
    ~OpenBoxes() override
    {
        User.MeetEveryDialog({});
        m_desktop.reset();
        InstallPrompter(&User);
    }

    void UseDesktopBoxes() { m_desktop.emplace(); }

    /// Once a box stands, runs `meanwhile` and then notes whether the box is still open; a box left open is then
    /// answered, as the user would.
    void WhileABoxStands(std::function<void()> meanwhile)
    {
        User.MeetEveryDialog([this, meanwhile = std::move(meanwhile)](QWidget& dialog) {
            const QPointer<QWidget> box = &dialog;
            m_boxShown = qobject_cast<QMessageBox*>(&dialog) != nullptr;
            meanwhile();
            m_boxStayed = box && box->isVisible();
            if (m_boxStayed)
                static_cast<QDialog*>(box.data())->done(QDialog::Accepted);
        });
    }

    bool m_boxShown = false;
    bool m_boxStayed = false;

private:
    std::optional<DesktopPrompter> m_desktop;
};

// A date refused as it is left is told in a box over its window; the window closes and is deleted while that stands.
// The box goes with it, and the window goes only once the code that showed the box has gone on.
TEST_F(OpenBoxes, AWindowThatClosesUnderItsBoxTakesTheBoxAlongAndGoesAfterIt)
{
    Menu("mnuRequestsOpen");
    Click(List(CurrentRequests::Table), "ListCommand_1");
    const QPointer<Window> request = &Child("Request");
    UseDesktopBoxes();
    WhileABoxStands([&] {
        request->Close();
        Settle();
        EXPECT_TRUE(request) << "deleted while its box stood";
    });
    Type(*request, "ScheduleDate", "soonish");
    EXPECT_TRUE(m_boxShown);
    EXPECT_FALSE(m_boxStayed);
    EXPECT_FALSE(IsOpen("Request"));
    Settle();
    EXPECT_FALSE(request);
}

// A window's command may show its box while another window is the current one, over which the box then stands: the
// window whose code waits for the answer is not deleted meanwhile either, though it closes.
TEST_F(OpenBoxes, NoWindowGoesWhileABoxStandsOverAnother)
{
    Menu("mnuSuppliers");
    Click(List(Suppliers::Table), "ListCommand_1");
    const QPointer<Window> supplier = &Child("Supplier");
    Menu("mnuCustomers");
    const QPointer<Window> accounts = &List(Customers::Table);
    UseDesktopBoxes();
    WhileABoxStands([&] {
        supplier->Close();
        Settle();
        EXPECT_TRUE(supplier) << "deleted while a box stood";
    });
    // Saved without a name, as a press of its button that leaves the focus where it is.
    Find<QAbstractButton>(*supplier, "ListCommand_1").click();
    EXPECT_TRUE(m_boxShown);
    EXPECT_TRUE(m_boxStayed) << "the box stands over the accounts, which stay";
    EXPECT_TRUE(accounts && accounts->isVisible());
    Settle();
    EXPECT_FALSE(supplier);
}

// The help is a window of its own, deleted as it closes; a box over it is no child of it, which would free it twice.
TEST_F(OpenBoxes, AWindowOfItsOwnThatGoesUnderABoxNeitherFreesNorKeepsIt)
{
    Menu("mnuHelpIndex");
    const QPointer<shell::vmHelp> help = shell::vmHelp::Open();
    ASSERT_TRUE(help);
    QApplication::setActiveWindow(help);
    UseDesktopBoxes();
    WhileABoxStands([&] {
        help->Close();
        Settle();
    });
    ASSERT_EQ(QApplication::activeWindow(), help.data());
    EXPECT_EQ(ShowMessage(Msg::NoRowSelected), Answer::Ok);
    EXPECT_TRUE(m_boxShown);
    EXPECT_FALSE(m_boxStayed);
    Settle();
    EXPECT_FALSE(help);
}

// The program ends, as an ending session or the desktop's logout ends it, by closing the main window while a dialog
// stands over the help beside it, the focus in a box that the user is typing into. The dialog is hidden before any of
// it is destroyed, and no handler of it runs once it is going: the sanitizers would tell of one that did.
TEST_F(OpenBoxes, TheProgramEndsUnderAStandingDialogWithTheFocusInItsBox)
{
    struct Case {
        QString dialog;
        QString box;
        /// The menu item that opens the dialog; none for the list's Filter.
        QString menu;
    };
    const Case cases[] = {{"SendSelect", "ContactName", "mnuSend"},
                          {"SelectScript", "CustomerName", "mnuRunScript"},
                          {"Filter", "filters", {}}};
    for (const Case& at : cases) {
        SCOPED_TRACE(at.dialog.toStdString());
        LogIn();
        Menu("mnuCustomers");
        auto& filter = Find<QAbstractButton>(List(Customers::Table), "ListCommand_5");
        Menu("mnuHelpIndex");
        const QPointer<shell::vmHelp> help = shell::vmHelp::Open();
        ASSERT_TRUE(help);
        QApplication::setActiveWindow(help);
        EndAsTheProgramEnds();
        QPointer<QWidget> standing;
        User.ExpectDialog(at.dialog, [&](QWidget& dialog) {
            standing = &dialog;
            Main().close();
            EXPECT_TRUE(ProgramEnded());
            // The dialog is the one window left in front, and the user types on into its box.
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            QWidget& box = Find<QWidget>(dialog, at.box);
            auto* combo = qobject_cast<QComboBox*>(&box);
            QWidget* editor = combo ? combo->lineEdit() : &box;
            editor->setFocus();
            QTest::keyClicks(editor, "Quayside");
            EXPECT_TRUE(editor->hasFocus());
        });
        if (at.menu.isEmpty())
            filter.click();
        else
            Find<QAction>(Main(), at.menu).trigger();
        User.Verify();
        Settle();
        EXPECT_FALSE(standing) << "left standing";
    }
}

// A box that follows long work, such as the word that a list has been exported, stands over the window of the work,
// also in the moment before the desktop gives that window back the activation that the progress took from it.
TEST_F(OpenBoxes, ABoxAfterLongWorkStandsOverTheWindowOfTheWork)
{
    Menu("mnuCustomers");
    Window& list = List(Customers::Table);
    {
        Progress progress("Exporting", 2);
        QTest::qWait(450);
        (void)progress.Advance();
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown = top->objectName() == "Progress" && top->isVisible() ? top : shown;
        ASSERT_TRUE(shown);
        shown->activateWindow();
        (void)QTest::qWaitForWindowActive(shown);
    }
    EXPECT_EQ(WorkingWindow(), &list);
    UseDesktopBoxes();
    const QWindow* owner = nullptr;
    WhileABoxStands([&] {
        owner = QApplication::activeModalWidget()->windowHandle()->transientParent();
        // On a display, the whole screen shows where the box stands.
        const QString folder = qEnvironmentVariable("VM_SCREENSHOTS");
        if (!folder.isEmpty() && QGuiApplication::platformName() == "xcb") {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/BoxAfterProgress.png");
        }
    });
    ShowMessage(Msg::NoRowSelected);
    EXPECT_TRUE(m_boxShown);
    EXPECT_EQ(owner, Main().windowHandle());
}

}
