/*
 * Builds and runs the window for one service request, which may be open or completed. The
 * constructor lays out the fields, tabs and buttons and ties them to handlers; the handlers work
 * on the field texts, while activities and materials go to their own tables through the row
 * functions. Closing, re-opening and raising an order put their work in m_move or m_orderLines and
 * then run the ordinary save, during which SaveDependents carries it out. These members must be
 * empty again before the next save, or that save would repeat the work. One grid panel serves both
 * the activity and the material tab, and m_subListTable says which table it currently shows.
 */
#include "service/Request.h"

#include "foundation/data/ActivityLog.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Rights.h"
#include "foundation/data/ServiceHours.h"
#include "foundation/windows/DocumentPrinting.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/TextBox.h"
#include "records/ListForm.h"
#include "records/TableLookup.h"
#include "sales/LineItem.h"
#include "service/Contracts.h"
#include "service/MessageNumbers.h"
#include "service/RActivity.h"
#include "service/SharedList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace vm::service {

using enum CurrentRequests::Position;

// Builds the controls before Lay places them, and connects the tab and list handlers after it,
// because they act on controls that Lay has put in place.
Request::Request()
    : RecordWindow({.table = CurrentRequests::Table,
                    .name = "Request",
                    .windowKey = "Request",
                    .caption = "Service Request Details",
                    .icon = "tools",
                    .size = Twips{7755, 7020},
                    .savedStatus = Msg::RequestSaved,
                    .numbered = true,
                    .staysOpen = true}),
      m_tabs(Named(new QTabWidget, "TabStrip1")), m_grid(Named(new TableGrid, "TDBGrid1", "ItemList")),
      m_contractType(ShownBox("ContractType")), m_contractExpiry(ShownFigure("ContractExpiry", TextBox::Holds::Moment)),
      m_warrantyExpiry(ShownFigure("WarrantyExpiry", TextBox::Holds::Moment)),
      m_scheduleDate(Named(new DateBox(DateBox::Holds::Day), "ScheduleDate")),
      m_scheduleTime(Named(new QLineEdit, "ScheduleTime"))
{
    m_add = ToolCommand({"SubButton_0", "Add", "&Add", "list-add"}, [this] { AddSubRow(); });
    m_edit = ToolCommand({"SubButton_1", "Edit", "&Edit", "document-edit"}, [this] { EditSubRow(); });
    m_delete = ToolCommand({"SubButton_2", "Delete", "&Delete", "list-remove"}, [this] { DeleteSubRow(); });
    m_grid->ExpectRowsOf({RequestActivities::Table, RequestMaterials::Table});
    m_subList = Column{Grow(m_grid), Row{m_add, m_edit, m_delete, Stretch()}}.Panel();
    // This is a function rather than a value, so the answer follows the table of the record that
    // the window holds when it is asked. Add needs an open request; Edit and Delete also depend on
    // the grid's row.
    const auto open = [this] { return IsOpenRequest(); };
    ChangesRecord(m_add, open);
    ChangesRow(m_edit, *m_grid, open);
    ChangesRow(m_delete, *m_grid, open);
    On(m_grid, &Grid::RowActivated, [this] {
        // A double-click is a press of Edit, so that a completed request's work is not changed that way either, nor any
        // while a box holds a refused entry.
        if (m_edit->isEnabled())
            m_edit->click();
    });

    m_scheduleDate->SetRange(FirstUsualDay, LastUsualDay);
    CheckEntry(*m_scheduleDate, [this] { return NotAMoment("Schedule date", m_scheduleDate->Text()); });
    CheckEntry(*m_scheduleTime, [this] { return NotAMoment("Schedule time", m_scheduleTime->text()); });
    m_scheduleDate->setAccessibleName("Schedule date");
    m_scheduleTime->setAccessibleName("Schedule time");
    // Leaves room for a time with seconds, plus 24 pixels for the frame and margins, so that the
    // date box takes the rest of the row.
    m_scheduleTime->setMaximumWidth(m_scheduleTime->fontMetrics().horizontalAdvance("00:00:00") + 24);
    auto* schedule = new QWidget;
    auto* scheduleRow = new QHBoxLayout(schedule);
    scheduleRow->setContentsMargins(0, 0, 0, 0);
    scheduleRow->addWidget(m_scheduleDate, 1);
    scheduleRow->addWidget(m_scheduleTime);
    // Presents the two boxes as one field. The first function joins them for reading, the second
    // splits a text between them.
    const TextAccess scheduleAccess{
        [this] {
            // Without a date the field reads as empty, even if a time has been typed.
            const QString date = m_scheduleDate->Text().trimmed();
            if (date.isEmpty())
                return QString();
            const QString time = m_scheduleTime->text().trimmed();
            const QString candidate = time.isEmpty() ? date : date + ' ' + time;
            const auto moment = ParseMoment(candidate);
            // Text that does not parse is returned as typed, so the entry is not lost;
            // CombineScheduleDateTime refuses it when the request is saved.
            return moment ? GeneralDate(*moment) : candidate;
        },
        [this](const QString& text) {
            const auto moment = ParseMoment(text);
            m_scheduleDate->SetText(moment ? ShortDate(moment->Date()) : text);
            // The colon tells whether the text carried a time. A text ending in 14:30 fills the
            // time box, while a bare date leaves it empty instead of showing midnight as though it
            // had been chosen.
            m_scheduleTime->setText(moment && text.contains(':') ? FormatMoment(*moment, u"Short Time") : QString());
        }};

    // The three lists read the customer's name when they are asked for their entries, so they
    // follow a change of customer.
    const Choices contacts = [this] { return ContactsOf(Text(CustomerName)); };
    const Choices contracts = [this] {
        return FillList("SELECT ContractId FROM [Service Contracts] WHERE [Customer Name] = ? ORDER BY ContractId", 1,
                        {Text(CustomerName)});
    };
    const Choices items = [this] {
        return FillList("SELECT ItemId FROM [Customer Inventory] WHERE [Customer Name] = ? ORDER BY ItemId", 1,
                        {Text(CustomerName)});
    };
    const auto locked = [this](int position, const QString& name = {}) {
        return Field(position, {.name = name, .locked = true});
    };

    m_saveButton =
        Command({.name = "ListCommand_1", .tag = "Save", .caption = "&Save", .isDefault = true}, [this] { Save(); });
    QPushButton* send = Command({"ListCommand_3", "Letter", "Se&nd", "mail-send"}, [] { OpenWindow("SendSelect"); });
    m_closeRequest =
        Command({"CloseRequest", "CloseRequest", "Close &Request", "dialog-ok"}, [this] { CloseOrReopen(); });
    // This button does not take the open condition that the row buttons have, since on a completed
    // request it serves to re-open it.
    ChangesRecord(m_closeRequest);
    // Raise Order is not put under ChangesRecord, because OfferChanges also enables it when the
    // record may not be changed but an order exists.
    m_raise = Command({"RaiseOrder", "RaiseOrder", "Raise &Order", "wallet-open"}, [this] { RaiseOrder(); });
    QPushButton* respond =
        Command({"Respondf", "SetResponseTime", "Set Response Time Now", "chronometer"}, [this] { SetResponseTime(); });

    // clang-format off
    Lay(Column{
        // The contract column holds short values; the account's name needs the room.
        Row{Grow(Form{Field(RequestNo), Choice(RequestType, RequestTypes::Table), Choice(Priority, PriorityCodes::Table),
                 records::AccountField(*this, CustomerName, [this] {
                     // The former customer's contact, item and contract are not this one's.
                     for (const int position : {ContactName, TelephoneNo, ItemId, AgreementNo})
                         SetText(position, {});
                     // With contract and item now blank, these two calls empty the contract type,
                     // contract expiry and warranty boxes, which would otherwise still show the
                     // former customer's values.
                     ShowContractDetails();
                     ShowItemDetails();
                 }, {.locked = true}),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName}), Field(TelephoneNo)}, 4),
            Grow(Form{Field(Requested), Choice(ProductCode, Products::Table), Choice(CurrentStatus, StatusCodes::Table),
                 Choice(ItemId, items, {.dependsOn = CustomerName}),
                 Labelled(FormLabel("Warranty Expiry:", "WarrantyExpiry"), m_warrantyExpiry),
                 Field(DownFlag)}, 4),
            Grow(Form{Choice(AgreementNo, contracts, {.name = "ContractNo", .dependsOn = CustomerName}),
                 Labelled(FormLabel("Contract Type:", "ContractType"), m_contractType),
                 Labelled(FormLabel("Contract Expiry:", "ContractExpiry"), m_contractExpiry)}, 3)},
        Grow(Tabs{m_tabs, {
            {"Details", "Details", Column{Form{Field(Summary), Field(Description, MemoBox(5, MemoHeight::AtLeast))}}},
            {"Allocate Request", "Allocate", Column{
                Row{Form{Choice(WorkGroup, SupportAreas::Table),
                         Choice(Personnel, SystemUsers::Table, {.name = "AllocatedPerson"})},
                    Form{Field(Allocated), Field(RefNo)}},
                Form{Field(AllocateNotes, MemoBox(3, MemoHeight::AtLeast))},
                Commands{respond, Stretch()}}},
            {"Activity Log", "Activities", SharedListPage()},
            {"Materials", "Materials", SharedListPage()},
            {"Schedule Request", "Schedule", Column{
                Form{Field(ScheduledDateTime, schedule, scheduleAccess),
                     Field(ScheduleNotes, MemoBox(4, MemoHeight::AtLeast))}}},
            {"Complete Request", "Complete", Column{
                Row{Form{Field(Completed)}, Form{Choice(ResolutionCode, ResolutionCodes::Table)}},
                Form{Field(Resolution, MemoBox(4, MemoHeight::AtLeast))},
                Commands{Stretch(), m_closeRequest}}},
            {"Statistics", "Statistics", Column{
                Row{Form{locked(LeadTime), locked(DownTime), locked(ResponseTime)},
                    Form{locked(HoursWorked), locked(TotalCost), locked(TotalCharge, "TotalCharged")},
                    Form{locked(OrderNo, "SalesOrderNo"), locked(OrderedBy), locked(ContractFlag)}},
                Commands{Stretch(), m_raise}}},
            CustomFieldsTab()}}),
        Commands{Command({"ListCommand_0", "Print", "&Job Sheet", "document-print"}, [this] { PrintJobSheet(); }),
                 send,
                 Command({"ListCommand_4", "KnownProblems", "&Known Problems", "help-hint"},
                         [this] { ShowKnownProblems(); }),
                 Stretch(), m_saveButton, CloseCommand("ListCommand_2")}});
    // clang-format on
    // The work list stands on the activity page until the materials are chosen.
    for (int index = 0; index < m_tabs->count(); ++index) {
        // The pages are found by tag rather than by index, so tabs can be moved or added without
        // breaking this.
        if (TagOf(*m_tabs->widget(index)) == "Activities")
            ShowSharedListIn(*m_tabs->widget(index), m_subList);
    }
    // The send window belongs to messaging, which an installation may lack.
    send->setVisible(IsWindowRegistered("SendSelect"));

    // The activated signal comes from a user's choice, not from a text set by code. Code that
    // fills one of these fields must therefore call the matching handler itself, as
    // ShowItemDetails does after it sets the contract. Each position passed here must belong to a
    // combo box, or the cast gives null.
    const auto picked = [this](int position, Handler handler) {
        On(qobject_cast<QComboBox*>(Control(position)), &QComboBox::activated, std::move(handler));
    };
    picked(ContactName, [this] { ContactPicked(); });
    picked(AgreementNo, [this] { ShowContractDetails(); });
    picked(ItemId, [this] { ShowItemDetails(); });
    picked(WorkGroup, [this] { StampIfEmpty(Allocated); });
    picked(Personnel, [this] { StampIfEmpty(Allocated); });
    picked(ResolutionCode, [this] { StampIfEmpty(Completed); });
    // Connected after the pages have been added, because QTabWidget also emits currentChanged when
    // its first page arrives, before the window has a record.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { Guarded([=, this] { TabChosen(index); }); });
}

