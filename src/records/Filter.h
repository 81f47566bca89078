#pragma once

#include "records/CriteriaBuilder.h"

class QRadioButton;

namespace vm::records {

/// The dialog that composes, saves and loads the filter of a list.
class Filter : public Window {
public:
    /// `captions` are those of the list's columns, in field order.
    Filter(const QString& table, const QStringList& captions);

    /// What the user ran, whether or not it can be; none after Close.
    std::optional<ListFilter> Ask();

private:
    void Run();
    void LoadFilters();
    void SaveFilter();
    void DeleteFilter();
    void ShowSavedFilter();
    void ClearCriteria();
    Key FilterKey() const;

    TableInfo m_table;
    CriteriaBuilder m_builder;
    QComboBox* m_sortField;
    QRadioButton* m_descending;
    QComboBox* m_name;
    /// The name whose filter was last loaded or saved, which leaving the box again must not load over the user's edits.
    QString m_shownName;
    ListFilter m_run;
};

}
