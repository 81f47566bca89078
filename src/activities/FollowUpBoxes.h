#pragma once

#include "activities/FollowUp.h"
#include "foundation/windows/Window.h"

class QLabel;
class QLineEdit;

namespace vm {
inline namespace widgets {
class ChoiceBox;
class DateBox;
}
}

namespace vm::activities {

/// The follow-up controls that both activity windows show on a tab of their own.
class FollowUpBoxes {
public:
    /// `dateName` is the date box's name in the window.
    FollowUpBoxes(Window& window, const QString& dateName);

    Item Contents() const;
    FollowUp Read() const;
    void Clear();
    /// Today, now and the current user, in whichever of them is empty.
    void FillDefaults();
    QString DateText() const;

private:
    DateBox* m_date;
    QLineEdit* m_time;
    ChoiceBox* m_user;
    ChoiceBox* m_type;
    QLabel* m_picture;
    QLineEdit* m_description;
};

/// Shows the picture of an activity type, or nothing.
void ShowTypePicture(QLabel& picture, const QString& code);
QLabel* TypePicture(const QString& name);

}
