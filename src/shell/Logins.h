#pragma once

#include "foundation/windows/Window.h"

class QTreeWidget;

namespace vm::shell {

/// Who is logged in. An administrator can end another user's login, whose program then stops at its next list.
class Logins : public Window {
public:
    Logins();

private:
    void Activated() override;
    void FillLoginsList();
    void DeleteEntry();

    QTreeWidget* m_logins;
};

}
