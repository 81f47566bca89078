/*
 * Collects the details of one new field, checks them and has AppendCustomField add it to the table
 * named at construction. The chosen type governs the size box: a text field takes a size from 1 to
 * 255, and for other types the box is disabled and holds 0. The size is checked when the user
 * leaves its box and again on saving, and the dialog closes once the field has been added.
 */
#include "records/CField2.h"

#include "foundation/data/Databases.h"
#include "platform/values/Numbers.h"
#include "records/MessageNumbers.h"
#include "records/TableDesign.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vm::records {
namespace {

constexpr int LongestText = 255;

// The box is filled in this order, so its index is also the index into this table. Sorting one
// without the other would save the wrong type.
constexpr std::pair<const char*, FieldType> Types[] = {
    {"Boolean", FieldType::Boolean}, {"Byte", FieldType::Byte},         {"Integer", FieldType::Integer},
    {"Long", FieldType::Long},       {"Currency", FieldType::Currency}, {"Single", FieldType::Single},
    {"Double", FieldType::Double},   {"Date/Time", FieldType::Date},    {"Text", FieldType::Text},
};

// The focus moves first, so that the user is back at the control to be corrected once the message
// is gone.
void Refuse(QWidget& control, MessageNumber message)
{
    control.setFocus();
    ShowMessage(message);
}

}

CField2::CField2(const QString& table)
    : Window({.name = "CField2",
              .windowKey = "Custom Field",
              .caption = "Custom Field Details",
              .size = Twips{6600, 3000}}),
      m_table(table), m_name(Named(new QLineEdit, "CFieldName", "FieldName")),
      m_type(Named(new QComboBox, "CFieldType", "DataType")), m_size(Named(new QLineEdit, "CFieldSize", "FieldSize")),
      m_caption(Named(new QLineEdit, "FieldCaption", "FieldCaption")),
      m_toolTip(Named(new QLineEdit, "ToolTipText", "ToolTipText")),
      m_mandatory(Named(new QCheckBox("Mandatory Field"), "Mandatory", "Mandatory"))
{
    for (const auto& [name, type] : Types)
        m_type->addItem(name);
    m_type->setCurrentIndex(-1);
    // clang-format off
    Lay(Column{
        Form{Labelled("Field Name", m_name, "FieldName"),
             Labelled("Field Data Type", m_type, "DataType"),
             Labelled("Field Size", m_size, "FieldSize"),
             Labelled("Field Caption", m_caption, "FieldCaption"),
             Labelled("Tool Tip Text", m_toolTip, "ToolTipText"),
             m_mandatory},
        Commands{Command({.name = "ListCommand_0", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { SaveCustomField(); }),
                 CloseCommand("ListCommand_1")}});
    // clang-format on

    TypeChosen();
    // Connected after the first call above, which sets the size box for the state with no type
    // chosen.
    On(m_type, &QComboBox::currentIndexChanged, [this] { TypeChosen(); });
    On(m_name, &QLineEdit::editingFinished, [this] {
        // The name serves as the caption unless one has been entered; a later change of name
        // leaves the caption alone.
        if (m_caption->text().isEmpty())
            m_caption->setText(m_name->text());
    });
    On(m_size, &QLineEdit::editingFinished, [this] {
        // `setText` clears the modified mark, so sizes filled in by TypeChosen are not checked
        // here. The mark is cleared before the check because a message takes the focus away, which
        // can end the editing again and would repeat the refusal.
        if (m_size->isModified() && !IsClosed()) {
            m_size->setModified(false);
            CheckSize();
        }
    });
}

bool CField2::IsText() const
{
    // The index is -1 while no type is chosen, so it is tested before it is used on the table.
    return m_type->currentIndex() >= 0 && Types[m_type->currentIndex()].second == FieldType::Text;
}

void CField2::TypeChosen()
{
    m_size->setEnabled(IsText());
    // A change of type discards the size entered before, even between two visits to Text.
    m_size->setText(IsText() ? "10" : "0");
}

bool CField2::CheckSize()
{
    const qint64 size = LeadingInteger(m_size->text());
    // 1 and 255 pass; 0 and 256 are refused.
    const bool fits = size >= 1 && size <= LongestText;
    if (!fits)
        Refuse(*m_size, Msg::FieldSizeOutOfRange);
    return fits;
}

void CField2::SaveCustomField()
{
    if (m_name->text().trimmed().isEmpty())
        return Refuse(*m_name, Msg::FieldNeedsName);
    if (m_type->currentIndex() < 0)
        return Refuse(*m_type, Msg::FieldNeedsType);
    // A size that reads as 0 gets a message of its own, while 300 or -1 goes on to the range
    // check.
    if (IsText() && LeadingInteger(m_size->text()) == 0)
        return Refuse(*m_size, Msg::FieldNeedsSize);
    if (IsText() && !CheckSize())
        return;

    // The cast loses nothing: a text size has passed the range check, and other types carry the 0
    // from TypeChosen. The name is trimmed, but caption and tip are kept as typed.
    const CustomField field{.name = m_name->text().trimmed(),
                            .type = Types[m_type->currentIndex()].second,
                            .size = static_cast<int>(LeadingInteger(m_size->text())),
                            .mandatory = m_mandatory->isChecked(),
                            .caption = m_caption->text(),
                            .toolTip = m_toolTip->text()};
    // After a failure the dialog stays open with its entries, so the user can correct them and
    // save again.
    if (Attempt(Msg::CannotAddField, [&] { AppendCustomField(DataDb(), DefinitionsDb(), m_table, field); }))
        accept();
}

}