// Tells the two kinds apart by the table that the record was opened from, ignoring case. The row
// buttons, the job sheet layout, the time calculation and the direction of a move all depend on
// it.
bool Request::IsOpenRequest() const
{
    return LocalTableName().compare(CurrentRequests::Table, Qt::CaseInsensitive) == 0;
}

// A blank number gives 0, which the other methods treat as no number.
qint64 Request::RequestNumber() const
{
    return LeadingInteger(Text(RequestNo));
}

// Prepares the window for the record just loaded. It also runs when another request is loaded into
// the same window, so whatever belonged to the former one is reset or read again here.
void Request::InitRecordForm()
{
    const bool open = IsOpenRequest();
    LockNumber();
    OfferChanges();
    const QString key = open ? "CloseRequest" : "ReOpenRequest";
    // A caption from the stored texts goes first; the built-in one stands in when there is none.
    const QString caption = GetCaptionText("Request", key);
    m_closeRequest->setText(caption.isEmpty() ? (open ? "Close &Request" : "Re-open &Request") : caption);
    m_closeRequest->setToolTip(GetToolTipText("Request", key));
    // A move or order lines left from the former request would otherwise be carried out by this
    // one's first save.
    m_move.reset();
    m_orderLines.clear();
    // Times and hours read as the window works them out.
    for (const int position : {LeadTime, DownTime, ResponseTime, HoursWorked}) {
        // A stored 2.5 is shown as 2.50. An empty field stays empty, so that a time not yet worked
        // out does not read as zero.
        if (!Text(position).isEmpty())
            SetStoredText(position, FormatNumber(LeadingNumber(Text(position)), u"0.00"));
    }
    ShowContractDetails();
    ShowItemDetails();
    // The lists belong to the request just opened, never to the former one.
    ShowSubList();
}

