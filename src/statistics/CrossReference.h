#pragma once

#include "platform/widgets/Grid.h"
#include "records/CriteriaBuilder.h"
#include "statistics/CrossTable.h"
#include "statistics/Profiles.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace vm::statistics {

/// The window that cross-tabulates one table by two of its fields, and prints, saves and charts the result.
class CrossReference : public Window {
public:
    enum class Opening { Table, Profile };
    struct FormArgs {
        Opening opening = Opening::Table;
        /// The table's name, or the profile's.
        QString name;
    };

    explicit CrossReference(const FormArgs& args);

    const CrossTable& Result() const { return m_result; }

private:
    /// The controls of one axis.
    struct AxisControls {
        QComboBox* field;
        QLabel* optionLabel;
        QListWidget* options;
        QPushButton* selectOn;
        QPushButton* selectOff;
    };

    Item AxisOptions(AxisControls& axis, const QString& prefix);
    void FillFieldLists();
    void AxisChosen(AxisControls& axis, const QString& prefix);
    std::optional<AxisChoice> Choice(const AxisControls& axis) const;
    bool IsCoded(const AxisControls& axis) const;
    bool IsGrouped(const AxisControls& axis) const;
    Calculation ChosenCalculation() const;

    void Calculate();
    void ShowResult();
    void ClearResult();
    bool HasResult();
    void SaveAs();
    void PrintResult();
    /// "Count of ", "Sum of " or "Average of ", and the field of the calculation.
    QString CalculationHeading() const;
    /// The axis's field, and its grouping by dates when it has one.
    QString AxisTitle(const AxisControls& axis) const;
    void DisplayGraph();
    void SaveProfile();
    void DeleteProfile();
    void LoadStatisticsProfile(const Profile& profile);

    QString m_table;
    std::vector<FieldInfo> m_fields;
    std::optional<Profile> m_profile;
    records::CriteriaBuilder m_builder;
    AxisControls m_x;
    AxisControls m_y;
    std::array<QRadioButton*, 3> m_calculation;
    QComboBox* m_calculationField;
    QTabWidget* m_tabs;
    Grid* m_grid;
    QLineEdit* m_profileName;
    QPushButton* m_graph;
    CrossTable m_result;
};

}
