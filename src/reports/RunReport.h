#pragma once

#include "foundation/windows/Window.h"
#include "reports/Definitions.h"

class QTreeWidget;
class QLineEdit;

namespace vm::reports {

/// The reports by category, from which the user runs one.
class RunReport final : public Window {
public:
    RunReport();

    /// Asks the password, if the report has one. The destination that the report defaults to, or none when it may
    /// not be run.
    static std::optional<int> CheckReportAccess(const ReportKey& report);

protected:
    void Activated() override;

private:
    void LoadReportTree();
    void RunSelected();

    QTreeWidget* m_tree;
    bool m_treeLoaded = false;
};

/// Asks for a report's password. The typed text after OK; empty otherwise.
class Password final : public Window {
public:
    static QString Ask();

private:
    Password();

    QLineEdit* m_text;
};

}