// Brings the window up to date when the user returns to it. OfferChanges comes after the order
// number has been read again, because the Raise Order button depends on that number.
void Request::Activated()
{
    // A completed request keeps the times that it was closed with.
    if (IsOpenRequest())
        CalculateLeadAndDownTime();
    // Raising an order elsewhere, or the billing run, sets it while the window is open.
    ShowStoredAgain({OrderNo});
    ShowContractDetails();
    ShowItemDetails();
    m_saveButton->setEnabled(HasRight(LocalTableName(), LocalEditMode()));
    OfferChanges();
}

void Request::OfferChanges()
{
    RecordWindow::OfferChanges();
    // A raised order can always be looked at.
    m_raise->setEnabled(MayChangeRecord() || LeadingInteger(Text(OrderNo)) != 0);
}

// The grid has a layout to keep only once a table has been chosen for it; before that it has no
// columns of a table.
void Request::Closing()
{
    if (!m_subListTable.isEmpty())
        m_grid->SaveLayout();
    RecordWindow::Closing();
}

// The window closes only after a successful save with the switch set, so a refused save leaves the
// entries on screen.
void Request::Save()
{
    if (SaveFormRecord() && GetSwitchSetting(CurrentRequests::Table, "Exit On Save"))
        Close();
}

// Checks what would make the save fail, each with its own message. m_prepared records that the
// checks passed, which lets CloseOrReopen tell a refusal already explained here from a later
// failure.
bool Request::PrepareSave()
{
    m_prepared = false;
    if (!CombineScheduleDateTime())
        return false;
    const qint64 typed = RequestNumber();
    // A new request with a blank number passes without a lookup. A typed number must be unused
    // among open and completed requests alike.
    if (IsNew() && typed != 0 && !RequestNumberFree(DataDb(), typed)) {
        ShowMessage(Msg::RequestNumberTaken, QString::number(typed) + '.');
        return false;
    }
    // The totals are stored with the request, and only as its work gives them.
    if (!IsNew() && !TotalRequest(DataDb(), typed)) {
        // TotalRequest gives nothing when a sum is too large to be held. A new request is not
        // asked, since it has no stored activities or materials yet.
        ShowMessage(Msg::RequestTotalTooLarge);
        return false;
    }
    m_prepared = true;
    return true;
}

