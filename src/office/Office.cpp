#include "office/Office.h"

#include "foundation/data/Databases.h"
#include "office/frmSave.h"

#include <QScopeGuard>

namespace vm::office {

bool FileThroughSaveWindow(const QString& path, SaveMode mode) noexcept
{
    try {
        const auto closing = qScopeGuard(CloseDatabases);
        // The window opens also when the definitions cannot be had; the filing then goes without them.
        (void)OpenDefinitionsDatabase();
        std::unique_ptr<OfficeItem> item;
        try {
            item = OpenItem(path, mode);
        } catch (const std::runtime_error& error) {
            Prompts().Show(
                {.title = "Save Office Item in Velmora",
                 .text = "The item cannot be filed, because it cannot be read.\n\n" + QString::fromUtf8(error.what())});
            return false;
        }
        frmSave window(*item);
        window.ShowModal();
        return window.Filed();
    } catch (...) {
        // Whatever happens here is the library's own business; the host only learns that the call has ended.
        return false;
    }
}

}
