/*
 * Shows the help topics in a single window with four tabs, fed by the functions of HelpBook.
 * Choosing a contents entry, a related topic, a neighbour or a keyword's topic ends in
 * ShowHelpTopic, which fills the topic and notes pages together and sets m_currentTopic, the
 * number that the Previous and Next buttons and SaveNotes work from. The window is opened through
 * Show, which keeps the one instance in TheHelp, gives it its owner and restores its place. A
 * topic can also open program windows, through ShowTopicWindows and OpenTopicWindow.
 */
#include "shell/Help.h"

#include "foundation/windows/RecordWindow.h"
#include "foundation/windows/Workspace.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Settings.h"
#include "records/ListForm.h"
#include "shell/MainForm.h"
#include "shell/MessageNumbers.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace vm::shell {
namespace {

// The values are used as tab indexes, so their order must match the order of the tabs laid out in
// the constructor.
enum Page { IndexTab, TopicTab, NotesTab, SearchTab };

const QString PlaceKey = "Help Form";

// QPointer turns null by itself when the window is deleted, whether by deleteLater or along with
// its parent.
QPointer<vmHelp> TheHelp;

QIcon NodeIcon(ContentsNode::Kind kind)
{
    switch (kind) {
    case ContentsNode::Book:
        return Icon("bookmarks");
    case ContentsNode::Category:
        return Icon("folder-documents");
    case ContentsNode::Entry:
        break;
    }
    return Icon("help-contents");
}

}

const QStringList& SpecialWindowNames()
{
    static const QStringList names{
        "Send",    "Search",   "Run Report",       "Run Script",     "Diary",   "To Do List",      "Lookup Tables",
        "Options", "Counters", "Mandatory Fields", "Global Replace", "Billing", "Billing Summary", "Statistics",
        "Inbox",   "Outbox",   "Import",           "Export"};
    return names;
}

bool IsSpecialWindow(const QString& name)
{
    // The comparison heeds letter case: "Options" is found, "options" is not.
    return SpecialWindowNames().contains(name);
}

vmHelp& vmHelp::Show()
{
    // A closed help is on its way out, and another one is loaded afresh.
    if (!TheHelp || TheHelp->IsClosed()) {
        TheHelp = new vmHelp;
        // Owned by the main window, the help stands above it and goes with it.
        if (MainForm* main = MainForm::Running())
            TheHelp->setParent(main, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // Deletion waits for the event loop, so for a moment a closed help still exists; the
        // IsClosed tests here and in Open cover that gap.
        connect(TheHelp, &QDialog::finished, TheHelp, &QObject::deleteLater);
        TheHelp->RestoreHelpPosition();
    }
    // Changing the parent hides a widget, so show has to come after it.
    TheHelp->show();
    TheHelp->raise();
    TheHelp->activateWindow();
    return *TheHelp;
}

vmHelp* vmHelp::Open()
{
    return TheHelp && !TheHelp->IsClosed() ? TheHelp.data() : nullptr;
}

vmHelp::vmHelp()
    : Window({.name = "vmHelp",
              .windowKey = PlaceKey,
              .caption = "Velmora Help",
              .icon = "help-contents",
              .place = {PlaceKey}}),
      m_tabs(Named(new QTabWidget, "TabStrip1")), m_contents(Named(new QTreeWidget, "TreeView1", "TopicList")),
      m_title(Named(new QLabel, "TopicTitle")), m_text(Named(new QTextBrowser, "TopicText", "TopicText")),
      m_related(Named(new QComboBox, "RelatedTopics", "RelatedTopics")),
      m_notes(Named(new QPlainTextEdit, "UserNotes", "UserNotes")),
      m_searchFor(Named(new QLineEdit, "SearchFor", "SearchFor")),
      m_keywords(Named(new QListWidget, "KeywordList", "Keyword")),
      m_topics(Named(new QListWidget, "TopicList", "TopicMatchList"))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // clang-format off
    Lay(Column{Tabs{m_tabs, {
        Tab{"Index", "Index", IndexPage()},
        Tab{"Topic", "Topic", TopicPage()},
        Tab{"Notes", "Notes", NotesPage()},
        Tab{"Search", "Search", SearchPage()}}}});
    // clang-format on
    Guarded([this] { LoadHelpTree(); });
}

QWidget* vmHelp::IndexPage()
{
    m_contents->setHeaderHidden(true);
    m_contents->setUniformRowHeights(true);
    On(m_contents, &QTreeWidget::itemActivated, [this] { OpenNode(); });
    return Named(Column{m_contents}.Panel(), "IndexPanel");
}

