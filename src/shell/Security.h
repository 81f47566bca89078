#pragma once

#include "foundation/data/Global.h"
#include "foundation/windows/Window.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace vm::shell {

/// One user's four rights on each table. They apply from the user's next login.
class Security : public Window {
public:
    /// Shows the rights of that id, which need not be saved yet.
    static void ShowFor(const QString& userId);

private:
    Security();
    void Activated() override;
    void LoadUserLevels();
    void ShowRights();
    void StoreRight(int index);
    void Save();

    QLineEdit* m_userId;
    QListWidget* m_tables;
    std::array<QCheckBox*, 4> m_rights{};
    /// One for each line of the list.
    std::vector<TableAccess> m_levels;
    bool m_loaded = false;
    QPushButton* m_save = nullptr;
};

}
