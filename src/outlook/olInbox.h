#pragma once

#include "foundation/windows/Window.h"
#include "outlook/FolderTree.h"

namespace vm::outlook {

/// The inbox of each store, from which a message can be opened or filed.
class olInbox final : public Window {
public:
    olInbox();

private:
    void SaveSelected();

    FolderTree* m_tree;
};

}
