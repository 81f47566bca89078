#pragma once

#include "platform/components/Interfaces.h"

#include <QString>

#include <memory>
#include <stdexcept>

// Which library holds which class, kept in the user's settings.
namespace vm::inline components {

class ComponentError : public std::runtime_error {
public:
    explicit ComponentError(const QString& text) : std::runtime_error(text.toStdString()) {}

    QString Text() const { return QString::fromUtf8(what()); }
};

/// Answers false when the settings cannot be written.
bool RegisterClass(const QString& progId, const QString& library);
void UnregisterClass(const QString& progId);
bool IsRegistered(const QString& progId);

struct Releaser {
    void operator()(Component* component) const { component->Release(); }
};

template <typename Interface>
using Instance = std::unique_ptr<Interface, Releaser>;

/// Loads the class's library, which then stays loaded, and has it make an object. Throws `ComponentError`.
Instance<Component> CreateObject(const QString& progId);

template <typename Interface>
Instance<Interface> CreateObject()
{
    return Instance<Interface>(static_cast<Interface*>(CreateObject(Interface::ProgID).release()));
}

}
