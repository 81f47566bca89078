#pragma once

#include <functional>
#include <memory>

namespace vm::inline widgets {

/// Lets the commands of one window work one at a time, once for each press. A press made while one works, such as the
/// second click of a quick double-click, a held Enter or a click while a page prints, waits in the desktop's queue; it
/// is taken from there before the work ends and passed over, so that what the work printed, sent or stored is not done
/// again. A press after the work has ended runs it again. Meanwhile no window is deleted (`DeletionsHeld`): a window
/// that the work closed goes once the press has returned, so that the handler that made it, such as a grid's
/// double-click, goes on in a widget that is still there.
class PressGuard {
public:
    /// Runs `work` for a press, unless work of this guard is under way; false when the press was passed over.
    bool Press(const std::function<void()>& work);
    /// Runs `work` that no press started, such as painting a page after a resize, unless work of this guard is under
    /// way. It takes nothing from the queue.
    bool Run(const std::function<void()>& work);
    bool Working() const { return *m_working; }

private:
    /// Shared with the work under way, which may outlive the guard's window.
    std::shared_ptr<bool> m_working = std::make_shared<bool>(false);
};

}
