#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::inline windows {

/// Keeps a contact box to the account box that it belongs to, in a window that is no record window. When the account
/// changes, by hand or by its pick button, the contact box lists the new account's contacts at its next drop-down and
/// keeps a contact of the former account only where it is one of the new one's too. `changed` runs after every change
/// of account or contact, so that what the window shows of the contact is of this one alone.
void KeepContactOfAccount(Window& window, QLineEdit& account, ChoiceBox& contact, Window::Handler changed = {});

}
