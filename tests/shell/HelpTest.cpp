/*
 * Opens the help window by the commands of the main window and compares its contents tree, topic,
 * notes and search pages with the rows of the definitions database. Some tests put their own rows
 * in first, others rely on the rows that are already there. Help is reached through one static
 * pointer, which is null while no help is open, so a command has to open it before a test looks
 * inside.
 */
#include "shell/Help.h"
#include "shell/HelpBook.h"
#include "support/OfficeTest.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace vm::test {

using testing::ElementsAre;
using testing::Pair;

class Help : public OfficeTest {
protected:
    Help() { LogIn(); }
    ~Help() override
    {
        // No member of the fixture owns the help, so one that a test leaves open is closed here. A
        // test may also have closed it itself, hence the check.
        if (shell::vmHelp* help = shell::vmHelp::Open())
            help->Close();
        Settle();
    }

    // Asks for the open help on each call, so it stays right after a close and a new opening. It
    // must not be called while no help is open.
    static shell::vmHelp& Window() { return *shell::vmHelp::Open(); }
    // Counts from 0: contents, topic, notes, search.
    static int Page() { return Find<QTabWidget>(Window(), "TabStrip1").currentIndex(); }

    // An empty list of rows just empties the table. The brackets allow for table names with
    // spaces.
    static void ReplaceRows(const QString& table, const std::vector<FieldValues>& rows)
    {
        DefinitionsDb().Execute("DELETE FROM " + ("[" + table + "]"));
        for (const FieldValues& row : rows)
            DefinitionsDb().Insert(table, row);
    }

    // Walks depth first and indents each level by two more spaces. A node without a title still
    // gives a line, made of its indent alone.
    static QStringList Tree(const QTreeWidgetItem* item, const QString& indent = {})
    {
        QStringList lines;
        for (int child = 0; child < item->childCount(); ++child) {
            lines += indent + item->child(child)->text(0);
            lines += Tree(item->child(child), indent + "  ");
        }
        return lines;
    }
};

TEST_F(Help, BuildsTheContentsFromTheRowsInNumberOrder)
{
    using enum HelpDefinitions::Position;
    // Row 1 has no book to go under and is dropped. Row 3 names no book and stays in A. Row 4
    // starts book B but repeats category Y, so "Three" still lands under Y in A. Row 5 opens Z in
    // B with an untitled node. Row 6 starts a second book A, which stays empty, because its
    // category is still Z and "Six" goes there.
    ReplaceRows(HelpDefinitions::Table,
                {{{NodeNo, 1}, {CategoryTitle, "Lost"}, {NodeTitle, "Before any book"}},
                 {{NodeNo, 2}, {BookTitle, "A"}, {CategoryTitle, "X"}, {NodeTitle, "One"}, {TopicNo, 1}},
                 {{NodeNo, 3}, {CategoryTitle, "Y"}, {NodeTitle, "Two"}},
                 {{NodeNo, 4}, {BookTitle, "B"}, {CategoryTitle, "Y"}, {NodeTitle, "Three"}},
                 {{NodeNo, 5}, {BookTitle, "B"}, {CategoryTitle, "Z"}},
                 {{NodeNo, 6}, {BookTitle, "A"}, {CategoryTitle, "Z"}, {NodeTitle, "Six"}}});
    Menu("mnuHelpIndex");
    EXPECT_THAT(Tree(Find<QTreeWidget>(Window(), "TreeView1").invisibleRootItem()),
                ElementsAre("A", "  X", "    One", "  Y", "    Two", "    Three", "B", "  Z", "    ", "    Six", "A"));
    EXPECT_EQ(Page(), 0);
    const QRect room = Window().screen()->availableGeometry();
    EXPECT_GE(Window().x() + Window().width(), room.right() - 40)
        << "without a kept place it opens at the bottom right";

    // A key carries the number of the row that started the node. Row 2 starts a book, a category
    // and a node, which take places 0 to 2, so its node is nodes[2].
    const auto nodes = shell::LoadHelpContents();
    EXPECT_EQ(nodes[2].key, "Node: 2");
    EXPECT_EQ(nodes[5].key, "Book: 4");
    EXPECT_EQ(nodes[6].parentKey, "Category: 3") << "a change of book alone starts no new category";
}

