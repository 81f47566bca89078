#pragma once

#include "foundation/windows/Window.h"

class QRadioButton;

namespace vm::statistics {

/// Where statistics start: a table to cross-tabulate afresh, or a saved profile to open.
class Statistics : public Window {
public:
    Statistics();

private:
    void FillStatisticsLists();
    void Run();

    QRadioButton* m_fromTable;
    QComboBox* m_tables;
    QComboBox* m_profiles;
};

/// The tables that statistics may read: those the user may view, without the system's own.
QStringList StatisticsTables();

}