QWidget* vmHelp::TopicPage()
{
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    // Following a link would replace the loaded topic, so the browser is kept from opening any.
    m_text->setOpenLinks(false);
    m_related->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_related->setPlaceholderText(" ");
    // This signal comes only from a choice by the user, so filling the box in ShowHelpTopic loads
    // nothing. The number is read out before the call, which clears this box.
    On(m_related, &QComboBox::activated, [this] {
        if (const qint64 topic = m_related->currentData().toLongLong())
            ShowHelpTopic(topic);
    });

    // Before the first topic and after the last there is none, and nothing happens.
    auto* previous = SmallCommand({"Toolbar1_1", "Previous", "Show previous topic", "go-previous"}, [this] {
        if (const qint64 topic = NeighbourTopic(m_currentTopic, false))
            ShowHelpTopic(topic);
    });
    auto* next = SmallCommand({"Toolbar1_2", "Next", "Show next topic", "go-next"}, [this] {
        if (const qint64 topic = NeighbourTopic(m_currentTopic, true))
            ShowHelpTopic(topic);
    });
    m_windowsButton = SmallCommand({"Toolbar1_3", "Form", "Show associated Velmora form", "window-new"},
                                   [this] { ShowTopicWindows(); });
    m_windowsButton->hide();

    // clang-format off
    return Named(Column{
        Row{previous, next, m_windowsButton, Grow(m_title)},
        Grow(m_text),
        Form{Labelled("Related Topics:", m_related, "RelatedTopics")}}.Panel(), "TopicPanel");
    // clang-format on
}

QWidget* vmHelp::NotesPage()
{
    // The Tab key leaves the notes box instead of being typed into it.
    m_notes->setTabChangesFocus(true);
    return Named(Column{Grow(m_notes), Commands{Command({"SaveNotes", "SaveNotes", "&Save Notes", "document-save"},
                                                        [this] { SaveNotes(); })}}
                     .Panel(),
                 "NotePanel");
}

QWidget* vmHelp::SearchPage()
{
    On(m_searchFor, &QLineEdit::textChanged, [this] { SearchHelpKeywords(); });
    On(m_keywords, &QListWidget::itemClicked, [this] { ShowKeywordTopics(); });
    On(m_keywords, &QListWidget::itemActivated, [this] { ShowKeywordTopics(); });
    const auto showTopic = [this] {
        if (const QListWidgetItem* line = m_topics->currentItem())
            ShowHelpTopic(line->data(Qt::UserRole).toLongLong());
    };
    On(m_topics, &QListWidget::itemClicked, showTopic);
    On(m_topics, &QListWidget::itemActivated, showTopic);
    // clang-format off
    // The lists take the width, so their labels stand above them.
    QLabel* keywordsLabel = Named(FormLabel("Click on the keyword or phrase  to be selected", "Keyword"), "Label3");
    QLabel* topicsLabel = Named(FormLabel("Click on the topic to be selected", "TopicList"), "TopicListLabel");
    keywordsLabel->setBuddy(m_keywords);
    topicsLabel->setBuddy(m_topics);
    return Named(Column{
        Form{Labelled("Search For", m_searchFor, "SearchFor")},
        keywordsLabel, Grow(m_keywords),
        topicsLabel, Grow(m_topics)}.Panel(), "SearchPanel");
    // clang-format on
}

