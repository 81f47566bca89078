#pragma once

#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::shell {

/// Edits one row of Activity Log Options: which activity an event writes, if any.
class LogOptions : public Window {
public:
    struct FormArgs {
        QString category;
        QString keyValue;
        QString activityType;
        QString description;
        QString duration;
        QString cost;
    };

    /// True when the row was saved.
    static bool Edit(const FormArgs& row);

private:
    explicit LogOptions(const FormArgs& row);
    void ShowPicture();
    void Save();

    QLineEdit* m_category;
    QLineEdit* m_keyValue;
    ChoiceBox* m_activityType;
    QLineEdit* m_description;
    QLineEdit* m_duration;
    QLineEdit* m_cost;
    QString m_storedCost;
    QString m_shownCost;
    QLabel* m_picture;
};

}
