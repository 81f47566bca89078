/*
 * Lets the user compose criteria and a sort order for one table, and keeps them under a name in
 * the Filters table. Picking or typing a name loads its stored row into the criteria builder and
 * the sort box; Run puts what they hold into m_run and accepts the dialog, and Ask returns it.
 * m_shownName ties these steps together: loading and saving set it, and it decides whether leaving
 * the name box loads again.
 */
#include "records/Filter.h"

#include "foundation/data/Deleting.h"
#include "foundation/data/Lookups.h"
#include "records/MessageNumbers.h"

#include <QLineEdit>
#include <QRadioButton>

namespace vm::records {
namespace {

/// Filters are stored under this many characters of their table's name.
constexpr int TableKeyLength = 10;

}

Filter::Filter(const QString& table, const QStringList& captions)
    : Window({.name = "Filter", .caption = "Filter", .icon = "view-filter", .size = Twips{9600, 6900}}),
      m_table(DatabaseOf(table).Table(table)), m_builder(*this, table, FieldsByCaption(m_table, captions)),
      m_sortField(Named(new QComboBox, "cboOrderByField", "SortBy")),
      m_descending(Named(new QRadioButton("Desc"), "optOrder_1", "Descending")),
      m_name(Named(new QComboBox, "filters", "FilterName"))
{
    // This entry takes index 0, so a field's index in the box is its position counted from 1: the
    // third field has index 3.
    m_sortField->addItem("(none)");
    for (const CriteriaField& field : m_builder.Fields())
        m_sortField->addItem(field.shownName);
    auto* ascending = Named(new QRadioButton("Asc"), "optOrder_0", "Ascending");
    ascending->setChecked(true);
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes typed text by default, which could turn a new name into that
    // of a stored filter.
    m_name->setCompleter(nullptr);

    const auto clear = [this] {
        m_name->clearEditText();
        m_shownName.clear();
        m_builder.SetText({});
    };
    // clang-format off
    Lay(Column{
        m_builder.Contents(),
        Form{Labelled("Sort By: ", Row{Grow(m_sortField), ascending, m_descending}, "SortBy"),
             Labelled("Filter Name",
                      Row{Grow(m_name),
                          Command({"filterbutton_0", "Save", "Sa&ve Filter"}, [this] { SaveFilter(); }),
                          Command({"filterbutton_1", "Delete", "&Delete Filter"}, [this] { DeleteFilter(); })},
                      "FilterName")},
        Commands{Command({"cmdClear", "Clear", "Clear"}, clear), Stretch(),
                 Command({"cmdRunQuery", "Run", "Run"}, [this] { Run(); }), CloseCommand("cmdClose", "Close", "Close")}});
    // clang-format on

    LoadFilters();
    On(m_name, &QComboBox::activated, [this] { ShowSavedFilter(); });
    // This signal also comes when the box merely loses the focus, hence the comparison.
    On(m_name->lineEdit(), &QLineEdit::editingFinished, [this] {
        if (m_name->currentText() != m_shownName)
            ShowSavedFilter();
    });
}

std::optional<ListFilter> Filter::Ask()
{
    return ShowModal() ? std::optional(m_run) : std::nullopt;
}

/// Faulty criteria are handed back too: the list reports them, shows no rows, and tries them again at each Refresh.
void Filter::Run()
{
    // The index is -1 while the sort box is blank, as ClearCriteria leaves it; the list then gets
    // 0, as for "(none)".
    m_run = {TranslateCaptions(m_builder.Text(), m_builder.Fields()),
             {std::max(m_sortField->currentIndex(), 0), m_descending->isChecked()}};
    accept();
}

Key Filter::FilterKey() const
{
    // A table called CustomerOrders has its filters under "CustomerOr".
    return {m_table.name.left(TableKeyLength), m_name->currentText()};
}

void Filter::LoadFilters()
{
    const QSignalBlocker loadsNothing(m_name);
    m_name->clear();
    m_name->addItems(
        FillList("SELECT * FROM Filters WHERE FilterTable = ?", Filters::FilterName, {FilterKey().front()}));
    // Filling an empty combo box makes its first entry current, so the shown name has to be put
    // back. The search ignores case and gives -1 for a name that is not listed; the edit text then
    // restores the name exactly as m_shownName has it.
    m_name->setCurrentIndex(m_name->findText(m_shownName, Qt::MatchFixedString));
    m_name->setEditText(m_shownName);
}

void Filter::SaveFilter()
{
    const QString name = m_name->currentText();
    if (name.trimmed().isEmpty()) {
        ShowMessage(Msg::FilterNeedsName);
        m_name->setFocus();
    } else if (SaveRecordFromArray(Filters::Table, {FilterKey().front().Text(), name, m_builder.StoredText(), "",
                                                    QString::number(m_sortField->currentIndex())})) {
        // Must be set before LoadFilters, which puts this name back into the box.
        m_shownName = name;
        LoadFilters();
        SetStatusMessage(Msg::FilterSaved);
    }
}

void Filter::DeleteFilter()
{
    if (m_name->currentText().isEmpty())
        return;
    if (DeleteRecord(Filters::Table, FilterKey())) {
        m_shownName.clear();
        LoadFilters();
        SetStatusMessage(Msg::FilterDeleted);
    }
    ClearCriteria();
}

void Filter::ShowSavedFilter()
{
    // Set before the lookup, so a name with no stored filter counts as shown too: the criteria
    // stay as they are, ready to be saved under it.
    m_shownName = m_name->currentText();
    if (m_shownName.isEmpty()) {
        ClearCriteria();
    } else if (const auto saved = DataDb().Find(Filters::Table, FilterKey())) {
        m_builder.SetStoredText((*saved)[Filters::Criteria].Text());
        m_sortField->setCurrentIndex(static_cast<int>((*saved)[Filters::SortField].Integer()));
    }
}

void Filter::ClearCriteria()
{
    m_builder.SetText({});
    m_sortField->setCurrentIndex(-1);
}

}
