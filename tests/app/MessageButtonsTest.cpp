#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// A question answers true only on Yes, so each message that the code asks must offer Yes and No, and a message that is
// only shown must offer no choice. The test reads the code and the installation's messages as a reviewer would, and
// names each message that has no row or whose buttons do not fit its callers.
namespace vm::test {
namespace {

QString Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Files(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    for (QDirIterator found(folder, patterns, QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files += found.next();
    return files;
}

/// The text between the parenthesis that opens at `start` and the one that closes it.
QString Argument(const QString& code, qsizetype start)
{
    int depth = 0;
    for (qsizetype at = start; at < code.size(); ++at) {
        if (code[at] == '(')
            ++depth;
        else if (code[at] == ')' && --depth == 0)
            return code.mid(start + 1, at - start - 1);
    }
    return {};
}

}

TEST(MessageButtons, EveryMessageOfTheCodeHasItsRowWithTheButtonsThatItsCallerReads)
{
    QHash<QString, QString> styles;
    const QRegularExpression row(R"(^(\w+) = \{ number = \d+)"), style(R"re(style = "([^"]*)")re");
    for (const QString& path : Files(VM_INSTALLATION_FOLDER, {"*messages.toml"})) {
        for (const QString& line : Contents(path).split('\n')) {
            if (const auto named = row.match(line); named.hasMatch())
                styles[named.captured(1)] = style.match(line).captured(1);
        }
    }
    ASSERT_GT(styles.size(), 100);

    QString code;
    for (const QString& path : Files(VM_SOURCE_FOLDER, {"*.cpp", "*.h"}))
        code += Contents(path);

    const QRegularExpression name(R"(Msg::(\w+))");
    QStringList asked;
    for (qsizetype at = code.indexOf("Confirm("); at >= 0; at = code.indexOf("Confirm(", at + 1)) {
        const QString argument = Argument(code, at + 7);
        QStringList names;
        for (const auto& match : name.globalMatch(argument))
            names += match.captured(1);
        // A question handed in by whoever set the window up, as in `m_lines.saveFirst`.
        if (names.isEmpty()) {
            static const QRegularExpression member(R"(\.(\w+)$)");
            if (const auto held = member.match(argument.trimmed()); held.hasMatch()) {
                const QRegularExpression setting("\\." + held.captured(1) + R"( = Msg::(\w+))");
                for (const auto& match : setting.globalMatch(code))
                    names += match.captured(1);
            }
        }
        asked += names;
    }
    ASSERT_GT(asked.size(), 20);

    for (const QString& question : asked) {
        EXPECT_TRUE(styles.contains(question)) << qPrintable(question) << " has no row";
        EXPECT_TRUE(styles.value(question).contains("yes-no")) << qPrintable(question) << " is asked but has no Yes";
    }

    // Everywhere else a box is only shown, or its text used, so it must not offer a choice that nobody reads.
    QSet<QString> told;
    for (const auto& match : name.globalMatch(code))
        told += match.captured(1);
    ASSERT_GT(told.size(), 100);
    for (const QString& message : told) {
        if (!styles.contains(message)) {
            ADD_FAILURE() << qPrintable(message) << " has no row";
            continue;
        }
        const QString style = styles.value(message);
        const bool offersChoice = style.contains("yes-no") || style.contains("-cancel");
        EXPECT_FALSE(offersChoice && !asked.contains(message))
            << qPrintable(message) << " offers \"" << qPrintable(style) << "\", but no caller reads the answer";
    }
}

}
