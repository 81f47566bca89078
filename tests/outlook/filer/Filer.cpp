// A third party's library of filing classes, built from the interface header alone.
#include "platform/components/Interfaces.h"

#include <cstdlib>
#include <string_view>

namespace {

class RefusingFiler final : public vm::_vmOutlook {
    void Release() noexcept override { delete this; }
    const char* SaveItem(const char*) noexcept override { return "The archive is full."; }
};

/// Leaves the message's path in the environment, for the test to see.
class NotingFiler final : public vm::_vmOffice {
    void Release() noexcept override { delete this; }
    bool SaveMessage(const char* oItem) noexcept override { return setenv("VM_FILED", oItem, 1) != 0; }
    bool SaveDocument(const char*) noexcept override { return false; }
    bool SaveSpreadsheet(const char*) noexcept override { return false; }
};

}

extern "C" [[gnu::visibility("default")]] vm::Component* DllGetClassObject(const char* progId) noexcept
{
    if (std::string_view(progId) == vm::_vmOutlook::ProgID)
        return new RefusingFiler;
    return new NotingFiler;
}
