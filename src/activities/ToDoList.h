#pragma once

#include "foundation/windows/TableGrid.h"
#include "foundation/windows/Window.h"

class QTabBar;

namespace vm::activities {

/// What is due for the logged-in user: scheduled activities up to the end of today, the open service requests
/// allocated to the user, and the request activities due by today. The lists are read again at each activation.
class ToDoList : public Window {
public:
    ToDoList();

protected:
    void Activated() override;
    void Closing() override;

private:
    void ShowToDoTab();
    void OpenToDoItem();
    void Print();
    QString TabTable() const;

    QTabBar* m_tabs;
    TableGrid* m_grid;
    QPushButton* m_open;
};

/// The SELECT of a tab's table and its parameters, for the user on that day.
std::pair<QString, Parameters> ToDoSelection(const QString& table, const QString& user, QDate today);

}