TEST_F(Help, ReadsTheRelatedTopicNumbers)
{
    // "x" is skipped and 4.6 is rounded to 5, while the empty entry ends the reading, so 7 is not
    // reached. Duplicates are kept.
    EXPECT_THAT(shell::RelatedTopicNumbers("3;12;x;4.6;;7"), ElementsAre(3, 12, 5));
    EXPECT_THAT(shell::RelatedTopicNumbers("2;2;"), ElementsAre(2, 2));
}

TEST_F(Help, ShowsATopicWithItsRelatedTopicsAndNotes)
{
    using enum HelpTopics::Position;
    // Topics 99 and 7 do not exist and drop out of the related list, which otherwise keeps the
    // order of the text: 9 before 5.
    ReplaceRows(HelpTopics::Table,
                {{{TopicNo, 3}, {Title, "Third"}, {RelatedTopics, "9;99;5;7"}},
                 {{TopicNo, 5}, {Title, "Fifth"}, {HelpText, "{\\rtf1\\ansi Bold {\\b words}.\\par}"}},
                 {{TopicNo, 9}, {Title, "Ninth"}, {UserNotes, "Kept"}}});
    // With no windows listed for a topic, the button that opens them is hidden.
    ReplaceRows(HelpTopicsForms::Table, {});
    Menu("mnuHelpIndex");
    Click(Window(), "Toolbar1_1");
    EXPECT_EQ(Window().CurrentTopic(), 3) << "without a topic, Previous shows the first";
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(TextOf(Window(), "TopicTitle"), "Third");
    EXPECT_THAT(EntriesOf(Window(), "RelatedTopics"), ElementsAre("Ninth", "Fifth"));
    EXPECT_TRUE(Find(Window(), "Toolbar1_3").isHidden());
    Click(Window(), "Toolbar1_1");
    EXPECT_EQ(Window().CurrentTopic(), 3) << "Previous on the first does nothing";

    Choose(Window(), "RelatedTopics", "Fifth");
    EXPECT_EQ(Window().CurrentTopic(), 5);
    EXPECT_EQ(Find<QTextBrowser>(Window(), "TopicText").toPlainText().trimmed(), "Bold words.");
    Click(Window(), "Toolbar1_2");
    EXPECT_EQ(TextOf(Window(), "UserNotes"), "Kept");
    Click(Window(), "Toolbar1_2");
    EXPECT_EQ(Window().CurrentTopic(), 9) << "Next on the last does nothing";

    Find<QPlainTextEdit>(Window(), "UserNotes").setPlainText("Call the supplier first.");
    Click(Window(), "SaveNotes");
    EXPECT_EQ(Stored(HelpTopics::Table, {9})[UserNotes].Text(), "Call the supplier first.");
    Find<QTabWidget>(Window(), "TabStrip1").setCurrentIndex(2);
    Screenshot(Window(), "HelpNotes");

    // An unknown number leaves the help without a topic, so saving the notes has no row to write
    // to and topic 9 keeps its text.
    Window().ShowHelpTopic(42);
    EXPECT_EQ(Window().CurrentTopic(), 0);
    EXPECT_EQ(TextOf(Window(), "TopicTitle"), "");
    Find<QPlainTextEdit>(Window(), "UserNotes").setPlainText("Lost");
    Click(Window(), "SaveNotes");
    EXPECT_EQ(Stored(HelpTopics::Table, {9})[UserNotes].Text(), "Call the supplier first.");

    DefinitionsDb().Execute("DELETE FROM [Help Topics] WHERE TopicNo = 9");
    Window().ShowHelpTopic(5);
    // The row goes while its topic is on show, so the save finds nothing to update and has to say
    // so.
    DefinitionsDb().Execute("DELETE FROM [Help Topics] WHERE TopicNo = 5");
    User.Expect(Msg::CannotUpdate);
    Click(Window(), "SaveNotes");
}

