/*
 * Drives a window's controls in a test by name and reads back what they show. Actions on named
 * controls go through Reach, which turns to the right tab and throws if the control is hidden or
 * disabled; plain reads use Find and so work on hidden controls too. Choose and SelectRow first
 * read the shown texts through EntriesOf and ColumnOf, then act on the index found. Handlers run
 * during these calls, except after ClickMeanwhile, whose events wait in the queue.
 */
#include "support/Driving.h"

#include "foundation/windows/Window.h"
#include "platform/widgets/ChoiceBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace vm::test {
namespace {

void Require(bool condition, const QString& complaint)
{
    if (!condition)
        throw std::runtime_error(qPrintable(complaint));
}

template <class Kind = QWidget>
Kind& Reach(const QWidget& window, const QString& name)
{
    Kind& control = Find<Kind>(window, name);
    // With nested tab widgets the control lies below a page of each, so the loop goes on after a
    // match and turns them all.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->widget(index)->isAncestorOf(&control))
                tabs->setCurrentIndex(index);
        }
    }
    // Visibility is asked relative to the window, so a control passes even if the window itself
    // has not been shown.
    Require(control.isVisibleTo(&window), name + " is hidden");
    Require(control.isEnabled(), name + " is disabled");
    return control;
}

}

void Click(const QWidget& window, const QString& button)
{
    Reach<QAbstractButton>(window, button).click();
}

void ClickMeanwhile(const QWidget& window, const QString& button)
{
    auto& pressed = Reach<QAbstractButton>(window, button);
    const QPointF centre = QRectF(pressed.rect()).center();
    const QPointF global = pressed.mapToGlobal(centre);
    // The event queue takes ownership of both events, so they must come from new and not be
    // deleted here.
    QApplication::postEvent(&pressed, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(&pressed, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

void DoubleClick(QAbstractItemView& view, const QModelIndex& cell)
{
    // Scrolling comes first because visualRect answers in viewport coordinates, which the
    // scrolling changes.
    view.scrollTo(cell);
    const QRect place = view.visualRect(cell);
    Require(place.isValid() && view.viewport()->rect().intersects(place),
            view.objectName() + " does not show the cell");
    // A handler of the first click may destroy the view; the guarded pointer then turns null and
    // the remaining events are skipped.
    const QPointer<QWidget> viewport = view.viewport();
    const QPoint point = place.center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    if (viewport)
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    // The press of the second click is released where the double-click left the view, if it is still there.
    if (viewport)
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
}

void Type(const QWidget& window, const QString& control, const QString& text)
{
    QWidget& box = Reach(window, control);
    auto* combo = qobject_cast<QComboBox*>(&box);
    Require(!combo || combo->isEditable(), control + " takes no typing");
    QWidget* editor = combo ? combo->lineEdit() : &box;
    // An editor without a readOnly property yields an invalid variant, which counts as false and
    // passes.
    Require(!editor->property("readOnly").toBool(), control + " is locked");

    box.setFocus();
    // Called by name because line edits and text edits share no base class that has selectAll. The
    // key sent next replaces the selection; for an empty text it is Delete, which clears the box.
    QMetaObject::invokeMethod(editor, "selectAll");
    QKeyEvent key(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Delete : Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &key);

    if (box.hasFocus()) {
        // As a click elsewhere in the window would: the focus stays in it, and the desktop brings back no other.
        QWidget* holder = box.parentWidget();
        while (!qobject_cast<QDialog*>(holder) && !holder->isWindow())
            holder = holder->parentWidget();
        holder->setFocus(Qt::MouseFocusReason);
        // A number that was refused keeps the focus in its box, as the program puts it back there.
        if (box.hasFocus() && !Binder::HoldsRefusedEntry(*editor))
            box.clearFocus();
    } else {
        // Without the focus, for instance in an inactive window, no real focus change would
        // follow, so the box is told directly that it is being left.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &leaving);
    }
}

void Choose(const QWidget& window, const QString& control, const QString& entry)
{
    QWidget& box = Reach(window, control);
    // Gives the first of equal entries, or -1 if there is none.
    const auto index = static_cast<int>(EntriesOf(window, control).indexOf(entry));
    Require(index >= 0, control + " does not offer " + entry);
    if (auto* combo = qobject_cast<QComboBox*>(&box)) {
        combo->setCurrentIndex(index);
        combo->setEditText(entry);
        // Qt emits these signals only for a user's choice, not for setCurrentIndex, so handlers
        // connected to them would otherwise not run.
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(entry);
    } else {
        auto& list = Find<QAbstractItemView>(window, control);
        list.setCurrentIndex(list.model()->index(index, 0));
        Q_EMIT list.clicked(list.currentIndex());
    }
}

QString TextOf(const QWidget& window, const QString& control)
{
    const QWidget& box = Find(window, control);
    // A control answers with the first property it has: a combo box has no plainText, so its
    // currentText is taken.
    for (const char* property : {"plainText", "currentText", "text"}) {
        if (const QVariant text = box.property(property); text.isValid())
            return text.toString();
    }
    throw std::runtime_error(qPrintable(control + " has no text"));
}

QStringList EntriesOf(const QWidget& window, const QString& control)
{
    QWidget& box = Find(window, control);
    // The list must be filled before its model is read below.
    if (auto* choice = dynamic_cast<ChoiceBox*>(&box))
        choice->FillList();
    const auto* combo = qobject_cast<QComboBox*>(&box);
    const QAbstractItemModel* model = combo ? combo->model() : Find<QAbstractItemView>(window, control).model();
    QStringList entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries += model->index(row, 0).data().toString();
    return entries;
}

QStringList ColumnOf(const QWidget& window, int position, const QString& grid)
{
    Grid& rows = Find<Grid>(window, grid);
    QStringList texts;
    for (int row = 0; row < rows.Count(); ++row)
        texts += rows.model()->index(row, position - 1).data().toString();
    return texts;
}

void SelectRow(const QWidget& window, int position, const QString& text, const QString& grid)
{
    Grid& rows = Reach<Grid>(window, grid);
    const qsizetype row = ColumnOf(window, position, grid).indexOf(text);
    Require(row >= 0, "No row shows " + text);
    rows.SetCurrentRow(row);
}

void Settle()
{
    QApplication::processEvents();
    // processEvents leaves deferred deletions pending, so they are sent separately; the null
    // receiver means those of all objects.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Screenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VM_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    auto* child = dynamic_cast<Window*>(&window);
    QDir().mkpath(folder);
    (child ? child->Frame() : window).grab().save(folder + '/' + name + ".png");
}

}
