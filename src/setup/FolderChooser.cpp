/*
 * Keeps a path box, a folder list and a drive box on the same folder. The path box decides what
 * Folder() answers; the other two follow it. Typing refreshes the list as soon as the text names
 * an existing folder, while choosing a row or a drive goes through Open(), which sets the text
 * first.
 */
#include "setup/FolderChooser.h"

#include "platform/system/Paths.h"
#include "platform/widgets/Layouts.h"
#include "platform/widgets/Look.h"

#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTreeWidget>

namespace vm::setup {

namespace {

constexpr int PathRole = Qt::UserRole;

QStringList Drives()
{
    // The root goes in first, so that the box has an entry even when no volume qualifies; it may
    // come again among the volumes, hence removeDuplicates().
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (QFileInfo(volume.rootPath()).isDir())
            roots += volume.rootPath();
    }
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const QString& name, const QString& icon)
{
    auto* item = new QTreeWidgetItem(parent, {name});
    item->setIcon(0, Icon(icon));
    // Each row keeps its full path, built on its parent's: "data" under "/home" gives
    // "/home/data". The topmost row's name is absolute, so filePath() answers it unchanged
    // although its parent has no path.
    item->setData(0, PathRole, QDir(parent->data(0, PathRole).toString()).filePath(name));
    return item;
}

}

FolderChooser::FolderChooser(const QString& folder)
    : m_path(new QLineEdit(folder)), m_folders(new QTreeWidget), m_drives(new QComboBox)
{
    m_path->setObjectName("Folder");
    m_path->setMinimumWidth(42 * fontMetrics().averageCharWidth());
    m_folders->setObjectName("Dir1");
    m_folders->setAccessibleName("Folders");
    m_folders->setHeaderHidden(true);
    m_folders->setRootIsDecorated(false);
    m_folders->setItemsExpandable(false);
    m_folders->setIndentation(12);
    m_drives->setObjectName("Drive1");
    m_drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const QString& root : Drives())
        m_drives->addItem(Icon("drive-harddisk"), root);

    Column{Form{Labelled("Folder", m_path)}, Grow(m_folders), Form{Labelled("Drive", m_drives)}}.Fill(*this);
    layout()->setContentsMargins({});
    // A start folder that does not exist stays in the path box, while the list shows the home
    // folder.
    ListFolders(QFileInfo(folder).isDir() ? Folder() : QDir::homePath());

    connect(m_path, &QLineEdit::textEdited, this, [this] { ListFolders(Folder()); });
    connect(m_drives, &QComboBox::textActivated, this, &FolderChooser::Open);
    // The path is copied out of the row before ListFolders() clears the list and deletes that row.
    connect(m_folders, &QTreeWidget::itemActivated, this,
            [this](const QTreeWidgetItem* item) { Open(item->data(0, PathRole).toString()); });
}

QString FolderChooser::Folder() const
{
    const QString path = RealPath(m_path->text());
    // QDir would take an empty path as the current directory, so it is answered as empty.
    return path.isEmpty() ? path : QDir(path).absolutePath();
}

void FolderChooser::Open(const QString& folder)
{
    // setText() does not emit textEdited, so the list has to be refreshed here.
    m_path->setText(folder);
    ListFolders(folder);
}

/// Lists the way down to `folder`, and the folders in it. One that does not exist leaves the list as it is.
void FolderChooser::ListFolders(const QString& folder)
{
    if (folder == m_listed || !QFileInfo(folder).isDir())
        return;
    m_listed = folder;
    m_folders->clear();
    QTreeWidgetItem* opened = AddFolder(m_folders->invisibleRootItem(), QDir::rootPath(), "folder-open");
    // For "/home/data" this puts "home" under the root and "data" under "home"; `opened` ends as
    // the row of the folder itself.
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts))
        opened = AddFolder(opened, name, "folder-open");
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        AddFolder(opened, name, "folder");
    m_folders->expandAll();
    m_folders->setCurrentItem(opened);
    ShowDriveOf(folder);
}

void FolderChooser::ShowDriveOf(const QString& folder)
{
    // findText() answers -1 for a volume that the box does not offer, and the first entry is
    // chosen instead. Setting the index does not emit textActivated, so this does not call Open()
    // again.
    m_drives->setCurrentIndex(std::max(0, m_drives->findText(QStorageInfo(folder).rootPath())));
}

}