// Changes the values on their way to the table: the order number is left out, so the stored one
// stands, and both reserved columns are written empty whatever they held.
void Request::AdjustWrite(FieldValues& fields)
{
    // Only raising an order or the billing run sets the order; the window's copy may be older.
    fields.erase(OrderNo);
    fields[Reserved1] = Value();
    fields[Reserved2] = Value();
}

// Does the work that belongs to the same write as the request. A pending move comes first and ends
// the method, because MoveRequest makes its own log entry and a move raises no order.
void Request::SaveDependents(Database& database)
{
    if (m_move) {
        // The number is read now rather than in CloseOrReopen, because a new request may have had
        // a blank number when the button was pressed.
        m_move->requestNo = RequestNumber();
        MoveRequest(database, *m_move);
        return;
    }
    if (IsNew())
        LogRecordActivity(database, CurrentRequests::Table, Text(RequestNo), Text(CustomerName), Text(ContactName));
    if (!m_orderLines.empty()) {
        // The new order's number goes back to RaiseOrder through m_raisedOrder, since this method
        // returns nothing. The table is passed along because an order can be raised from a
        // completed request too.
        m_raisedOrder = WriteOrderOfRequest(database,
                                            {.requestNo = RequestNumber(),
                                             .requestTable = LocalTableName(),
                                             .customerName = Text(CustomerName),
                                             .contactName = Text(ContactName),
                                             .salesRep = Global.CurrentUserId},
                                            m_orderLines);
    }
}

