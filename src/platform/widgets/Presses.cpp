/*
 * `Press` runs its work through `Run`, which refuses a second piece while the first holds the
 * flag.
 */
#include "platform/widgets/Presses.h"

#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QScopeGuard>

namespace vm::inline widgets {

bool PressGuard::Run(const std::function<void()>& work)
{
    if (*m_working)
        return false;
    const std::shared_ptr<bool> working = m_working;
    *working = true;
    // Clears the flag even if `work` throws, and after `held` has ended.
    const auto ended = qScopeGuard([working] { *working = false; });
    const DeletionsHeld held;
    work();
    return true;
}

bool PressGuard::Press(const std::function<void()>& work)
{
    return Run([&] {
        work();
        // Still inside `Run`, so a press handled here finds the flag set.
        QApplication::processEvents();
    });
}

}
