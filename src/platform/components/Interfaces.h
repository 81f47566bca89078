#pragma once

// All that a host and a component library share. It needs no Qt, and no exception crosses it.
// Items travel as the paths of their files, in the file system's encoding.
namespace vm::inline components {

/// What every class that is created by its ProgID has.
class Component {
public:
    /// Gives the object back to the library that made it.
    virtual void Release() noexcept = 0;

protected:
    ~Component() = default;
};

/// Files an item under a customer. Each method returns when the user has closed its window, and answers false.
class _vmOffice : public Component {
public:
    static constexpr const char* ProgID = "vmOSave.vmOffice";

    virtual bool SaveMessage(const char* oItem) noexcept = 0;
    virtual bool SaveDocument(const char* oItem) noexcept = 0;
    virtual bool SaveSpreadsheet(const char* oItem) noexcept = 0;

protected:
    ~_vmOffice() = default;
};

/// A third party's way of filing a message, which the inbox prefers to ours where it is registered.
class _vmOutlook : public Component {
public:
    static constexpr const char* ProgID = "vmOlSave.vmOutlook";

    /// Answers null, or the reason for a failure as UTF-8 that lasts until the object is released.
    virtual const char* SaveItem(const char* item) noexcept = 0;

protected:
    ~_vmOutlook() = default;
};

/// The type of a library's entry point `DllGetClassObject`: a new object of the class, or null if it has no such class.
using ClassEntryPoint = Component*(const char* progId) noexcept;
/// The type of its entry points `DllRegisterServer` and `DllUnregisterServer`, which answer whether they succeeded, and
/// `DllCanUnloadNow`, which answers whether no object of the library is alive.
using ServerEntryPoint = bool() noexcept;

}
