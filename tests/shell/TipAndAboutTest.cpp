/*
 * Checks how the tip file is read, when the tip window opens and how the About window starts the
 * system information tool. The tip tests write their own small files instead of relying on an
 * installed one. The last test replaces PATH for the whole process and restores it afterwards.
 */
#include "platform/system/Settings.h"
#include "shell/MessageNumbers.h"
#include "shell/Tip.h"
#include "shell/Tips.h"
#include "support/OfficeTest.h"

#include <QCheckBox>

namespace vm::test {

using testing::ElementsAre;

class TipAndAbout : public OfficeTest {
protected:
    QString TipFileWith(const QByteArray& text) const
    {
        QFile file(TemporaryFile("tips.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
};

TEST_F(TipAndAbout, ReadsOneTipALine)
{
    // CRLF, a lone CR and LF each end a line. The blank line stays as an empty tip, and the final
    // line end adds no fifth one.
    EXPECT_THAT(*shell::LoadTips(TipFileWith("First\r\n\r\nThird\rFourth\n")),
                ElementsAre("First", "", "Third", "Fourth"));
    // An empty file gives a list without tips, whereas a missing file or an empty name gives no
    // list.
    EXPECT_THAT(*shell::LoadTips(TipFileWith("")), ElementsAre());
    EXPECT_FALSE(shell::LoadTips(TemporaryFile("none.txt")));
    EXPECT_FALSE(shell::LoadTips({}));
}

TEST_F(TipAndAbout, ShowsATipAndItsSwitch)
{
    LogIn();
    shell::Tip tip(TipFileWith("Only this one\r\n"));
    EXPECT_EQ(TextOf(tip, "lblTipText"), "Only this one");
    // With a single tip the next one is the same again.
    Click(tip, "cmdNextTip");
    EXPECT_EQ(TextOf(tip, "lblTipText"), "Only this one");
    Screenshot(tip, "Tip");

    Click(tip, "chkLoadTipsAtStartup");
    EXPECT_EQ(GetSetting("Options", "Show Tips at Startup"), "0");
    Click(tip, "chkLoadTipsAtStartup");
    EXPECT_EQ(GetSetting("Options", "Show Tips at Startup"), "1");

    shell::Tip missing(TemporaryFile("none.txt"));
    EXPECT_EQ(TextOf(missing, "lblTipText"),
              "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad "
              "with 1 tip per line. Then place it in the same directory as the application. ");
}

TEST_F(TipAndAbout, TheTipOpensAtStartOnlyWhenAsked)
{
    SaveSetting("Options", "Show Tips at Startup", "1");
    LogIn();
    EXPECT_TRUE(IsOpen("Tip"));
    Child("Tip").Close();
    Settle();
    SaveSetting("Options", "Show Tips at Startup", "0");
    LogIn();
    EXPECT_FALSE(IsOpen("Tip"));
}

TEST_F(TipAndAbout, StartsTheSystemInformationWhenTheDesktopHasIt)
{
    LogIn();
    const QByteArray path = qgetenv("PATH");
    // The folder does not exist yet, so the first click finds no tool and brings the message.
    qputenv("PATH", QFile::encodeName(TemporaryFile("bin")));
    User.ExpectDialog("About", [this](QWidget& about) {
        Screenshot(about, "About");
        User.Expect(Msg::CannotStartSystemInfo);
        Click(about, "cmdSysInfo");

        QDir().mkpath(TemporaryFile("bin"));
        QFile tool(TemporaryFile("bin/hardinfo"));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(("#!/bin/sh\n: > '" + TemporaryFile("started") + "'\n").toUtf8());
        tool.close();
        tool.setPermissions(tool.permissions() | QFile::ExeOwner);
        Click(about, "cmdSysInfo");
        Click(about, "cmdOK");
    });
    Menu("mnuAbout");
    qputenv("PATH", path);
    // The tool runs as a process of its own, so its file may appear late; the wait ends after
    // about two seconds.
    for (int wait = 0; wait < 100 && !QFile::exists(TemporaryFile("started")); ++wait)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(TemporaryFile("started")));
}

}
