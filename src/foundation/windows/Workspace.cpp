/*
 * Hosts windows as child frames of an MDI area. Adopt takes a window over, wraps it in a frame and
 * gives it a stored or a cascaded place; Present then shows and activates the frame and calls the
 * window's Activated. Switches made by the user arrive through FrameActivated, and m_current,
 * which both share, keeps one change of window from being announced twice. The constructor sets
 * the pointer that Current returns, and the destructor clears it.
 */
#include "foundation/windows/Workspace.h"

#include <QMdiSubWindow>

namespace vm::inline windows {
namespace {

constexpr int CascadeStep = 26;
constexpr int CascadeLength = 8;

Workspace* current = nullptr;

}

Workspace::Workspace(QWidget* parent) : QMdiArea(parent)
{
    current = this;
    setActivationOrder(ActivationHistoryOrder);
    setOption(DontMaximizeSubWindowOnActivation);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackground(palette().window().color().darker(118));
    connect(this, &QMdiArea::subWindowActivated, this, &Workspace::FrameActivated);
}

Workspace::~Workspace()
{
    // The base class destructor still takes the frames down after this one; an activation signal
    // sent then would reach members that are already gone.
    disconnect(this, &QMdiArea::subWindowActivated, this, nullptr);
    current = nullptr;
}

Workspace* Workspace::Current()
{
    return current;
}

Window& Workspace::Adopt(std::unique_ptr<Window> owned)
{
    // Counted before the new window is added: the first gets step 0, later ones 1 to 7 and then 0
    // again. Once no window is open, the cascade starts afresh.
    m_cascade = Windows().isEmpty() ? 0 : (m_cascade + 1) % CascadeLength;
    Window& window = *owned.release();
    const QIcon icon = window.windowIcon();
    window.setWindowFlags(Qt::Widget);
    // Or the dialog would centre itself inside its frame when it is shown.
    window.setAttribute(Qt::WA_Moved);
    QMdiSubWindow* frame = addSubWindow(&window);
    frame->setWindowIcon(icon);

    // A marker position: if the frame is still here after LoadFormPosition, no stored place was
    // applied and the cascade decides.
    const QPoint unplaced(-1, -1);
    frame->move(unplaced);
    window.setVisible(true);
    LoadFormPosition(*frame, window.m_setup.place, window.m_setup.size);
    if (frame->pos() == unplaced) {
        // At step 2 the offset is 8 + 2 * 26 = 60. With 100 by 20 pixels to spare the frame goes
        // to (60, 20), and a frame larger than the viewport goes to 0 instead of a negative
        // position.
        const int offset = CascadeStep / 3 + m_cascade * CascadeStep;
        const QSize spare = (viewport()->size() - frame->size()).expandedTo({0, 0});
        frame->move(std::min(offset, spare.width()), std::min(offset, spare.height()));
        TakePlaceAsGiven(*frame);
    }
    return window;
}

void Workspace::Present(Window& window)
{
    // Set before the frame is shown or activated, so that FrameActivated finds no change and the
    // call to Activated below is the single one, even when the frame was already active.
    m_current = &window;
    QMdiSubWindow* frame = window.ChildFrame();
    if (frame->isMinimized())
        frame->showNormal();
    frame->show();
    // What the window was given to show, such as a document's lines, may need more room than it opened with. Shown,
    // it has been polished, and nothing has been painted yet. A list's rows scroll instead.
    if (!window.KeptPlace().isList)
        GrowToContents(*frame);
    setActiveSubWindow(frame);
    Window::Guarded([&] { window.Activated(); });
}

void Workspace::FrameActivated(QMdiSubWindow* frame)
{
    // Coming back from a dialog or from another program activates the same frame again; that is no change of window.
    auto* window = frame ? dynamic_cast<Window*>(frame->widget()) : nullptr;
    // The exchange comes last in the condition: a null frame or a closed window leaves m_current
    // as it was, so returning to the same window afterwards is still no change.
    if (window && !window->IsClosed() && std::exchange(m_current, window) != window)
        Window::Guarded([&] { window->Activated(); });
}

QList<Window*> Workspace::Windows() const
{
    QList<Window*> windows;
    for (const QMdiSubWindow* frame : subWindowList(CreationOrder)) {
        if (auto* window = dynamic_cast<Window*>(frame->widget()); window && !window->IsClosed())
            windows += window;
    }
    return windows;
}

void Workspace::Tile()
{
    QList<QMdiSubWindow*> frames = subWindowList(CreationOrder);
    frames.removeIf([](const QMdiSubWindow* frame) { return frame->isMinimized() || frame->isHidden(); });
    int top = 0;
    for (QMdiSubWindow* frame : frames) {
        // The division is reached only with at least one frame in the list. It rounds down: three
        // frames in 500 pixels get 166 each, and 2 pixels stay free at the bottom.
        const int height = viewport()->height() / static_cast<int>(frames.size());
        frame->showNormal();
        frame->setGeometry(0, top, viewport()->width(), height);
        top += height;
    }
}

void Workspace::ArrangeMinimised()
{
    QPoint corner(0, viewport()->height());
    for (QMdiSubWindow* frame : subWindowList(CreationOrder)) {
        if (!frame->isMinimized())
            continue;
        // In a viewport 500 wide, frames 200 wide stand at 0 and 200; the third would end at 600
        // and starts a new row above. The test for x > 0 keeps a frame wider than the viewport
        // from leaving an empty row.
        if (corner.x() > 0 && corner.x() + frame->width() > viewport()->width())
            corner = {0, corner.y() - frame->height()};
        frame->move(corner.x(), corner.y() - frame->height());
        corner.rx() += frame->width();
    }
}

bool Workspace::CloseAll()
{
    // Stops at the first window that refuses; those closed before it stay closed. The list is a
    // copy, so closing frames does not disturb the loop.
    return std::ranges::all_of(Windows(), [](Window* window) { return window->Frame().close(); });
}

}
