#pragma once

#include "foundation/windows/RecordWindow.h"

class QTabWidget;
class QToolButton;

namespace vm::inline windows {
class TableGrid;
}

namespace vm::service {

/// A service contract, with the inventory items that it covers and the requests charged to it. Its usage is
/// shown, never written: closing and re-opening a request change it.
class Contract final : public RecordWindow {
public:
    Contract();

protected:
    void Activated() override;

private:
    void InitRecordForm() override;
    void AdjustWrite(FieldValues& fields) override;

    void ShowTabList();
    void AddItem();
    void RemoveItem();

    QTabWidget* m_tabs;
    TableGrid* m_grid;
    QWidget* m_list;
    QToolButton* m_add;
    QToolButton* m_remove;
};

}
