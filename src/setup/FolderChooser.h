#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace vm::setup {

/// A folder's path, which can be typed, above the folders around it and the drives.
class FolderChooser : public QWidget {
public:
    explicit FolderChooser(const QString& folder);

    /// The real path of the folder that was last opened or typed; it need not exist.
    QString Folder() const;

private:
    void Open(const QString& folder);
    void ListFolders(const QString& folder);
    void ShowDriveOf(const QString& folder);

    QLineEdit* m_path;
    QTreeWidget* m_folders;
    QComboBox* m_drives;
    QString m_listed;
};

}