void Request::LockNumber()
{
    // A stored request keeps its number: its work, the diary and its order name it.
    if (auto* number = qobject_cast<QLineEdit*>(Control(RequestNo))) {
        number->setReadOnly(!IsNew());
        TintLocked(*number, !IsNew());
    }
}

// The first save turns a new request into a stored one, so the number box must be locked, and the
// rights and buttons judged again for the new state.
void Request::Saved(EditMode)
{
    LockNumber();
    m_saveButton->setEnabled(HasRight(LocalTableName(), LocalEditMode()));
    OfferChanges();
}

// Accepts an empty date, with or without a time, and otherwise tests the same joined text that the
// schedule field reads. On failure it brings the Schedule tab forward before moving the focus,
// because the date box may be on a hidden page.
bool Request::CombineScheduleDateTime()
{
    const QString date = m_scheduleDate->Text().trimmed();
    if (date.isEmpty())
        return true;
    const QString time = m_scheduleTime->text().trimmed();
    if (ParseMoment(time.isEmpty() ? date : date + ' ' + time))
        return true;
    SetCurrentTab("Schedule");
    m_scheduleDate->setFocus();
    ShowMessage(Msg::InvalidDate);
    return false;
}

// Each kind of request has its own layout, which selects by the number in its own table, so the
// layout and the field must be changed together.
void Request::PrintJobSheet()
{
    const DocumentLayout layout = IsOpenRequest() ? DocumentLayout{"Jobsheet.rpt", "Current Requests.RequestNo"}
                                                  : DocumentLayout{"Jobsht2.rpt", "Completed Requests.RequestNo"};
    PrintDocument(layout, Text(RequestNo).trimmed(), windowTitle());
}

void Request::ShowKnownProblems()
{
    // The list is offered as the main menu offers it.
    if (!MayView(KnownProblems::Table)) {
        ShowMessage(Msg::NoRight);
        return;
    }
    records::ShowListForm(KnownProblems::Table);
}

