#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::inline windows {
class TableGrid;
}
class QTabWidget;
class QToolButton;

namespace vm::accounts {

/// A piece of work for an account, with its dates, hours and costs, and the activities that name it.
class Project : public RecordWindow {
public:
    Project();

private:
    void Activated() override;
    void TabChosen(int index);
    /// The activity table of the list in view; empty while another tab is chosen.
    QString ActivityTable() const;
    void ShowActivities();
    void ShowHours();
    void ShowAmount(int position);

    /// A new project is saved first, when the user agrees; false when it is not stored.
    bool EnsureSaved();
    void AddActivity();
    void EditActivity();
    void DeleteActivity();

    QTabWidget* m_tabs;
    TableGrid* m_grid;
    QWidget* m_activities;
    QToolButton* m_add;
    QToolButton* m_edit;
    QToolButton* m_remove;
};

}
