/*
 * Turns the tab-separated lines of a mailbox into rows and gives the selected line back unchanged,
 * so that callers can take the message number from it.
 */
#include "messaging/MessageList.h"

#include <QHeaderView>

namespace vm::messaging {

MessageList::MessageList()
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setMinimumSize(420, 150);
    header()->setStretchLastSection(true);
}

void MessageList::Show(const MailboxList& list)
{
    clear();
    QStringList titles = list.titles.split('\t');
    // Three titles, for example, are padded with two blank ones to make five columns.
    while (titles.size() < 5)
        titles += QString();
    setHeaderLabels(titles);
    for (const QString& line : list.lines) {
        auto* item = new QTreeWidgetItem(line.split('\t'));
        // The whole line is kept beside the split cells, so SelectedLine need not rebuild it.
        item->setData(0, Qt::UserRole, line);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        addTopLevelItem(item);
    }
    for (int column = 0; column < 4; ++column)
        resizeColumnToContents(column);
}

QString MessageList::SelectedLine() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->data(0, Qt::UserRole).toString();
}

}
