/*
 * Runs a combo box whose entries come from a callback, asked for when the list drops down or an
 * arrow key is pressed. FillList and ForgetList both go through SetList, and an empty list is the
 * sign that the callback has to be asked again. With a read-only line edit the box neither opens
 * nor steps through entries.
 */
#include "platform/widgets/ChoiceBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace vm::inline widgets {

ChoiceBox::ChoiceBox(Choices choices, QWidget* parent) : QComboBox(parent), m_choices(std::move(choices))
{
    setModel(new QStringListModel(this));
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    setMaxVisibleItems(15);
    setMinimumContentsLength(8);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void ChoiceBox::FillList()
{
    if (count() == 0)
        SetList(m_choices());
}

void ChoiceBox::ForgetList()
{
    if (count() > 0)
        SetList({});
}

void ChoiceBox::SetList(const QStringList& entries)
{
    // Blocked signals keep the refill from looking like a choice. The reset and the new index
    // overwrite the edit text, so it goes back in last.
    const QSignalBlocker quiet(this);
    const QString text = currentText();
    static_cast<QStringListModel*>(model())->setStringList(entries);
    setCurrentIndex(static_cast<int>(entries.indexOf(text)));
    setEditText(text);
}

void ChoiceBox::showPopup()
{
    if (lineEdit() && lineEdit()->isReadOnly())
        return;
    FillList();
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    QComboBox::showPopup();
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    if (lineEdit() && lineEdit()->isReadOnly()) {
        lineEdit()->event(event);
        return;
    }
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        FillList();
    QComboBox::keyPressEvent(event);
}

void ChoiceBox::wheelEvent(QWheelEvent* event)
{
    // Scrolling past a box must not change the record.
    event->ignore();
}

}
