/*
 * Shows a chosen part of a fixed set of actions on a toolbar and keeps the choice as a
 * comma-separated list of tags in the settings. RestoreLayout and the Customise dialog both hand
 * such a list to ShowButtons, which rebuilds the bar. SaveLayout reads the tags back from the bar
 * and compares them with what RestoreLayout noted, so restoring has to come before any change by
 * the user.
 */
#include "platform/widgets/CustomToolBar.h"

#include "platform/system/Settings.h"
#include "platform/widgets/Layouts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Tag.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

namespace vm::inline widgets {
namespace {

const QString LayoutSection = "Velmora";
const QString LayoutKey = "Toolbar";

QStringList TagsOf(const QList<QAction*>& actions)
{
    QStringList tags;
    for (const QAction* action : actions)
        tags += TagOf(*action);
    return tags;
}

}

CustomToolBar::CustomToolBar(const QList<QAction*>& buttons, QWidget* parent) : QToolBar(parent), m_buttons(buttons)
{
    setMovable(false);
    addActions(buttons);
}

void CustomToolBar::RestoreLayout()
{
    m_restored = GetSetting(LayoutSection, LayoutKey, TagsOf(m_buttons).join(','));
    ShowButtons(m_restored.split(','));
    // Read back from the bar, not from the stored text, since ShowButtons drops unknown tags. With
    // "A,X,B" stored and X unknown, the bar shows A and B; if that still holds on saving, "A,X,B"
    // is stored again.
    m_restoredTags = TagsOf(actions());
}

void CustomToolBar::SaveLayout() const
{
    const QStringList tags = TagsOf(actions());
    SaveSetting(LayoutSection, LayoutKey, tags == m_restoredTags ? m_restored : tags.join(','));
}

void CustomToolBar::ShowButtons(const QStringList& tags)
{
    clear();
    const QStringList known = TagsOf(m_buttons);
    for (const QString& tag : tags) {
        if (known.contains(tag))
            addAction(m_buttons[known.indexOf(tag)]);
    }
}

void CustomToolBar::Customise()
{
    auto* list = Named(new QListWidget, "Buttons");
    list->setAccessibleName("Toolbar buttons");
    list->setDragDropMode(QListWidget::InternalMove);
    QList<QAction*> offered = actions();
    // Shown buttons come first in their order on the bar, then the others, so that the rows match
    // what the user sees.
    std::ranges::copy_if(m_buttons, std::back_inserter(offered), [&](QAction* b) { return !actions().contains(b); });
    for (QAction* button : offered) {
        auto* item = new QListWidgetItem(button->icon(), button->iconText(), list);
        item->setData(Qt::UserRole, TagOf(*button));
        item->setCheckState(actions().contains(button) ? Qt::Checked : Qt::Unchecked);
        // A hidden row still counts when the ticks are read below, so an invisible action keeps
        // its tick through the dialog.
        item->setHidden(!button->isVisible());
    }

    QDialog dialog;
    dialog.setObjectName("CustomiseToolbar");
    dialog.setWindowTitle("Customise Toolbar");
    auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(answers, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(answers, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    Column{Note("Tick the buttons to show, and drag them into the order you like."), list, answers}.Fill(dialog);
    dialog.resize(340, 520);
    if (RunModal(dialog, this) != QDialog::Accepted)
        return;

    QStringList tags;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            tags += list->item(row)->data(Qt::UserRole).toString();
    }
    ShowButtons(tags);
}

void CustomToolBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is no child of the bar, which might go away while it is open.
    QMenu menu;
    menu.addAction("&Customise Toolbar...");
    if (menu.exec(event->globalPos()))
        Customise();
}

void CustomToolBar::mouseDoubleClickEvent(QMouseEvent*)
{
    Customise();
}

}
