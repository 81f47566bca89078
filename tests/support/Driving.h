#pragma once

#include "platform/widgets/Grid.h"

#include <QAbstractItemView>
#include <QWidget>

#include <stdexcept>

// Working a window as its user does. A control is found by its name; one on another tab is brought into view first.
// What the user could not do, such as clicking a disabled button, throws and so fails the test.
namespace vm::test {

template <class Kind = QWidget>
Kind& Find(const QObject& parent, const QString& name)
{
    for (QObject* candidate : parent.findChildren<QObject*>(name)) {
        if (auto* found = dynamic_cast<Kind*>(candidate))
            return *found;
    }
    throw std::runtime_error(qPrintable(parent.objectName() + " has no " + name));
}

void Click(const QWidget& window, const QString& button);
/// Clicks `button` again while the program is busy: the press waits, as the desktop's do, until the program next lets
/// events run, and then arrives as though the user had made it meanwhile.
void ClickMeanwhile(const QWidget& window, const QString& button);
/// Double-clicks the cell of the view, as the desktop sends it: press, release, the second press as a double-click, and
/// its release, each as the one before it has been handled.
void DoubleClick(QAbstractItemView& view, const QModelIndex& cell);
/// Replaces the text of a box, memo or editable combo box, and leaves it.
void Type(const QWidget& window, const QString& control, const QString& text);
/// Picks the entry of a combo box or list with that text.
void Choose(const QWidget& window, const QString& control, const QString& entry);
/// The text of a box, memo, combo box, label or button.
QString TextOf(const QWidget& window, const QString& control);
/// The entries of a combo box, as it would drop down, or of a list.
QStringList EntriesOf(const QWidget& window, const QString& control);

/// The shown texts of the field at `position`, for all rows.
QStringList ColumnOf(const QWidget& window, int position, const QString& grid = "TDBGrid1");
/// Selects the first row whose field at `position` shows `text`.
void SelectRow(const QWidget& window, int position, const QString& text, const QString& grid = "TDBGrid1");

/// Lets pending events run, the deletion of closed windows among them.
void Settle();
/// Writes `name`.png into the folder that the variable VM_SCREENSHOTS names, if it is set.
void Screenshot(QWidget& window, const QString& name);

}
