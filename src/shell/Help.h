#pragma once

#include "foundation/windows/Window.h"
#include "shell/HelpBook.h"

class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace vm::shell {

/// The main window's own windows that a topic may open by name, rather than a table's: its larger tasks.
const QStringList& SpecialWindowNames();
/// Whether a topic's window of that name is one of `SpecialWindowNames`.
bool IsSpecialWindow(const QString& name);

/// The help browser: contents, a topic with its related topics and the windows that it describes, the shared notes
/// of the topic, and the keyword search. It stands above the main window and keeps its place.
class vmHelp : public Window {
public:
    /// Brings the help forward, opening it first when need be.
    static vmHelp& Show();
    /// The open help, if any.
    static vmHelp* Open();

    /// Brings the search page forward, ready for typing.
    void ShowSearchForm();
    /// Shows the topic on the topic page; a number that names no topic empties it.
    void ShowHelpTopic(qint64 number);
    qint64 CurrentTopic() const { return m_currentTopic; }

private:
    vmHelp();

    QWidget* IndexPage();
    QWidget* TopicPage();
    QWidget* NotesPage();
    QWidget* SearchPage();

    void LoadHelpTree();
    void RestoreHelpPosition();
    void OpenNode();
    void ShowTopicWindows();
    void OpenTopicWindow(const TopicWindow& window);
    void SaveNotes();
    void SearchHelpKeywords();
    void ShowKeywordTopics();

    QTabWidget* m_tabs;
    QTreeWidget* m_contents;
    QLabel* m_title;
    QTextBrowser* m_text;
    QComboBox* m_related;
    QToolButton* m_windowsButton = nullptr;
    QPlainTextEdit* m_notes;
    QLineEdit* m_searchFor;
    QListWidget* m_keywords;
    QListWidget* m_topics;
    qint64 m_currentTopic = 0;
    std::vector<TopicWindow> m_windows;
};

}