// Prepares the page just chosen. For the two work pages it moves the shared panel there and points
// the grid at the right table; for Statistics it works out the times of an open request up to now.
void Request::TabChosen(int index)
{
    const QString tag = TagOf(*m_tabs->widget(index));
    if (tag == "Activities" || tag == "Materials") {
        const QString table = tag == "Activities" ? RequestActivities::Table : RequestMaterials::Table;
        ShowSharedListIn(*m_tabs->widget(index), m_subList);
        m_subList->show();
        if (table != m_subListTable) {
            // The layout must be saved while m_subListTable still names the former table and the
            // grid still has its columns.
            if (!m_subListTable.isEmpty())
                m_grid->SaveLayout();
            m_subListTable = table;
            m_grid->SetupGridColumns(table);
        }
        // Read again even when the table is unchanged, so coming back to the page shows the rows
        // as they are stored now.
        ShowSubList();
    } else if (tag == "Statistics" && IsOpenRequest()) {
        CalculateLeadAndDownTime();
    }
}

// Reads the rows of the current request from the table last chosen, and does nothing until a work
// page has been opened. A request without a number selects on 0.
void Request::ShowSubList()
{
    if (m_subListTable.isEmpty())
        return;
    const QString number = m_subListTable == RequestActivities::Table ? "ActivityNo" : "[LineNo]";
    m_grid->ShowSelection("SELECT * FROM [" + m_subListTable + "] WHERE RequestNo = ? ORDER BY " + number +
                              SortDirection(m_subListTable),
                          {RequestNumber()});
    // The first column holds the request number, which is the same in each row.
    m_grid->hideColumn(0);
}

// Opens an editor with a new activity or material for this request, then reads the list and totals
// again. A new request is left alone, because its rows would need a stored request to belong to.
void Request::AddSubRow()
{
    const qint64 number = RequestNumber();
    if (number == 0 || IsNew() || m_subListTable.isEmpty())
        return;
    // This number is for the editor to show. For a material, service::AddSubRow takes a fresh one
    // when it writes, as another workstation may have added a row meanwhile.
    const qint64 next = NextSubRowNumber(DataDb(), m_subListTable, number);
    if (m_subListTable == RequestActivities::Table) {
        RecordValues activity(RequestActivities::StandardFieldCount);
        activity[RequestActivities::RequestNo] = QString::number(number);
        activity[RequestActivities::ActivityNo] = QString::number(next);
        // The entry starts with the group and person that the request is allocated to, and with
        // the present time.
        activity[RequestActivities::WorkGroup] = Text(WorkGroup);
        activity[RequestActivities::Personnel] = Text(Personnel);
        activity[RequestActivities::DateTime] = GeneralDate(Now());
        RActivity::Edit({EditMode::New, activity});
    } else {
        RecordValues line;
        line[1] = QString::number(number);
        line[2] = QString::number(next);
        sales::LineItem::EditLine({.mode = EditMode::New,
                                   .sourceTable = RequestMaterials::Table,
                                   .line = line,
                                   .accepts = [number](const RecordValues& edited) {
                                       // A line that comes back without its line number is
                                       // accepted with nothing written. Otherwise the result of
                                       // the write decides whether the editor's line is accepted,
                                       // so a failed insert is reported as refused.
                                       return edited[2].isEmpty() || Attempt(Msg::CannotAdd, [&] {
                                                  service::AddSubRow(DataDb(), RequestMaterials::Table, number, edited);
                                              });
                                   }});
    }
    ShowSubList();
    RecalculateTotals();
}

// Opens the chosen row in the editor for its table. Both branches end in the same refresh, because
// a changed duration, rate or quantity alters the request's totals.
void Request::EditSubRow()
{
    const qint64 number = RequestNumber();
    if (number == 0 || m_subListTable.isEmpty())
        return;
    const auto row = m_grid->CurrentRecord();
    if (!row) {
        ShowMessage(Msg::NoRowSelected);
        return;
    }
    RecordValues values = row->Texts();
    if (m_subListTable == RequestActivities::Table) {
        RActivity::Edit({EditMode::Existing, values});
    } else {
        // Plain numbers, so that a rate of 17.5 stays 17.5.
        for (int position = 5; position <= 9; ++position)
            values[position] = NumberText((*row)[position].Number());
        // The key comes from the row as it was read, not from the edited line, so a change to the
        // line number in the editor cannot send the update to another row. The callback holds it
        // by reference and must run before this block ends.
        const Key key{number, (*row)[2]};
        sales::LineItem::EditLine({.mode = EditMode::Existing,
                                   .sourceTable = RequestMaterials::Table,
                                   .line = values,
                                   .accepts = [&key](const RecordValues& edited) {
                                       return edited[2].isEmpty() || Attempt(Msg::CannotUpdate, [&] {
                                                  UpdateSubRow(DataDb(), RequestMaterials::Table, key, edited);
                                              });
                                   }});
    }
    ShowSubList();
    RecalculateTotals();
}

