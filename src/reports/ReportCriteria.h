#pragma once

#include "foundation/windows/Window.h"
#include "reports/Formula.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace vm::reports {

/// Asks for a report's criteria, one row for each of its selection items, and for where it goes, and runs it.
/// It stays open, so that the report can be run again with other answers.
class ReportCriteria final : public Window {
public:
    struct FormArgs {
        ReportKey report;
        /// 0 the preview window, 1 the printer, 2 a file.
        int destination = 0;
    };

    static void Ask(const FormArgs& args);

    explicit ReportCriteria(const FormArgs& args);

    /// Builds the rows from the report's items, and fits the window to them.
    void BuildCriteriaPrompts();

protected:
    void Activated() override;
    bool MayClose() override { return !m_running; }

private:
    struct Prompt {
        SelectionItem item;
        std::optional<PromptKind> kind;
        QLineEdit* table = nullptr;
        QLineEdit* field = nullptr;
        QLineEdit* op = nullptr;
        QWidget* first = nullptr;
        QWidget* second = nullptr;
    };

    void AddPromptRow(const SelectionItem& item);
    QWidget* ValueControl(const SelectionItem& item, PromptKind kind, const QString& tag);
    QWidget* LookupControl(const SelectionItem& item, const QString& tag);
    QStringList ListEntries(const SelectionItem& item) const;
    PromptRow RowOf(const Prompt& prompt) const;
    int DestinationCode() const;
    void RunSelectedReport();
    /// Whether the layout file is in the data folder; tells the user when it is not.
    bool CheckReportFile(const QString& file) const;
    void Run(const ReportKey& report, const QString& file, const QString& formula);

    const FormArgs m_args;
    QWidget* m_criteria;
    QGridLayout* m_rows;
    QRadioButton* m_destinations[3];
    QPushButton* m_run;
    QPushButton* m_close;
    std::vector<Prompt> m_prompts;
    /// The next free element of each array of value controls, by kind.
    int m_counts[5] = {};
    bool m_running = false;
};

/// The type of a field of the business database.
std::optional<FieldType> BusinessFieldType(const QString& table, const QString& field);

}
