#pragma once

#include "foundation/windows/Window.h"
#include "messaging/MessageList.h"

class QCheckBox;

namespace vm::messaging {

/// The current user's messages; an administrator may list everybody's.
class Inbox final : public Window {
public:
    Inbox();

private:
    void Activated() override;
    void Reload();
    void OpenSelected();
    void DeleteSelected();

    MessageList* m_list;
    QCheckBox* m_showAll;
};

}
