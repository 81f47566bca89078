/*
 * Takes a text from one of several boxes, finds the customer account it leads to and opens that
 * account's form. Box builds each line and keeps its edit in m_boxes, which the other methods read
 * by SearchBy key. RunSearch chooses the filled box, checks the user's rights, then alternates
 * OpenAccount and PickInto until an account opens or the user gives up. A line's pick button makes
 * the same check, picks a value and runs the same search.
 */
#include "records/Search.h"

#include "foundation/data/Rights.h"
#include "foundation/windows/Navigation.h"
#include "records/MessageNumbers.h"
#include "records/TableLookup.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace vm::records {
namespace {

QRadioButton* Option(int index, const QString& caption, const QString& tag)
{
    auto* option = Named(new QRadioButton(caption), QString("SearchOption_%1").arg(index), tag);
    option->setChecked(index == 0);
    return option;
}

}

Search::Search()
    : Window({.name = "Search",
              .caption = "Velmora Search Form",
              .icon = "edit-find",
              .place = {"Search Form"},
              .size = Twips{5730, 5475}})
{
    using enum SearchBy;
    // clang-format off
    Lay(Column{
        Row{Grow(Form{Box(Customer, "Customer Name:", "CustomerName", "LookupCustomer"),
                      Box(Contact, "Contact Name:", "ContactName", "LookupContact"),
                      Box(Telephone, "Telephone No:", "TelephoneNo"),
                      Box(Email, "Email Address:", "EmailAddress"),
                      Box(Order, "Sales Order No:", "OrderNo", "LookupOrder"),
                      Box(Quotation, "Quotation No:", "QuotationNo", "LookupQuotation"),
                      Box(Request, "Service Request No:", "RequestNo", "LookupRequest"),
                      Box(Contract, "Service Contract No:", "ContractNo", "LookupContract"),
                      Box(Rma, "RMA No:", "RMANo", "LookupRMA"),
                      Box(InventoryItem, "Item Id:", "ItemId", "LookupItem")}, 3),
            Group{"Show", "Show",
                  Column{Option(0, "Customer Profile", "ShowCustomer"), Option(1, "Contact Person", "ShowContact"),
                         Option(2, "Sales Order", "ShowOrder"), Option(3, "Quotation", "ShowQuotation"),
                         Option(4, "Service Request", "ShowRequest"), Option(5, "Service Contract", "ShowContract"),
                         Option(6, "RMA", "ShowRMA"), Option(7, "Item", "ShowItem")},
                  "Frame1"}},
        Commands{Command({.name = "Searchf", .tag = "Search", .caption = "&Search", .isDefault = true},
                         [this] { RunSearch(); }),
                 CloseCommand("Cancelf", "Cancel")}});
    // clang-format on
}

// Builds one labelled line and registers its edit in m_boxes under the search it stands for.
// Without a pickTag the line gets no pick button.
Item Search::Box(SearchBy by, const QString& label, const QString& tag, const QString& pickTag)
{
    auto* box = m_boxes[by] = Named(new QLineEdit, QString("DataField_%1").arg(static_cast<int>(by)), tag);
    box->setMinimumWidth(24 * fontMetrics().averageCharWidth());
    On(box, &QLineEdit::textChanged, [this, by] { ClearOtherBoxes(by); });
    if (pickTag.isEmpty())
        return Labelled(label, box, tag);

    // The number counts only lines that have a button: Telephone and Email have none, so Order,
    // the fifth line, gets Lookup_2.
    auto* pick = SmallCommand({QString("Lookup_%1").arg(m_pickButtons++), pickTag, "Choose", "edit-find"}, [this, by] {
        if (MaySearchBy(by) && PickInto(by))
            RunSearch();
    });
    return Labelled(label, Row{box, pick}, tag);
}

void Search::ClearOtherBoxes(SearchBy by)
{
    // Clearing a box raises its own textChanged and comes back here for that box. It is empty by
    // then, so the inner call clears nothing and the chain ends. For the same reason, emptying a
    // box by hand leaves the others alone.
    for (const auto& [other, box] : m_boxes) {
        if (other != by && !m_boxes[by]->text().isEmpty())
            box->clear();
    }
}

void Search::RunSearch()
{
    const auto isFilled = [](const auto& entry) { return !entry.second->text().isEmpty(); };
    const auto filled = std::ranges::count_if(m_boxes, isFilled);
    if (filled == 0) {
        ShowMessage(Msg::NothingToSearchFor);
        return;
    }
    if (filled > 1 && !Confirm(Msg::SeveralSearchBoxes))
        return;
    // The map is walked in key order, so if several boxes are filled and the user confirms, the
    // one with the lowest SearchBy value is used.
    const SearchBy by = std::ranges::find_if(m_boxes, isFilled)->first;
    if (!MaySearchBy(by))
        return;
    // Each failed search offers the rows of the matching table, and the picked value goes into the
    // box for the next try. A search with no table to pick from ends with a message instead, and
    // so does not loop.
    while (!OpenAccount(by)) {
        if (PickTableOf(by).isEmpty()) {
            ShowMessage(Msg::NoAccountFound);
            return;
        }
        if (!PickInto(by))
            return;
    }
}

bool Search::MaySearchBy(SearchBy by)
{
    // A search by a number finds the account through a row of its table, and offers that table's rows to pick.
    const QString table = PickTableOf(by);
    // The customers table is needed for every search, because each one ends by loading a customer.
    // The second right counts only where the search has a table of its own.
    const bool allowed = MayView(Customers::Table) && (table.isEmpty() || MayView(table));
    if (!allowed)
        ShowMessage(Msg::NoRight);
    return allowed;
}

bool Search::OpenAccount(SearchBy by)
{
    const QString text = m_boxes[by]->text();
    AccountMatch match = SearchAccount(DataDb(), by, text);
    // The text alone does not settle the account, so the user chooses among the rows that
    // ContactsNamed selects for it. Choosing none leaves the name empty.
    if (match.ambiguous)
        match.customerName =
            PickValue({.table = Customers::Table, .select = ContactsNamed, .parameters = {text}}).value_or("");

    const auto account = LoadRecordToArray(Customers::Table, {match.customerName});
    if (!account)
        return false;
    // The result is true even when no window comes back: the account was found, and false would
    // make RunSearch offer a pick list.
    if (RecordWindow* window = OpenRecordForm(Customers::Table, *account, EditMode::Existing))
        window->SetCurrentTab(match.tabKey);
    return true;
}

bool Search::PickInto(SearchBy by)
{
    QLineEdit* box = m_boxes[by];
    box->setFocus();
    // Contacts are picked by the name column, the other tables by their first column.
    const int position = by == SearchBy::Contact ? Contacts::ContactName : 1;
    const auto value = PickValue({.table = PickTableOf(by), .position = position, .startText = box->text()});
    if (value) {
        // A new text raises textChanged, so ClearOtherBoxes empties the other boxes and the search
        // that follows finds just this one filled.
        box->setText(*value);
        box->selectAll();
    }
    return value.has_value();
}

}
