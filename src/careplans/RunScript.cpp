#include "careplans/RunScript.h"

#include "careplans/MessageNumbers.h"
#include "foundation/data/Databases.h"
#include "platform/values/Dates.h"
#include "platform/widgets/TextBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vm::careplans {
namespace {

QLineEdit* Header(const QString& name, const QString& text)
{
    auto* box = Named(new QLineEdit(text), name, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setCursorPosition(0);
    TintLocked(*box);
    return box;
}

QLabel* Heading(const QString& name, const QString& text, const QString& tag)
{
    auto* label = Named(new QLabel(text), name, tag);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

/// The run's items as stored; none, after a report, when they cannot be read.
std::vector<RunItem> ReadItems(const QString& script)
{
    std::vector<RunItem> items;
    Attempt(Msg::CannotOpenRecords, [&] { items = LoadRunItems(DataDb(), script); });
    return items;
}

}

RunScript::RunScript(const FormArgs& args)
    : Window({.name = "RunScript", .caption = "Run Script", .icon = "call-start", .size = Twips{8400, 5400}}),
      m_args(args), m_run(ReadItems(args.header.script)), m_question(Named(new QLabel, "Question", "QuestionText")),
      m_options(new QWidget), m_choices(new QButtonGroup(this)),
      m_number(Named(new TextBox(TextBox::Holds::Figure), "NumericResponse")),
      m_text(Named(new QLineEdit, "TextResponse")),
      m_end(Named(new QLabel("End of Script"), "EndMessage", "EndMessage"))
{
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setMinimumHeight(m_question->fontMetrics().lineSpacing() * 4);
    m_question->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    QFont larger = m_question->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.2);
    m_question->setFont(larger);
    auto* optionList = new QVBoxLayout(m_options);
    optionList->setContentsMargins(0, 0, 0, 0);
    connect(m_number, &QLineEdit::editingFinished, this, [this] { m_number->setText(NumberAnswer(m_number->text())); });
    QFont bold = m_end->font();
    bold.setBold(true);
    m_end->setFont(bold);

    m_next = Command({.name = "cmdButton_0", .tag = "Next", .caption = "&Next", .icon = "go-next", .isDefault = true},
                     [this] { Next(); });
    m_close = Command({"cmdButton_1", "Close", "&Close"}, [this] { Finish(); });

    const RunHeader& header = args.header;
    auto* question = Column{Heading("Label2", "Question", "Question"), Grow(m_question)}.Panel();
    auto* response = Column{Heading("Label1", "Response", "Response"), m_options, m_number, m_text, Stretch()}.Panel();
    Named(question, "QuestionPanel");
    Named(response, "ResponsePanel");
    // clang-format off
    Lay(Column{
        Row{Form{Labelled("Customer", Header("CustomerName", header.account), "CustomerName"),
                 Labelled("Contact", Header("ContactName", header.contact), "ContactName"),
                 Labelled("Script", Header("ScriptName", header.script), "ScriptName")},
            Form{Labelled("Started", Header("Started", GeneralDate(header.started)), "Started"),
                 Labelled("Operator", Header("Operator", header.operatorId), "Operator")}},
        Grow(Row{Grow(question, 2), Grow(response, 1)}),
        Commands{m_end, Stretch(), m_next, m_close}});
    // clang-format on
    ShowQuestion();
}

void RunScript::Run(const FormArgs& args)
{
    RunScript(args).ShowModal();
}

void RunScript::ShowQuestion()
{
    ClearResponses();
    const RunItem* item = m_run.Current();
    m_question->setText(item ? item->prompt : QString());
    if (item) {
        switch (static_cast<ResponseType>(item->responseType)) {
        case ResponseType::Choice:
        case ResponseType::YesNo:
            ShowChoices(m_run.Choices());
            break;
        case ResponseType::Number:
            m_number->show();
            m_number->setFocus();
            break;
        case ResponseType::Text:
            m_text->show();
            m_text->setFocus();
            break;
        }
    }
    m_next->setVisible(!m_run.AtEnd());
    m_end->setVisible(m_run.AtEnd());
    if (m_run.AtEnd())
        m_close->setDefault(true);
}

void RunScript::ClearResponses()
{
    m_choices->setExclusive(false);
    for (QRadioButton* option : m_optionButtons) {
        option->setChecked(false);
        option->hide();
    }
    m_choices->setExclusive(true);
    for (QLineEdit* box : {m_number, m_text}) {
        box->clear();
        box->hide();
    }
}

void RunScript::ShowChoices(const QStringList& choices)
{
    while (m_optionButtons.size() < static_cast<size_t>(choices.size())) {
        auto* option = Named(new QRadioButton, QString("ResponseOption_%1").arg(m_optionButtons.size()));
        m_choices->addButton(option, static_cast<int>(m_optionButtons.size()));
        m_options->layout()->addWidget(option);
        m_optionButtons.push_back(option);
    }
    for (qsizetype index = 0; index < choices.size(); ++index) {
        QRadioButton* option = m_optionButtons[static_cast<size_t>(index)];
        option->setText(QString(choices[index]).replace("&", "&&"));
        option->show();
    }
    if (!m_optionButtons.empty() && !choices.isEmpty())
        m_optionButtons.front()->setFocus();
}

QString RunScript::GivenAnswer() const
{
    const RunItem* item = m_run.Current();
    if (!item)
        return {};
    switch (static_cast<ResponseType>(item->responseType)) {
    case ResponseType::Choice:
    case ResponseType::YesNo: {
        const QStringList choices = m_run.Choices();
        const int chosen = m_choices->checkedId();
        return chosen >= 0 && chosen < choices.size() ? choices[chosen] : QString();
    }
    case ResponseType::Number:
        return m_number->text().isEmpty() ? QString() : NumberAnswer(m_number->text());
    case ResponseType::Text:
        return m_text->text();
    }
    return {};
}

void RunScript::Next()
{
    if (m_run.AtEnd())
        return;
    m_run.StoreAnswer(GivenAnswer());
    m_run.Next();
    ShowQuestion();
}

void RunScript::Finish()
{
    // Before the last item, what stands on screen counts only once the user has left it with Next.
    if (m_run.AtEnd())
        m_run.StoreAnswer(GivenAnswer());
    if (m_args.records && Confirm(Msg::SaveRun) &&
        !Attempt(Msg::CannotSaveRun, [this] { SaveScriptHistory(DataDb(), m_args.header, m_run); }))
        return;
    accept();
}

}
