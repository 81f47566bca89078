#pragma once

#include <QToolBar>

namespace vm::inline widgets {

/// A toolbar whose buttons the user chooses and orders, by a double-click on it or from its context menu.
/// A button whose action is not visible stays away whatever the layout says.
class CustomToolBar : public QToolBar {
public:
    /// The layout names the actions by their Tags.
    explicit CustomToolBar(const QList<QAction*>& buttons, QWidget* parent = nullptr);

    void RestoreLayout();
    /// Until the user changes the buttons, the layout is stored again as it was, with the names of buttons that
    /// another version of the program has.
    void SaveLayout() const;
    void Customise();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ShowButtons(const QStringList& tags);

    QList<QAction*> m_buttons;
    /// The stored layout as `RestoreLayout` read it, and the Tags of the buttons that it then showed.
    QString m_restored;
    QStringList m_restoredTags;
};

}
