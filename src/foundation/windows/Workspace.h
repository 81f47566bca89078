#pragma once

#include "foundation/windows/Window.h"

#include <QMdiArea>

#include <memory>

namespace vm::inline windows {

/// The area of the main window in which the other windows open. There is at most one.
class Workspace : public QMdiArea {
public:
    explicit Workspace(QWidget* parent = nullptr);
    ~Workspace() override;

    /// Null in a program without a main window.
    static Workspace* Current();

    /// Gives the window a frame in its place, without showing it yet. The workspace owns it until it is closed.
    Window& Adopt(std::unique_ptr<Window> window);
    /// Restores the window when it is minimised, brings it forward and activates it.
    void Present(Window& window);
    /// In the order in which they were opened.
    QList<Window*> Windows() const;
    /// False when a window refused.
    bool CloseAll();
    /// Gives each window that is not minimised the full width and an equal share of the height.
    void Tile();
    /// Lines the minimised windows up along the bottom.
    void ArrangeMinimised();

private:
    void FrameActivated(QMdiSubWindow* frame);

    QPointer<Window> m_current;
    int m_cascade = 0;
};

/// The open child windows of that class.
template <class Kind = Window>
QList<Kind*> OpenWindows()
{
    QList<Kind*> found;
    for (Window* window : Workspace::Current() ? Workspace::Current()->Windows() : QList<Window*>()) {
        if (auto* match = dynamic_cast<Kind*>(window))
            found += match;
    }
    return found;
}

/// Opens a new child window.
template <class Kind, class... Arguments>
Kind& ShowChild(Arguments&&... arguments)
{
    Window& window = Workspace::Current()->Adopt(std::make_unique<Kind>(std::forward<Arguments>(arguments)...));
    Workspace::Current()->Present(window);
    return static_cast<Kind&>(window);
}

/// Brings the one window of that class forward, opening it first when need be.
template <class Kind>
Kind& ShowSingle()
{
    Kind* open = OpenWindows<Kind>().value(0);
    if (!open)
        return ShowChild<Kind>();
    Workspace::Current()->Present(*open);
    return *open;
}

/// Brings the window of that class and Tag forward; null when none is open.
template <class Kind>
Kind* ActivateOpenForm(const QString& tag)
{
    for (Kind* window : OpenWindows<Kind>()) {
        if (TagOf(*window) == tag) {
            Workspace::Current()->Present(*window);
            return window;
        }
    }
    return nullptr;
}

}
