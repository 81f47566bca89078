/*
 * Reads the help from the definitions database and stores the notes on its topics.
 * LoadHelpContents turns the flat rows of one table into a three-level tree, given as a list with
 * parents first. LoadHelpTopic gathers a topic with its related topics and windows, and the
 * keyword functions lead from typed text to keywords and from a keyword to topics. References to
 * topics that are not in the topics table are left out. No state is kept between calls.
 */
#include "shell/HelpBook.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "platform/values/Numbers.h"

namespace vm::shell {

std::vector<ContentsNode> LoadHelpContents()
{
    using enum HelpDefinitions::Position;
    std::vector<ContentsNode> nodes;
    QString previousBook, previousCategory, bookKey, categoryKey;
    QSet<QString> added;
    const auto add = [&](ContentsNode node) {
        // A node whose parent was never added cannot be shown.
        if (node.kind != ContentsNode::Book && !added.contains(node.parentKey))
            return;
        added.insert(node.key);
        nodes.push_back(std::move(node));
    };
    // As an example, rows 1 (A, X), 2 (null, null) and 3 (null, Y) give "Book: 1", "Category: 1",
    // "Node: 1" and "Node: 2", then "Category: 3" under the same book, and "Node: 3" below that.
    for (const Record& row : DefinitionsDb().SelectAll(HelpDefinitions::Table)) {
        const QString number = QString::number(row[NodeNo].Integer());
        const QString book = row[BookTitle].IsNull() ? previousBook : row[BookTitle].Text();
        const QString category = row[CategoryTitle].IsNull() ? previousCategory : row[CategoryTitle].Text();
        if (book != previousBook) {
            bookKey = "Book: " + number;
            add({ContentsNode::Book, bookKey, book, {}});
        }
        if (category != previousCategory) {
            categoryKey = "Category: " + number;
            add({ContentsNode::Category, categoryKey, category, bookKey});
        }
        add({ContentsNode::Entry, "Node: " + number, row[NodeTitle].Text(), categoryKey, row[TopicNo].Integer()});
        previousBook = book;
        previousCategory = category;
    }
    return nodes;
}

std::vector<qint64> RelatedTopicNumbers(const QString& text)
{
    std::vector<qint64> numbers;
    QString token;
    // The text "12;abc;7" gives only 12: abc reads as 0, and 7 has no semicolon after it.
    for (const QChar character : text) {
        if (character != ';') {
            token += character;
            continue;
        }
        if (const qint64 number = qRound64(LeadingNumber(token)); !token.isEmpty() && number != 0)
            numbers.push_back(number);
        token.clear();
    }
    return numbers;
}

std::optional<HelpTopic> LoadHelpTopic(qint64 number)
{
    using enum HelpTopics::Position;
    const Database& definitions = DefinitionsDb();
    const auto row = definitions.Find(HelpTopics::Table, {number});
    if (!row)
        return {};
    HelpTopic topic{number, (*row)[Title].Text(), (*row)[HelpText].Text(), (*row)[UserNotes].Text(), {}, {}};
    for (const qint64 related : RelatedTopicNumbers((*row)[RelatedTopics].Text())) {
        if (const auto other = definitions.Find(HelpTopics::Table, {related}))
            topic.related.emplace_back(related, (*other)[Title].Text());
    }
    for (const Record& window : definitions.SelectAll(
             "SELECT * FROM [Help Topics Forms] WHERE TopicNo = ? ORDER BY TopicNo, EntryText", {number}))
        topic.windows.push_back({window[HelpTopicsForms::EntryText].Text(), window[HelpTopicsForms::FormName].Text(),
                                 window[HelpTopicsForms::ListWindow].Bool()});
    return topic;
}

qint64 NeighbourTopic(qint64 current, bool next)
{
    // The sort order puts the nearest number first. Among topics 2, 5 and 9, going back from 9
    // finds 5 and then 2, and the first row is taken. With 0 the direction makes no difference.
    const QString statement = current == 0 ? "SELECT TopicNo FROM [Help Topics] ORDER BY TopicNo"
                              : next       ? "SELECT TopicNo FROM [Help Topics] WHERE TopicNo > ? ORDER BY TopicNo"
                                     : "SELECT TopicNo FROM [Help Topics] WHERE TopicNo < ? ORDER BY TopicNo DESC";
    return DefinitionsDb().SelectValue(statement, current == 0 ? Parameters() : Parameters{current}).Integer();
}

void SaveTopicNotes(qint64 number, const QString& notes)
{
    // Update answers false when no row has the number; the exception keeps a caller from taking
    // that for stored notes.
    if (!DefinitionsDb().Update(HelpTopics::Table, {number}, {{HelpTopics::UserNotes, notes}}))
        throw DatabaseError(DatabaseError::RowNotFound, "The topic has been deleted meanwhile.");
}

QStringList KeywordsStartingWith(const QString& text)
{
    QStringList keywords;
    if (text.isEmpty())
        return keywords;
    // The index is read from the first keyword that is not less than the text, for as long as keywords begin with it.
    const RecordSet index = DefinitionsDb().Select(
        "SELECT Keyword FROM [Help Keywords Index] WHERE Keyword >= ? ORDER BY Keyword, TopicNo", {text});
    for (const Record& row : index) {
        // The fields of a row count from 1, so this is the one selected column.
        const QString keyword = row[1].Text();
        // The rows are sorted, so the first keyword that does not fit ends the search: for "in"
        // and the keywords income, index and job, reading stops at job.
        if (!keyword.startsWith(text, Qt::CaseInsensitive))
            break;
        // A keyword has a row for each of its topics. Equal keywords follow one another, so
        // comparing with the last one kept is enough.
        if (keywords.isEmpty() || keywords.last() != keyword)
            keywords += keyword;
    }
    return keywords;
}

std::vector<std::pair<qint64, QString>> TopicsOfKeyword(const QString& keyword)
{
    const Database& definitions = DefinitionsDb();
    std::vector<std::pair<qint64, QString>> topics;
    for (const Record& row : definitions.SelectAll(
             "SELECT TopicNo FROM [Help Keywords Index] WHERE Keyword = ? ORDER BY TopicNo", {keyword})) {
        if (const auto topic = definitions.Find(HelpTopics::Table, {row[1]}))
            topics.emplace_back(row[1].Integer(), (*topic)[HelpTopics::Title].Text());
    }
    return topics;
}

}
