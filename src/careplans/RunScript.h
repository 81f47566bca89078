#pragma once

#include "careplans/ScriptRun.h"
#include "foundation/windows/Window.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vm::careplans {

/// Takes the user through a call script, one question at a time, and at the end keeps the answers, when asked to.
class RunScript final : public Window {
public:
    struct FormArgs {
        RunHeader header;
        /// A test run keeps nothing.
        bool records = true;
    };

    static void Run(const FormArgs& args);

    /// The run, for tests that look at it.
    const ScriptRun& State() const { return m_run; }

private:
    explicit RunScript(const FormArgs& args);

    void ShowQuestion();
    void ClearResponses();
    void ShowChoices(const QStringList& choices);
    QString GivenAnswer() const;
    void Next();
    void Finish();

    FormArgs m_args;
    ScriptRun m_run;
    QLabel* m_question;
    QWidget* m_options;
    QButtonGroup* m_choices;
    std::vector<QRadioButton*> m_optionButtons;
    QLineEdit* m_number;
    QLineEdit* m_text;
    QLabel* m_end;
    QPushButton* m_next;
    QPushButton* m_close;
};

}
