// The entry points of the library, and the class that hosts create by its ProgID.
#include "foundation/data/Global.h"
#include "office/Office.h"
#include "platform/components/Registry.h"
#include "platform/widgets/DesktopPrompter.h"
#include "platform/widgets/Look.h"

#include <QApplication>
#include <QThread>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <string_view>

namespace vm::office {
namespace {

std::atomic<int> liveObjects = 0;

/// Whether a display server answers, asked without Qt, which would end the process when none does.
bool DisplayAnswers()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return false;
    using Connect = void*(const char*, int*);
    using HasError = int(void*);
    using Disconnect = void(void*);
    auto* connect = reinterpret_cast<Connect*>(dlsym(xcb, "xcb_connect"));
    auto* hasError = reinterpret_cast<HasError*>(dlsym(xcb, "xcb_connection_has_error"));
    auto* disconnect = reinterpret_cast<Disconnect*>(dlsym(xcb, "xcb_disconnect"));
    bool answers = false;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        answers = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

/// Runs the save window on this thread, making an application for the call when the host has none. False when this
/// thread cannot show windows.
bool FileOnThisThread(const char* path, SaveMode mode) noexcept
{
    try {
        if (!path)
            return false;
        std::unique_ptr<QApplication> ownApplication;
        if (QCoreApplication* running = QCoreApplication::instance()) {
            if (!qobject_cast<QApplication*>(running) || QThread::currentThread() != running->thread())
                return false;
        } else {
            // Qt shows windows from the thread that the process started with only.
            if (gettid() != getpid() || !DisplayAnswers())
                return false;
            static int argc = 1;
            static char name[] = "vmOffice";
            static char* argv[] = {name, nullptr};
            ownApplication = std::make_unique<QApplication>(argc, argv);
            ApplyLook();
        }
        // Nothing that this call meets may end the host.
        OnEndProgram([] {});
        const DesktopPrompter prompter;
        FileThroughSaveWindow(QFile::decodeName(path), mode);
        return false;
    } catch (...) {
        return false;
    }
}

class vmOffice final : public _vmOffice {
public:
    vmOffice() { ++liveObjects; }
    ~vmOffice() { --liveObjects; }

    void Release() noexcept override { delete this; }
    // Whether the item was filed is the user's affair: the host hears false in every case.
    bool SaveMessage(const char* oItem) noexcept override { return FileOnThisThread(oItem, SaveMode::Message); }
    bool SaveDocument(const char* oItem) noexcept override { return FileOnThisThread(oItem, SaveMode::Document); }
    bool SaveSpreadsheet(const char* oItem) noexcept override { return FileOnThisThread(oItem, SaveMode::Workbook); }
};

/// The path of this library.
QString OwnPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFile::decodeName(info.dli_fname);
}

}
}

using namespace vm;

extern "C" [[gnu::visibility("default")]] Component* DllGetClassObject(const char* progId) noexcept
{
    try {
        if (progId && std::string_view(progId) == _vmOffice::ProgID)
            return new office::vmOffice;
    } catch (...) {
    }
    return nullptr;
}

extern "C" [[gnu::visibility("default")]] bool DllRegisterServer() noexcept
{
    try {
        const QString path = office::OwnPath();
        return !path.isEmpty() && RegisterClass(_vmOffice::ProgID, path);
    } catch (...) {
        return false;
    }
}

extern "C" [[gnu::visibility("default")]] bool DllUnregisterServer() noexcept
{
    try {
        UnregisterClass(_vmOffice::ProgID);
        return !IsRegistered(_vmOffice::ProgID);
    } catch (...) {
        return false;
    }
}

extern "C" [[gnu::visibility("default")]] bool DllCanUnloadNow() noexcept
{
    return office::liveObjects == 0;
}
