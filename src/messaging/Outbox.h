#pragma once

#include "foundation/windows/Window.h"
#include "messaging/MessageList.h"

namespace vm::messaging {

/// The current user's messages queued for the outside gateway, from which one can be withdrawn.
class Outbox final : public Window {
public:
    struct FormArgs {
        /// Every user's queued messages.
        bool allUsers = false;
    };

    Outbox() : Outbox(FormArgs{}) {}
    explicit Outbox(FormArgs args);

private:
    void Reload();
    bool DeleteSelectedMessage();

    FormArgs m_args;
    MessageList* m_list;
};

}
