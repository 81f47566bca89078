/*
 * Maps each ProgID to a library path in the settings and creates objects through that library's
 * entry point.
 */
#include "platform/components/Registry.h"

#include "platform/system/Settings.h"

#include <dlfcn.h>

namespace vm::inline components {

namespace {

constexpr QLatin1String Section("Classes");

}

bool RegisterClass(const QString& progId, const QString& library)
{
    // The path is made absolute here because `CreateObject` refuses any other.
    return SaveSetting(Section, progId, QFileInfo(library).absoluteFilePath());
}

void UnregisterClass(const QString& progId)
{
    DeleteSetting(Section, progId);
}

bool IsRegistered(const QString& progId)
{
    // Tells only that an entry exists; loading the library can still fail.
    return !GetSetting(Section, progId).isEmpty();
}

Instance<Component> CreateObject(const QString& progId)
{
    // Anything but a full path would be searched for, and might find somebody else's code.
    const QString path = GetSetting(Section, progId);
    if (!path.startsWith('/'))
        throw ComponentError(QStringLiteral("The class %1 is not registered.").arg(progId));

    // RTLD_NOW makes unresolved symbols fail here rather than at a later call. The handle is not
    // closed, as the object's code lives in the library.
    void* library = dlopen(QFile::encodeName(path), RTLD_NOW | RTLD_LOCAL);
    void* entryPoint = library ? dlsym(library, "DllGetClassObject") : nullptr;
    if (!entryPoint)
        throw ComponentError(QStringLiteral("The class %1 cannot be loaded: %2").arg(progId, dlerror()));
    Instance<Component> object(reinterpret_cast<ClassEntryPoint*>(entryPoint)(progId.toUtf8()));
    if (!object)
        throw ComponentError(QStringLiteral("%1 does not hold the class %2.").arg(path, progId));
    return object;
}

}
