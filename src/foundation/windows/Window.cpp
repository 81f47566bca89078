#include "foundation/windows/Window.h"

#include "foundation/data/Databases.h"
#include "foundation/windows/WindowTexts.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace vm::inline windows {
namespace {

/// Gives each control that has no words of its own those of its label or its tooltip.
void NameForAccessibility(QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() && label->buddy()->accessibleName().isEmpty())
            label->buddy()->setAccessibleName(label->text().remove('&').remove(':'));
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool speaksForItself = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control);
        if (!speaksForItself && control->accessibleName().isEmpty())
            control->setAccessibleName(control->toolTip());
    }
}

/// A label beside its box ends in a colon, whether its words come from the code, a caption row or a field.
void EndLabelsWithColons(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() && label->textFormat() == Qt::PlainText && !label->text().isEmpty())
            label->setText(WithColon(label->text()));
    }
}

/// A box that the program fills shows its text from the start, as a long name is read. Setting a text puts the
/// cursor at its end, also a text that the box held already. The user moves it by typing, which the box tells
/// before it moves the cursor, in the box that has the focus, or with the mouse that presses on it.
void ShowFilledTextsFromTheStart(QWidget& window)
{
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        // The box of an editable choice takes its keys through the choice, which has the focus.
        QWidget* typedInto = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
        auto typed = std::make_shared<bool>(false);
        QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; });
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box, typedInto, typed] {
            const bool pressed = box->underMouse() && QApplication::mouseButtons() != Qt::NoButton;
            const bool byUser = std::exchange(*typed, false) || typedInto->hasFocus() || pressed;
            if (!byUser && !box->hasSelectedText())
                box->setCursorPosition(0);
        });
    }
}

}

Window::Window(Setup setup) : m_setup(std::move(setup))
{
    if (m_setup.windowKey.isEmpty())
        m_setup.windowKey = m_setup.name;
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    if (!m_setup.icon.isEmpty())
        setWindowIcon(Icon(m_setup.icon));
    if (const QString& table = m_setup.table; !table.isEmpty())
        UseTable(DatabaseOf(table).Table(table), m_setup.definitionsKey.isEmpty() ? table : m_setup.definitionsKey);
    else if (!m_setup.definitionsKey.isEmpty())
        UseTable({}, m_setup.definitionsKey);
}

Window::~Window()
{
    // What the window's own class held has gone by now, while its controls live on into QWidget's destructor: the focus
    // that leaves a box as the dialog hides there, or any other signal of theirs, reaches no handler of the window.
    for (QObject* control : findChildren<QObject*>())
        control->blockSignals(true);
}

void Window::Lay(const Item& contents)
{
    contents.Fill(*this);

    if (m_setup.formCaptionsLast)
        ApplyFieldDefinitions(*this, Definitions());
    if (!m_setup.fixedTexts)
        ApplyFormDefinitions(*this, m_setup.windowKey);
    if (!m_setup.formCaptionsLast)
        ApplyFieldDefinitions(*this, Definitions());
    EndLabelsWithColons(*this);
    NameForAccessibility(*this);
    ShowFilledTextsFromTheStart(*this);

    for (const auto& [position, binding] : m_bindings) {
        if (binding.dependsOn && Control(binding.dependsOn))
            OnChanged(binding.dependsOn, [this] { ForgetStaleLists(); });
    }

    // Left to itself, a dialog without a default button would let Enter press its first one.
    const auto buttons = findChildren<QPushButton*>();
    const bool hasDefault = std::ranges::any_of(buttons, &QPushButton::isDefault);
    for (QPushButton* button : buttons)
        button->setAutoDefault(hasDefault);
}

void Window::Guarded(const Handler& handler)
{
    Attempt(Msg::CannotOpenRecords, handler);
}

void Window::SetUpCommand(QAbstractButton& button, const CommandSetup& setup, Handler handler)
{
    Named(&button, setup.name, setup.tag);
    button.setText(setup.caption);
    if (!setup.icon.isEmpty())
        button.setIcon(Icon(setup.icon));
    else
        button.setIcon(StandardIcon(StandardIcon(setup.caption).isNull() ? setup.tag : setup.caption));
    connect(&button, &QAbstractButton::clicked, this,
            [this, pressed = QPointer(&button), handler = std::move(handler)] {
                m_presses.Press([&] {
                    Guarded([&] {
                        // Closing abandons what is being typed: it is not entered first. Every other command stores
                        // or runs something, and acts only once every entry can be kept.
                        if (pressed && pressed->property(Leaves).toBool())
                            handler();
                        else if (CommitEntries())
                            handler();
                    });
                });
            });
}