TEST_F(Help, KeepsItsSizeAsItsPagesAndTopicsAreChosen)
{
    Menu("mnuHelpIndex");
    Settle();
    const auto size = [] { return std::pair(Window().width(), Window().height()); };
    // Taken after Settle, so that layout work still pending from the opening is not mistaken for a
    // change of size.
    const auto opened = size();
    auto& pages = Find<QTabWidget>(Window(), "TabStrip1");
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        Settle();
        EXPECT_EQ(size(), opened) << qPrintable(pages.tabText(page));
    }
    // A long topic scrolls in the room there is.
    Click(Window(), "Toolbar1_2");
    Settle();
    EXPECT_NE(Window().CurrentTopic(), 0);
    EXPECT_EQ(size(), opened);
    Screenshot(Window(), "HelpTopicKeepsItsSize");
}

TEST_F(Help, FindsTopicsByTheirKeywords)
{
    // No rows are replaced here: the keywords, titles and topic numbers below must agree with the
    // definitions database that the tests use.
    Menu("mnuHelpSearch");
    EXPECT_EQ(Page(), 3);
    Type(Window(), "SearchFor", "PASS");
    EXPECT_THAT(EntriesOf(Window(), "KeywordList"), ElementsAre("password"));
    Choose(Window(), "KeywordList", "password");
    EXPECT_THAT(EntriesOf(Window(), "TopicList"), ElementsAre("Logging in", "Changing your password"));
    Screenshot(Window(), "HelpSearch");
    // A changed search text empties the topic list until a keyword is chosen again.
    Type(Window(), "SearchFor", "passw");
    EXPECT_TRUE(EntriesOf(Window(), "TopicList").isEmpty());
    Choose(Window(), "KeywordList", "password");
    Choose(Window(), "TopicList", "Changing your password");
    EXPECT_EQ(Window().CurrentTopic(), 3);
    Screenshot(Window(), "HelpTopic");
    Type(Window(), "SearchFor", "");
    EXPECT_TRUE(EntriesOf(Window(), "KeywordList").isEmpty());

    Find<QTabWidget>(Window(), "TabStrip1").setCurrentIndex(0);
    Menu("mnuHelpSearch");
    EXPECT_EQ(Page(), 3) << "the command brings an open help to its search page";
    EXPECT_EQ(TextOf(Window(), "SearchFor"), "");

    // The place has to be set before Close for the next opening to find it.
    Window().setGeometry(100, 80, 620, 480);
    Window().Close();
    Menu("mnuHelpIndex");
    EXPECT_EQ(Page(), 0) << "a closed help opens afresh";
    EXPECT_EQ(Window().CurrentTopic(), 0);
    EXPECT_EQ(Window().geometry(), QRect(100, 80, 620, 480)) << "and where it was left";
    EXPECT_THAT(shell::TopicsOfKeyword("users"), ElementsAre(Pair(12, "Adding a user")));
}

TEST_F(Help, OpensTheWindowsThatATopicDescribes)
{
    Menu("Toolbar1_16");
    auto& tree = Find<QTreeWidget>(Window(), "TreeView1");
    tree.expandAll();
    Screenshot(Window(), "HelpIndex");
    // Topics lie below books and categories, hence the recursive search. value(0) gives null when
    // nothing is found, which the next line catches.
    QTreeWidgetItem* access = tree.findItems("Access levels", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(access);
    tree.setCurrentItem(access);
    // Emitted directly, because whether one click or two activate an item depends on the
    // platform's style.
    tree.itemActivated(access, 0);
    EXPECT_EQ(Window().CurrentTopic(), 13);
    Screenshot(Window(), "Help");
    Click(Window(), "Toolbar1_3");
    EXPECT_TRUE(IsOpen("ListForm")) << "a single window opens at once";
    EXPECT_NO_THROW(List(SystemUsers::Table));

    // This topic describes two windows, so the button offers a menu instead of opening one at
    // once.
    Window().ShowHelpTopic(8);
    Click(Window(), "Toolbar1_3");
    auto* menu = Window().findChild<QMenu*>("FormList");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[0]->trigger();
    EXPECT_TRUE(IsOpen("Supplier")) << "a record window's entry starts a new record in its list";
    Child("Supplier").Close();

    Window().ShowHelpTopic(10);
    User.ExpectDialog("Options", [](QWidget& options) { Click(options, "cmdCancel"); });
    Click(Window(), "Toolbar1_3");
}

}
