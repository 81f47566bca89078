/*
 * Builds the window of one return and manages the list of returned items that belongs to it.
 * InitRecordForm loads the items, the user edits them in memory through RMAItem, and
 * SaveDependents writes them along with the return. The return number in the box links the two
 * throughout: it is the key for loading, for new items and for saving.
 */
#include "service/RMA.h"

#include "foundation/data/ActivityLog.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "records/TableLookup.h"
#include "service/ItemDialogs.h"
#include "service/MessageNumbers.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace vm::service {

using enum RMAs::Position;

RMA::RMA()
    : RecordWindow({.table = RMAs::Table,
                    .name = "RMA",
                    .windowKey = "RMA",
                    .caption = "RMA Details",
                    .icon = "edit-undo",
                    .size = Twips{7785, 7260},
                    .savedStatus = Msg::RMASaved,
                    .numbered = true}),
      m_items(
          *this, RMAItems::Table,
          [](EditMode mode, const RecordValues& item) {
              // Nothing comes back when the dialog is cancelled or the item's number was emptied.
              return RMAItem::Edit({mode, item});
          },
          [this](int number) {
              // A new item is prefilled as received today by the current user; both can be changed
              // in the dialog. The return number is the one in the box when the item is added.
              RecordValues item(RMAItems::StandardFieldCount);
              item[RMAItems::RMANo] = Text(RMANo);
              item[RMAItems::ItemNo] = QString::number(number);
              item[RMAItems::Received] = ShortDate(Today());
              item[RMAItems::ReceivedBy] = Global.CurrentUserId;
              return item;
          },
          [](const RecordValues& item) { return "\n" + item[RMAItems::SerialNo] + "," + item[RMAItems::ProductCode]; })
{
    // Contacts are looked up for the customer in the box each time the list is fetched, so the
    // list must not be read once and kept.
    const Choices contacts = [this] { return ContactsOf(Text(CustomerName)); };
    QPushButton* send = Command({"ListCommand_0", "Letter", "Se&nd", "mail-send"}, [] { OpenWindow("SendSelect"); });
    // clang-format off
    Lay(Column{
        Row{Form{Field(RMANo), Field(Authorized), Choice(AuthorizedBy, SystemUsers::Table),
                 Choice(RMAType, RMATypes::Table)},
            Form{records::AccountField(*this, CustomerName, {}, {.locked = true}),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName}),
                 Choice(CurrentStatus, StatusCodes::Table), Choice(ProductCode, Products::Table)}},
        Form{Field(Summary), Field(Description, MemoBox(3, MemoHeight::AtMost))},
        Grow(Tabs{Named(new QTabWidget, "TabStrip1"), {
            {"Returned Items", "Items", m_items.Editor()},
            {"Complete RMA", "Complete", Column{
                Row{Form{Field(Completed), Choice(CompletedBy, SystemUsers::Table)}, Form{Field(ShippingRef)}},
                Form{Field(Comments, MemoBox(4, MemoHeight::AtMost))}}},
            CustomFieldsTab()}}),
        Commands{send,
                 Command({"ListCommand_1", "Print", "&Print", "document-print"}, [this] {
                     // The report is selected by the return number of the items table, not of the
                     // returns table.
                     PrintDocument({"RMA.rpt", "RMA Items.RMANo"}, Text(RMANo).trimmed(), windowTitle());
                 }),
                 Stretch(), SaveCommand("ListCommand_2"), CloseCommand("ListCommand_3")}});
    // clang-format on
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));
}

// The number box must be filled by now, as it is the key by which the items are found.
void RMA::InitRecordForm()
{
    m_items.Load(DataDb(), Text(RMANo));
}

void RMA::AdjustWrite(FieldValues& fields)
{
    // Position 14 is kept empty by every save.
    fields[Reserved] = Value();
}

// Items are saved first, so if that throws, no activity is logged. Only the first save of a return
// is logged; later ones update the items alone. Both writes use the database handed in, and Save
// gets the original key too, because the number in the box may have been edited since opening.
void RMA::SaveDependents(Database& database)
{
    m_items.Save(database, Text(RMANo), OriginalKey());
    if (IsNew())
        LogRecordActivity(database, RMAs::Table, Text(RMANo), Text(CustomerName), Text(ContactName));
}

void RMA::Closing()
{
    // The grid's layout is stored before the base class closes the window.
    m_items.Grid().SaveLayout();
    RecordWindow::Closing();
}

}
