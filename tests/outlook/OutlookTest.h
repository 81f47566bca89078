/*
 * Gives the mail tests a store in a temporary place, with helpers to fill it and to work the
 * window's tree. The constructor saves the store's location before a test logs in; Deliver writes
 * message files there, and NodeOf and ClickNode find nodes by their text.
 */
#pragma once

#include "outlook/FolderTree.h"
#include "outlook/MessageNumbers.h"
#include "outlook/Specification.h"
#include "platform/mailstore/Files.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

namespace vm::outlook {

using namespace test;

/// An office whose user has an empty mail store.
class OutlookTest : public OfficeTest {
protected:
    OutlookTest() { SaveSetting("Options", "Mail Location", TemporaryFile("Mail")); }

    static Folder Default(DefaultFolder which) { return MailStore(MailStore::RootFolder()).GetDefaultFolder(which); }

    /// Puts a file into a folder as another program would.
    static void Deliver(DefaultFolder which, const QString& name, const QByteArray& content)
    {
        const QString folder = Default(which).Path();
        WriteAtomically(folder + '/' + name, content, folder);
    }

    // The cast is unchecked: the window's first tree widget must be a FolderTree.
    static FolderTree& TreeOf(const QWidget& window)
    {
        return *static_cast<FolderTree*>(window.findChild<QTreeWidget*>());
    }

    // Searches all levels for the exact text and takes the first match when several nodes bear it.
    // A missing node throws, so the test fails with the name it sought.
    static FolderTree::Node& NodeOf(const QWidget& window, const QString& text)
    {
        const auto found = TreeOf(window).findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? throw std::runtime_error(qPrintable("The tree has no " + text)) : *found.front();
    }

    static void ClickNode(const QWidget& window, const QString& text, bool twice = false)
    {
        FolderTree& tree = TreeOf(window);
        // A node scrolled out of sight has no point in the viewport to click, so the tree scrolls
        // before the rectangle is taken.
        tree.scrollToItem(&NodeOf(window, text));
        const QPoint point = tree.visualItemRect(&NodeOf(window, text)).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
        if (twice)
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point);
    }

    static QStringList ChildrenOf(const FolderTree::Node& node)
    {
        QStringList texts;
        for (int index = 0; index < node.childCount(); ++index)
            texts += node.child(index)->text(0);
        return texts;
    }
};

}