// Removes the chosen row after a confirmation that names its request and row numbers. The rows
// after it are renumbered by service::DeleteSubRow, so the list must be read again before another
// row is picked.
void Request::DeleteSubRow()
{
    const qint64 number = RequestNumber();
    const auto row = m_subListTable.isEmpty() ? std::nullopt : m_grid->CurrentRecord();
    if (number == 0 || !row)
        return;
    if (!Confirm(Msg::ConfirmDelete, "\n" + (*row)[1].Text() + ", " + (*row)[2].Text()))
        return;
    if (!Attempt(Msg::CannotDelete,
                 [&] { service::DeleteSubRow(DataDb(), m_subListTable, number, (*row)[2].Integer()); }))
        return;
    SetStatusMessage(Msg::RecordDeleted);
    ShowSubList();
    RecalculateTotals();
}

// Puts the sums of the stored activities and materials into the fields; the request itself keeps
// its old totals until it is saved.
void Request::RecalculateTotals()
{
    const auto totals = TotalRequest(DataDb(), RequestNumber());
    // Totals that cannot be kept are not shown as any amount; the request is not saved with them.
    SetText(HoursWorked, totals ? FormatNumber(totals->hours, u"0.00") : QString());
    SetText(TotalCost, totals ? totals->cost.Text() : QString());
    SetText(TotalCharge, totals ? totals->charge.Text() : QString());
}

// Counts service hours from the request's moment until now. If that moment does not parse, the
// field keeps its former value.
void Request::SetResponseTime()
{
    if (const auto requested = ParseMoment(Text(Requested)))
        SetText(ResponseTime, FormatNumber(ServiceHoursBetween(*requested, Now()), u"0.00"));
}

void Request::CalculateLeadAndDownTime()
{
    const auto requested = ParseMoment(Text(Requested));
    if (!requested)
        return;
    const QString hours = FormatNumber(ServiceHoursBetween(*requested, Now()), u"0.00");
    SetText(LeadTime, hours);
    SetText(DownTime, IsTrue(Text(DownFlag)) ? hours : FormatNumber(0, u"0.00"));
}

void Request::ShowContractDetails()
{
    const QString contract = Text(AgreementNo).trimmed();
    m_contractType->setText(contract.isEmpty()
                                ? QString()
                                : LookupValue(ServiceContracts::Table, {contract}, ServiceContracts::ContractType));
    m_contractExpiry->setText(contract.isEmpty()
                                  ? QString()
                                  : LookupValue(ServiceContracts::Table, {contract}, ServiceContracts::ExpiryDate));
}

// Fills in what the customer's inventory knows of the item. An unknown or blank item empties the
// warranty box but leaves the product code and contract as they are.
void Request::ShowItemDetails()
{
    const QString item = Text(ItemId).trimmed();
    const auto row = item.isEmpty() ? std::nullopt : DataDb().Find(CustomerInventory::Table, {item});
    if (!row) {
        m_warrantyExpiry->clear();
        return;
    }
    SetText(ProductCode, (*row)[CustomerInventory::ProductCode].Text());
    m_warrantyExpiry->setText(LookupValue(CustomerInventory::Table, {item}, CustomerInventory::WarrantyExpiry));
    const QString contract = ItemContract(DataDb(), *row, Text(CustomerName));
    // The item's contract replaces the one in the field, unless they differ in case alone. The
    // contract boxes must then be filled again here, as setting the text does not run the list's
    // handler.
    if (!contract.isEmpty() && Text(AgreementNo).compare(contract, Qt::CaseInsensitive) != 0) {
        SetText(AgreementNo, contract);
        ShowContractDetails();
    }
}

