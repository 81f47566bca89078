/*
 * Hands files to the desktop's open and print programs and checks the failure code that comes
 * back. PATH is narrowed to a temporary folder, so xdg-open and lp exist only once a test installs
 * a script by that name.
 */
#include "platform/system/Desktop.h"

#include <QTemporaryDir>

namespace vm {

/// A desktop whose only programs are the scripts that a test installs.
class Desktop : public testing::Test {
protected:
    Desktop() { qputenv("PATH", QFile::encodeName(m_folder.path())); }
    ~Desktop() override { qputenv("PATH", m_formerPath); }

    QString Write(const QString& name, const QByteArray& content) const
    {
        QFile file(m_folder.filePath(name));
        file.open(QFile::WriteOnly);
        file.write(content);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return file.fileName();
    }

    void Install(const QString& program, const QByteArray& script) const { Write(program, "#!/bin/sh\n" + script); }

    // Answers -1 where no failure is reported.
    static int FailureOf(const QString& path, FileAction action = FileAction::Open)
    {
        return HandToDesktop(path, action).value_or(DesktopFailure{-1}).code;
    }

    // Initialised before the constructor's body replaces PATH, so it keeps the value that the
    // destructor restores.
    const QByteArray m_formerPath = qgetenv("PATH");
    const QTemporaryDir m_folder;
};

TEST_F(Desktop, AFileNameReachesTheProgramAsOneArgument)
{
    const QString letter = Write("-a b; $(exit 1) 'c'.txt", "Dear Sir");
    for (const auto& [program, action] : {std::pair("xdg-open", FileAction::Open), {"lp", FileAction::Print}}) {
        // Leaves a .done file only if it gets exactly one argument that names an existing file.
        Install(program, R"([ $# = 1 ] && [ -f "$1" ] && : > "$0.done")");
        EXPECT_EQ(FailureOf(letter, action), -1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(m_folder.filePath(program) + ".done"); }));
    }
}

TEST_F(Desktop, EveryFailureHasAReason)
{
    const QString letter = Write("letter.txt", "Dear Sir");
    EXPECT_EQ(FailureOf(m_folder.filePath("lost.txt")), 2);
    EXPECT_EQ(FailureOf(m_folder.filePath("lost/letter.txt")), 3);
    // Has to come before the first Install, while no xdg-open can be found.
    EXPECT_EQ(FailureOf(letter), 31);
    Install("xdg-open", "exit 3");
    EXPECT_EQ(FailureOf(letter), 31);
    Install("lp", "exit 1");
    EXPECT_EQ(FailureOf(letter, FileAction::Print), 32);
    EXPECT_EQ(FailureOf(Write("archive.zip", "PK\3\4"), FileAction::Print), 31);
}

}
