#pragma once

#include <QStringList>

#include <optional>
#include <vector>

// The help topics of the definitions database: contents, topics, the windows that they describe, and keywords.
// Each function reads what it needs and keeps nothing open; a failure to read throws.
namespace vm::shell {

/// A line of the contents. Books stand at the top, their categories below them and the entries below those.
struct ContentsNode {
    enum Kind { Book = 1, Category, Entry };
    Kind kind;
    /// "Book: 1", "Category: 1", "Node: 1", made from the number of the row that starts it.
    QString key;
    QString text;
    /// Empty for a book.
    QString parentKey;
    qint64 topicNo = 0;
};

/// The contents in the order of their rows. A heading starts where the book or category text changes from the row
/// before; a row without a book or category text stays in the one before it, and a row with neither yet shows nothing.
std::vector<ContentsNode> LoadHelpContents();

struct TopicWindow {
    QString entryText;
    /// A table, or the name of one of the main window's special windows.
    QString formName;
    bool listWindow = false;
};

struct HelpTopic {
    qint64 number = 0;
    QString title;
    /// Rich text, or empty.
    QString text;
    QString notes;
    /// The related topics that exist, in the order given, with their titles.
    std::vector<std::pair<qint64, QString>> related;
    std::vector<TopicWindow> windows;
};

/// The numbers of a related-topics text: each token ends with a semicolon and is read from its leading digits.
/// Text after the last semicolon, and tokens that read as 0, name nothing.
std::vector<qint64> RelatedTopicNumbers(const QString& text);

std::optional<HelpTopic> LoadHelpTopic(qint64 number);
/// The topic after or before `current` in number order; with no current topic (0), the first. 0 when there is none.
qint64 NeighbourTopic(qint64 current, bool next);
/// Stores the notes that every user shares. Throws when they cannot be stored.
void SaveTopicNotes(qint64 number, const QString& notes);

/// Each keyword that begins with `text`, in any letter case, once, in index order. None for an empty text.
QStringList KeywordsStartingWith(const QString& text);
/// The topics that the keyword leads to and that exist, by ascending number.
std::vector<std::pair<qint64, QString>> TopicsOfKeyword(const QString& keyword);

}
