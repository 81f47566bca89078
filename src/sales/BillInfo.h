#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace vm::inline windows {
class TableGrid;
}

namespace vm::sales {

/// Where one customer stands: billed, owed by age and not yet invoiced, and the lists behind those figures.
class BillInfo : public Window {
public:
    explicit BillInfo(const QString& customerName = {});

protected:
    void Activated() override;

private:
    void ComputeBillingSummary();
    void ShowBillingList();
    void TabChosen(int index);

    QLineEdit* m_customerName;
    std::map<QString, QLineEdit*> m_figures;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    TableGrid* m_grid;
    /// The table of the list tab last chosen; empty until one is.
    QString m_listTable;
};

}