// Contacts are looked up by customer and contact together, so the same contact name can occur
// under several customers.
void Request::ContactPicked()
{
    const QString contact = Text(ContactName);
    if (!contact.isEmpty())
        SetText(TelephoneNo, LookupValue(Contacts::Table, {Text(CustomerName), contact}, Contacts::BusinessPhone));
}

// Keeps a moment that is already there. Choosing a work group stamps the allocation, and choosing
// a person afterwards leaves that first moment in place.
void Request::StampIfEmpty(int position)
{
    if (Text(position).trimmed().isEmpty())
        SetText(position, GeneralDate(Now()));
}

// Moves the request to the other table as part of an ordinary save. The times are worked out
// before the move is prepared, so that the closed request is stored with its final figures.
void Request::CloseOrReopen()
{
    // Input is checked before the contract question.
    if (!CheckRightToSave() || !CombineScheduleDateTime())
        return;
    const bool closing = IsOpenRequest();
    if (closing)
        CalculateLeadAndDownTime();
    MoveOfRequest move{.move = closing ? RequestMove::Close : RequestMove::Reopen,
                       .hours = LeadingNumber(Text(HoursWorked)),
                       .customerName = Text(CustomerName),
                       .contactName = Text(ContactName)};
    const QString contract = Text(AgreementNo).trimmed();
    if (closing && !contract.isEmpty() && Confirm(Msg::ChargeToContract, contract + '?'))
        move.contractToCharge = contract;
    // Re-opening asks nothing: a request that was charged gives its usage back to the contract.
    // MoveRequest checks the stored flag again before it does so.
    if (!closing && Text(ContractFlag) == "Yes")
        move.contractToCharge = contract;

    m_move = move;
    const bool moved = SaveFormRecord();
    // Cleared whether or not the save succeeded, so that a later press of Save does not move the
    // request.
    m_move.reset();
    if (!moved) {
        // If PrepareSave refused, it has already shown its reason, and a second message would add
        // nothing.
        if (m_prepared)
            ShowMessage(Msg::RequestNotSaved);
        return;
    }
    Close();
    SetStatusMessage(closing ? Msg::RequestClosed : Msg::RequestReopened);
}

// Opens the existing order if there is one; otherwise gathers the billable lines and saves the
// request, and SaveDependents writes the order during that save.
void Request::RaiseOrder()
{
    if (const qint64 existing = LeadingInteger(Text(OrderNo)); existing != 0) {
        OpenOrder(existing);
        return;
    }
    if (LeadingNumber(Text(TotalCharge)) == 0) {
        ShowMessage(Msg::NothingToCharge);
        return;
    }
    if (!CheckRightToSave())
        return;
    m_orderLines = IsNew() ? std::vector<sales::DocumentLine>() : OrderLinesOfRequest(DataDb(), RequestNumber());
    if (m_orderLines.empty())
        return;
    // Set to 0 first, so that a number found after the save is known to come from this order.
    m_raisedOrder = 0;
    const bool raised = SaveFormRecord();
    // Without this, the next ordinary save would try to raise the order again.
    m_orderLines.clear();
    if (!raised || m_raisedOrder == 0)
        return;
    SetStoredText(OrderNo, QString::number(m_raisedOrder));
    // The button's state depends on the order number, which has just been filled in.
    OfferChanges();
    OpenOrder(m_raisedOrder);
}

void Request::OpenOrder(qint64 number)
{
    const auto order = LoadRecordToArray(SalesOrders::Table, {number});
    if (!order) {
        ShowMessage(Msg::OrderNotFound, QString::number(number) + " in database.");
        return;
    }
    OpenRecordForm(SalesOrders::Table, *order, EditMode::Existing);
}

}
