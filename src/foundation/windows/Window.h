#pragma once

#include "foundation/Tables.h"
#include "foundation/data/Messages.h"
#include "foundation/windows/Binder.h"
#include "foundation/windows/Places.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/Presses.h"
#include "platform/widgets/Tag.h"

#include <QDialog>
#include <QPushButton>

class QMdiSubWindow;
class QToolButton;

namespace vm::inline windows {

/// The base of every window and dialog: its texts, its place, its commands and, when it shows a row, its fields.
/// A constructor declares the contents with `Lay`. `ShowChild` then opens it in the main window, `ShowModal` as a
/// dialog.
class Window : public QDialog, public Binder {
public:
    struct Setup {
        /// The window's own name, by which tests find it.
        QString name;
        /// Its key in Form Captions; by default its name.
        QString windowKey;
        QString caption;
        QString icon;
        /// The table whose fields it binds, if any, and their key in Field Definitions, by default the table's name.
        /// A window that binds no table may still name a key, whose texts then go to the controls of its positions.
        QString table;
        QString definitionsKey;
        /// Whether Form Captions, rather than Field Definitions, has the last word on a field's texts.
        bool formCaptionsLast = false;
        /// For use outside the main program: the texts are the code's own, and Form Captions is not read.
        bool fixedTexts = false;
        Place place;
        /// Its default size; larger when the contents ask for more.
        Twips size;
    };

    struct CommandSetup {
        QString name;
        QString tag;
        QString caption;
        /// By default the standard icon of the Tag or the caption.
        QString icon;
        /// Enter presses it.
        bool isDefault = false;
    };

    using Handler = std::function<void()>;

    ~Window() override;
    Q_DISABLE_COPY_MOVE(Window)

    /// Runs the window as a dialog; true when it was accepted.
    bool ShowModal();
    /// Its key in Form Captions.
    const QString& WindowKey() const { return m_setup.windowKey; }
    bool HasFixedTexts() const { return m_setup.fixedTexts; }
    /// What the user moves and sizes: the child frame in the main window, or the window itself.
    QWidget& Frame();
    bool IsClosed() const { return m_closed; }
    /// Closes without accepting; Esc and the close box do the same.
    void Close() { reject(); }
    void done(int result) override;

    /// A button that commits the box being edited, and then runs `handler` guarded, once for each press and while no
    /// other command of the window works. It does nothing while a box holds an entry that was refused, unless it
    /// closes the window (`CloseCommand`, or a button with the property `Leaves`), which abandons the entry.
    QPushButton* Command(const CommandSetup& setup, Handler handler);
    /// Likewise, but small and with only its icon, to stand beside a box.
    QToolButton* SmallCommand(const CommandSetup& setup, Handler handler);
    /// Likewise, but flat and with its caption under its icon, for a row of tools above a list.
    QToolButton* ToolCommand(const CommandSetup& setup, Handler handler);
    QPushButton* CloseCommand(const QString& name, const QString& tag = "Close", const QString& caption = "&Close");

    /// Runs `handler` and reports a database error that escapes it. A handler that writes says itself what failed.
    static void Guarded(const Handler& handler);
    /// Connects a signal to a guarded handler.
    template <class Sender, class Signal>
    void On(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler = std::move(handler)] { Guarded(handler); });
    }
    /// Connects a signal that a press of the user sends from inside a control's own handler of it, such as a
    /// double-click on a row or Enter in a list, to a handler that runs as a command does: guarded, once for each press
    /// and while no other command of the window works. Until it has returned, no window is deleted, so that the control
    /// that sent the signal goes on in a window that is still there, whatever the handler's dialogs saw closed.
    template <class Sender, class Signal>
    void OnPress(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this,
                [this, handler = std::move(handler)] { m_presses.Press([&] { Guarded(handler); }); });
    }
    /// Runs `handler` when the user has changed the field: on leaving its box, or on picking or ticking.
    void OnEdited(int position, const Handler& handler);
    /// Runs `handler` at every change of the field's text, also the program's own.
    void OnChanged(int position, const Handler& handler);

protected:
    explicit Window(Setup setup);

    /// Makes `contents` the window's contents, and applies the texts of the definitions database to them.
    void Lay(const Item& contents);
    /// Lets the box that has the focus act as if it had been left.
    void CommitEditing();
    /// Commits as `CommitEditing` does, and says whether every entry can be kept: false, once the user has been told
    /// why, while a box holds a refused one. Every command that does not close the window acts only after it.
    bool CommitEntries();
    Place& KeptPlace() { return m_setup.place; }

    /// The window has been opened, or has become the current one again.
    virtual void Activated() {}
    /// False keeps the window open.
    virtual bool MayClose() { return true; }
    /// The last moment to keep layouts.
    virtual void Closing() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class Workspace;
    void SetUpCommand(QAbstractButton& button, const CommandSetup& setup, Handler handler);
    QMdiSubWindow* ChildFrame() const;
    bool Finish();

    Setup m_setup;
    PressGuard m_presses;
    bool m_closed = false;
    bool m_pagesFollowed = false;
};

}