void vmHelp::LoadHelpTree()
{
    m_contents->clear();
    QHash<QString, QTreeWidgetItem*> items;
    // Parents come before their children in the list, so one pass can build the tree. A book's
    // parent key is empty and finds no item, which puts the book at the top level.
    for (const ContentsNode& node : LoadHelpContents()) {
        QTreeWidgetItem* parent = items.value(node.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(m_contents, {node.text});
        item->setIcon(0, NodeIcon(node.kind));
        item->setData(0, Qt::UserRole, node.key);
        item->setData(0, Qt::UserRole + 1, node.topicNo);
        items.insert(node.key, item);
    }
}

void vmHelp::RestoreHelpPosition()
{
    // An absent number reads as -1. A width or height must be above 0 to count, while a left or
    // top may be 0.
    const auto stored = [](const char* name) { return GetNumberSetting(PlaceKey, QString("Form ") + name, -1); };
    const QRect room = RoomOf(*this);
    const QSize size(PixelsOf(stored("Width") > 0 ? stored("Width") : 7200),
                     PixelsOf(stored("Height") > 0 ? stored("Height") : 5400));
    resize(size.expandedTo(minimumSizeHint()).boundedTo(room.size()));
    // Without a stored place the window goes to the lower right corner of the room. QRect::right
    // is the last column inside, hence the 1: with columns 0 to 1919 and a width of 480, left
    // becomes 1919 + 1 - 480 = 1440.
    const int left = stored("Left") >= 0 ? PixelsOf(stored("Left")) : room.right() + 1 - width();
    const int top = stored("Top") >= 0 ? PixelsOf(stored("Top")) : room.bottom() + 1 - height();
    // std::clamp needs a lower bound no greater than the upper one. std::max ensures that even if
    // the window is larger than the room, and its top left corner then stays in view.
    move(std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - width())),
         std::clamp(top, room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    KeepStoredPlace(*this, {PlaceKey});
}

void vmHelp::OpenNode()
{
    const QTreeWidgetItem* item = m_contents->currentItem();
    // Book and category lines have keys with other beginnings and open no topic.
    if (!item || !item->data(0, Qt::UserRole).toString().startsWith("Node:"))
        return;
    if (const qint64 topic = item->data(0, Qt::UserRole + 1).toLongLong())
        ShowHelpTopic(topic);
}

void vmHelp::ShowHelpTopic(qint64 number)
{
    m_title->clear();
    m_related->clear();
    const auto topic = LoadHelpTopic(number);
    if (!topic) {
        m_text->clear();
        m_notes->clear();
        // With 0, SaveNotes does nothing and both arrow buttons lead to the first topic.
        m_currentTopic = 0;
    } else {
        m_title->setText(topic->title);
        if (topic->text.isEmpty())
            m_text->clear();
        else
            LoadRichText(*m_text->document(), topic->text);
        m_notes->setPlainText(topic->notes);
        for (const auto& [related, title] : topic->related)
            m_related->addItem(title, related);
        // The first item added to an empty box becomes the current one; -1 takes that back, so
        // that no related topic looks chosen.
        m_related->setCurrentIndex(-1);
        m_windows = topic->windows;
        m_windowsButton->setVisible(!m_windows.empty());
        m_currentTopic = number;
    }
    m_tabs->setCurrentIndex(TopicTab);
}

void vmHelp::ShowTopicWindows()
{
    if (m_windows.size() == 1) {
        OpenTopicWindow(m_windows.front());
        return;
    }
    auto* menu = Named(new QMenu(this), "FormList");
    // popup returns at once, so the menu lives on the heap and deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action holds its own copy of the window entry, since m_windows is replaced when another
    // topic is shown.
    for (const TopicWindow& window : m_windows)
        menu->addAction(window.entryText, this, [this, window] { Guarded([&] { OpenTopicWindow(window); }); });
    menu->popup(m_windowsButton->mapToGlobal(QPoint(0, m_windowsButton->height())));
}

void vmHelp::OpenTopicWindow(const TopicWindow& window)
{
    // The order of the tests matters: a list window is opened as a list even under a special name,
    // and a special name is otherwise never treated as a table. For other names an open record
    // window is tried first; failing that the list is shown, and only if that succeeds is
    // AddViaOpenList called.
    if (window.listWindow) {
        records::ShowListForm(window.formName);
    } else if (IsSpecialWindow(window.formName)) {
        if (MainForm* main = MainForm::Running())
            main->ShowSpecialForm(window.formName);
    } else if (!ActivateOpenForm<RecordWindow>(window.formName) && records::ShowListForm(window.formName)) {
        records::AddViaOpenList(window.formName);
    }
}

void vmHelp::SaveNotes()
{
    // SaveTopicNotes throws if the topic has been deleted, so it runs inside Attempt.
    if (m_currentTopic != 0)
        Attempt(Msg::CannotUpdate, [this] { SaveTopicNotes(m_currentTopic, m_notes->toPlainText()); });
}

void vmHelp::ShowSearchForm()
{
    m_tabs->setCurrentIndex(SearchTab);
    m_searchFor->setFocus();
}

void vmHelp::SearchHelpKeywords()
{
    m_keywords->clear();
    // The topics shown belong to a keyword of the old list, so they go with it.
    m_topics->clear();
    m_keywords->addItems(KeywordsStartingWith(m_searchFor->text()));
}

void vmHelp::ShowKeywordTopics()
{
    m_topics->clear();
    const QListWidgetItem* keyword = m_keywords->currentItem();
    if (!keyword)
        return;
    for (const auto& [number, title] : TopicsOfKeyword(keyword->text())) {
        auto* line = new QListWidgetItem(title, m_topics);
        line->setData(Qt::UserRole, number);
    }
}

}