QPushButton* Window::Command(const CommandSetup& setup, Handler handler)
{
    auto* button = new QPushButton;
    SetUpCommand(*button, setup, std::move(handler));
    button->setDefault(setup.isDefault);
    return button;
}

QToolButton* Window::SmallCommand(const CommandSetup& setup, Handler handler)
{
    auto* button = new QToolButton;
    SetUpCommand(*button, setup, std::move(handler));
    button->setToolTip(QString(setup.caption).remove('&'));
    return button;
}

QToolButton* Window::ToolCommand(const CommandSetup& setup, Handler handler)
{
    QToolButton* button = SmallCommand(setup, std::move(handler));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({22, 22});
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumWidth(std::max(54, button->sizeHint().width()));
    return button;
}

QPushButton* Window::CloseCommand(const QString& name, const QString& tag, const QString& caption)
{
    QPushButton* button = Command({name, tag, caption}, [this] { Close(); });
    button->setProperty(Leaves, true);
    return button;
}

void Window::CommitEditing()
{
    if (QWidget* editor = focusWidget(); editor && editor->hasFocus() && !qobject_cast<QAbstractButton*>(editor)) {
        editor->clearFocus();
        editor->setFocus();
    }
}

bool Window::CommitEntries()
{
    const int reported = RefusalsReported();
    CommitEditing();
    // A box refused as it was committed has just told the user why.
    return RefusalsReported() == reported && EntriesHeld();
}

void Window::OnEdited(int position, const Handler& handler)
{
    QWidget* control = Control(position);
    if (auto* date = qobject_cast<DateBox*>(control)) {
        On(date, &DateBox::Edited, handler);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        On(button, &QAbstractButton::clicked, handler);
    } else {
        auto* combo = qobject_cast<QComboBox*>(control);
        if (combo)
            On(combo, &QComboBox::activated, handler);
        // A box reports the end of editing also after the program has set its text.
        if (auto* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control)) {
            On(box, &QLineEdit::editingFinished, [box, handler] {
                if (box->isModified() && !HoldsRefusedEntry(*box)) {
                    box->setModified(false);
                    handler();
                }
            });
        }
    }
}

void Window::OnChanged(int position, const Handler& handler)
{
    QWidget* control = Control(position);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        On(combo, combo->isEditable() ? &QComboBox::editTextChanged : &QComboBox::currentTextChanged, handler);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        On(box, &QLineEdit::textChanged, handler);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        On(button, &QAbstractButton::toggled, handler);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        On(memo, &QPlainTextEdit::textChanged, handler);
    else if (auto* richText = qobject_cast<QTextEdit*>(control))
        On(richText, &QTextEdit::textChanged, handler);
}

bool Window::ShowModal()
{
    // The dialog is its caller's, often on the stack: it stands over the window in front but is none of its children.
    QWidget* over = WorkingWindow();
    m_closed = false;
    m_closing = false;
    LoadFormPosition(*this, m_setup.place, m_setup.size);
    QTimer::singleShot(0, this, [this] {
        // Shown, the dialog stands where the system put it, which is no place that the user chose.
        TakePlaceAsGiven(*this);
        Guarded([this] { Activated(); });
    });
    return RunModal(*this, over) == Accepted;
}

QMdiSubWindow* Window::ChildFrame() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget& Window::Frame()
{
    return ChildFrame() ? *parentWidget() : *this;
}

void Window::done(int result)
{
    if (ChildFrame())
        ChildFrame()->close();
    else if (Finish())
        QDialog::done(result);
}

void Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window keeps its size from page to page: a page that comes into view, once filled, grows it only where its
    // contents cannot show whole in it. A grid whose columns need more scrolls, and so do a list's rows.
    if (std::exchange(m_pagesFollowed, true) || m_setup.place.isList)
        return;
    for (QTabBar* pages : findChildren<QTabBar*>()) {
        connect(
            pages, &QTabBar::currentChanged, this,
            [this] {
                if (isVisible() && !m_closed)
                    KeepContentsWhole(Frame());
            },
            Qt::QueuedConnection);
    }
}

bool Window::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // What the window holds may have come to need more room, such as a longer figure or a time typed into a date.
    if (event->type() == QEvent::LayoutRequest && isVisible() && !m_closed)
        KeepContentsWhole(Frame());
    return handled;
}

void Window::closeEvent(QCloseEvent* event)
{
    if (ChildFrame())
        event->setAccepted(Finish());
    else
        QDialog::closeEvent(event);
}

bool Window::Finish()
{
    if (m_closed)
        return true;
    if (!MayClose())
        return false;
    m_closed = true;
    m_closing = true;
    Guarded([this] { Closing(); });
    SaveFormPosition(Frame(), m_setup.place);
    return true;
}

}
