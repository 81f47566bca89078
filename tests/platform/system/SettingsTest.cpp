/*
 * Checks the settings functions against the file they write. The fixture points XDG_CONFIG_HOME at
 * a temporary folder, so a test can read or replace that file directly and then ask the functions
 * what they see.
 */
#include "platform/system/Settings.h"

#include <QTemporaryDir>

namespace vm {

class Settings : public testing::Test {
protected:
    Settings() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path())); }
    ~Settings() override { qputenv("XDG_CONFIG_HOME", m_formerHome); }

    QString Path() const { return m_home.filePath("Velmora/Velmora.conf"); }

    QByteArray FileText() const
    {
        QFile file(Path());
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Member initialisers run before the constructor's body, so this reads the variable before the
    // body overwrites it.
    const QByteArray m_formerHome = qgetenv("XDG_CONFIG_HOME");
    const QTemporaryDir m_home;
};

TEST_F(Settings, SectionsAndKeysIgnoreLetterCase)
{
    SaveSetting("Options", "User Id", "ANNA");
    SaveSetting("OPTIONS", "user id", "BEN");
    SaveSetting("options", "Widths", "1");
    // The first spelling of section and key stays, and later saves in other letter case change
    // only the value.
    EXPECT_EQ(FileText(), "[Options]\nUser%20Id=BEN\nWidths=1\n");

    DeleteSetting("options", "USER ID");
    EXPECT_EQ(GetSetting("Options", "User Id", "none"), "none");
}

TEST_F(Settings, AnyTextReadsBack)
{
    // Blanks at the ends, commas, a leading @, backslashes, quotes, semicolons and line breaks can
    // all carry meaning in an INI file. The empty text must come back as itself, not as "absent".
    for (const QString text : {"", " a, b ", "@Variant(x)", "c:\\Velmora\\new", "Zürich \"1\";\n2"}) {
        ASSERT_TRUE(SaveSetting("Sales Orders", "Order", text));
        EXPECT_EQ(GetSetting("Sales Orders", "Order", "absent"), text);
    }
}

TEST_F(Settings, WhatAnotherProgramWroteIsSeenAndKept)
{
    SaveSetting("Options", "EmailType", "0");
    // Reading once before the file is replaced makes a value kept in memory show up below as a
    // stale 0.
    ASSERT_EQ(GetNumberSetting("Options", "EmailType", 7), 0);
    QFile file(Path());
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.write("[options]\nEmailType=1\nUser Id=ANNA\nForm Top=high\nPrint Preview=maybe\nAuto Unload Send=yes\n"
               "Show Tips at Startup=True\n");
    file.close();

    EXPECT_EQ(GetNumberSetting("Options", "EmailType"), 1);
    SaveSetting("Options", "EmailType", "0");
    EXPECT_EQ(GetSetting("Options", "User Id"), "ANNA");
    // "high" is no number and "maybe" no Boolean, so the caller's fallback comes back.
    EXPECT_EQ(GetNumberSetting("Options", "Form Top", 7), 7);
    EXPECT_TRUE(GetSwitchSetting("Options", "Print Preview", true));
    // A switch is a Boolean, which "yes" is not.
    EXPECT_FALSE(GetSwitchSetting("Options", "Auto Unload Send"));
    EXPECT_TRUE(GetSwitchSetting("Options", "Show Tips at Startup"));
}

TEST_F(Settings, AFailedWriteIsReported)
{
    // A plain file now holds the name of the folder that the settings file needs, so that folder
    // cannot be made, even by root.
    ASSERT_TRUE(QFile(m_home.filePath("Velmora")).open(QFile::WriteOnly));
    EXPECT_FALSE(SaveSetting("Options", "User Id", "ANNA"));
    EXPECT_EQ(GetSetting("Options", "User Id"), "");
}

}
