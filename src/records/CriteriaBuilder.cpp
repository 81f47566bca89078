/*
 * Lets the user put criteria together line by line or type them freely; the text box holds the one
 * copy that counts. AddLine formats the chosen field, operator and value through ConditionLine and
 * appends the result, and ListValues fills the value box from the table's data. Text and SetText
 * deal in what is shown, their stored counterparts in the form that is kept.
 */
#include "records/CriteriaBuilder.h"

#include "foundation/data/Databases.h"
#include "platform/database/Dialect.h"
#include "platform/widgets/Progress.h"
#include "records/MessageNumbers.h"

#include <QPlainTextEdit>

namespace vm::records {

// The value box is given a function over `m_values` rather than a list, so it finds what
// ListValues has gathered by the time it asks. The function holds `this`, so the builder must stay
// where it is.
CriteriaBuilder::CriteriaBuilder(Window& window, const QString& table, std::vector<CriteriaField> fields)
    : m_window(window), m_table(table), m_fields(std::move(fields)),
      m_field(Named(new QComboBox, "cboField", "SelFieldName")),
      m_operator(Named(new QComboBox, "cboOperator", "SelOperator")),
      m_value(Named(new ChoiceBox([this] { return m_values; }), "cboValue", "SelValue")),
      m_criteria(Named(new QPlainTextEdit, "txtCriteria", "Criteria"))
{
    for (const CriteriaField& field : m_fields)
        m_field->addItem(field.shownName);
    m_operator->addItems({"=", "<>", ">", ">=", "<", "<=", "Like"});
    m_criteria->setTabChangesFocus(true);
}

Item CriteriaBuilder::Contents()
{
    // Commands are made by the owning window, as the builder is no window itself.
    const auto command = [this](const Window::CommandSetup& setup, Window::Handler handler) {
        return m_window.Command(setup, std::move(handler));
    };
    // clang-format off
    return Form{
        Labelled("Field Name:", m_field, "SelFieldName"),
        Labelled("Operator:", m_operator, "SelOperator"),
        Labelled("Value:",
                 Row{Grow(m_value), command({"cmdGetValues", "ListValues", "List &Possible Values", "view-list-text"},
                                            [this] { ListValues(); })},
                 "SelValue"),
        Commands{command({"cmdAnd", "AndCriteria", "&And into Criteria", "list-add"}, [this] { AddLine("And "); }),
                 command({"cmdOr", "OrCriteria", "&Or into Criteria", "list-add"}, [this] { AddLine(" Or "); }),
                 Stretch()},
        Labelled("Criteria: ", m_criteria, "Criteria")};
    // clang-format on
}

QString CriteriaBuilder::Text() const
{
    // The text box separates lines with a bare line feed, which is widened here to CR LF.
    return m_criteria->toPlainText().replace('\n', "\r\n");
}

void CriteriaBuilder::SetText(const QString& criteria)
{
    m_criteria->setPlainText(criteria);
}

QString CriteriaBuilder::StoredText() const
{
    return StoredCriteria(Text());
}

void CriteriaBuilder::SetStoredText(const QString& stored)
{
    SetText(ShownCriteria(stored));
}

void CriteriaBuilder::AddLine(const QString& connective)
{
    if (m_field->currentIndex() < 0)
        return;
    // The line shows the field's caption where it has one, so the text needs TranslateCaptions
    // before it is run.
    const QString line =
        ConditionLine(m_fields[m_field->currentIndex()], m_operator->currentText(), m_value->currentText());
    // The first line takes no connective, even if the And or Or button was pressed. A second one
    // gives `[City] = 'Rome'` and, on the next line, `And [Quantity] > 10`.
    SetText(Text().trimmed().isEmpty() ? line : Text() + "\r\n" + connective + line);
    m_field->setFocus();
}

void CriteriaBuilder::ListValues()
{
    // The old values go before anything else, so that a change of field or a failed query does not
    // leave another field's values on offer.
    m_values.clear();
    m_value->ForgetList();
    m_value->clearEditText();
    if (m_field->currentIndex() < 0)
        return;

    const BusyPointer busy;
    Progress progress(MessageText(Msg::ListingValues));
    // The query needs the field's own name, not its caption.
    const QString field = Bracketed(m_fields[m_field->currentIndex()].field.name);
    for (const Record& row : DatabaseOf(m_table).Select("SELECT DISTINCT " + field + " FROM " + Bracketed(m_table))) {
        if (!progress.Advance())
            break;
        // Null and blank values are passed over.
        if (const QString text = row[1].Text(); !text.trimmed().isEmpty())
            m_values += text;
    }
    m_value->FillList();
    // `value(0)` is an empty text when no values were found.
    m_value->setEditText(m_values.value(0));
    m_value->setFocus();
}

}
