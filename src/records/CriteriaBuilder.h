#pragma once

#include "foundation/windows/Window.h"
#include "records/Criteria.h"

class QPlainTextEdit;

namespace vm::records {

/// The controls with which a user composes criteria from a field, an operator and a value, or types them. A window
/// keeps one as a member, places its `Contents`, and adds its own command to clear them.
class CriteriaBuilder {
public:
    CriteriaBuilder(Window& window, const QString& table, std::vector<CriteriaField> fields);
    Q_DISABLE_COPY_MOVE(CriteriaBuilder)

    /// To be laid out once. Its Tags are SelFieldName, SelOperator, SelValue, ListValues, AndCriteria, OrCriteria and
    /// Criteria.
    Item Contents();

    const std::vector<CriteriaField>& Fields() const { return m_fields; }
    /// As the user sees them, with CR LF between the lines.
    QString Text() const;
    void SetText(const QString& criteria);
    /// As they are kept for every workstation, and shown again from that.
    QString StoredText() const;
    void SetStoredText(const QString& stored);

private:
    void AddLine(const QString& connective);
    void ListValues();

    Window& m_window;
    QString m_table;
    std::vector<CriteriaField> m_fields;
    QComboBox* m_field;
    QComboBox* m_operator;
    QStringList m_values;
    ChoiceBox* m_value;
    QPlainTextEdit* m_criteria;
};

}
