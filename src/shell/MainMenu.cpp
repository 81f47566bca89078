/*
 * Holds the tables from which MainForm builds its menus and toolbar. A menu entry gives its depth,
 * name, caption and tag, and may add a table to list or a window to open, and an icon. The order
 * and depth of the entries alone make the menu tree. A toolbar entry carries only a tag and a
 * label, and takes the rest from the menu entry with the same tag. Both tables are constant. What
 * a user may not use is disabled or hidden later, in the actions made from them.
 */
#include "shell/MainMenu.h"

#include "foundation/Tables.h"

namespace vm::shell {
namespace {

// Makes an entry that opens the list of a table and leaves the window name empty. The table is
// also what MainForm checks the user's view right against, so an entry made this way is disabled
// for users who may not view it.
MenuEntry Lists(int depth, const char* name, const char* caption, const char* tag, const QString& table,
                const char* icon = "")
{
    return {depth, name, caption, tag, table, {}, icon};
}

// Makes an entry that opens a window by its registered name and leaves the table empty. MainForm
// disables the command when no window is registered under that name. With no table there is no
// view right to check, except for "mnuDiary", which MainForm treats specially.
MenuEntry Opens(int depth, const char* name, const char* caption, const char* tag, const char* window,
                const char* icon = "")
{
    return {depth, name, caption, tag, {}, window, icon};
}

}

// An entry becomes a submenu when the next one is deeper: "mnuRequests" at depth 2 is followed by
// "mnuRequestsOpen" at depth 3 and so holds it, and "mnuContracts" at depth 2 returns to Customer
// Information. A step down may be one level only. Names must be unique, because MainForm finds
// items by them, and renaming one means changing it there too. A plain command without table or
// window, such as "mnuCascade", does nothing until MainForm connects it. The caption "-" makes a
// separator.
std::span<const MenuEntry> MenuEntries()
{
    // clang-format off
    static const MenuEntry entries[] = {
        {0, "mnuFile", "&File", "File"},
        Opens(1, "mnuOptions", "Set &Options...", "Options", "Options", "configure"),
        {1, "mnuShowTips", "Show &Tips at Startup", "ShowTips"},
        {1, "fsep1", "-"},
        Opens(1, "selectcheckinbox", "Check &Inbox", "", "CheckInbox", "mail-message"),
        Opens(1, "mnuOutbox", "Check O&utbox", "Outbox", "Outbox", "mail-folder-outbox"),
        {1, "fsep4", "-"},
        Opens(1, "mnuPrintSetup", "&Printer Setup...", "PrintSetup", "PrinterSetup", "document-print"),
        {1, "fsep2", "-"},
        Opens(1, "mnuSend", "&Send...", "Send", "SendSelect", "mail-send"),
        {1, "mnusep1", "-"},
        {1, "mnuImportExport", "Import/Export", "ImportExport"},
        Opens(2, "mnuImport", "&Import...", "Import", "olImport", "document-import"),
        Opens(2, "mnuExport", "&Export", "Export", "olExport", "document-export"),
        {1, "fsep5", "-"},
        {1, "mnuExit", "E&xit", "Exit", {}, {}, "application-exit"},

        {0, "mnuEdit", "&Edit", "Edit"},
        {1, "mnuUndo", "&Undo", "Undo"},
        {1, "mnusep2", "-"},
        {1, "mnuCut", "Cu&t", "Cut"},
        {1, "mnuCopy", "&Copy", "Copy"},
        {1, "mnuPaste", "&Paste", "Paste"},

        Opens(0, "mnuSearch", "&Search", "Search", "Search", "edit-find"),

        {0, "mnuFunctions", "F&unctions", "Functions"},
        {1, "mnuCustInfo", "&Customer Information", "CustInfo"},
        Lists(2, "mnuCustomers", "&Customers...", "Customers", Customers::Table, "view-pim-contacts"),
        Lists(2, "mnuContacts", "C&ontacts...", "Contacts", Contacts::Table, "im-user"),
        Lists(2, "mnuActivities", "&Activities...", "Activities", Activities::Table, "document-open-recent"),
        Lists(2, "mnuScheduled", "&Scheduled Activities...", "Scheduled", ScheduledActivities::Table, "appointment-new"),
        Lists(2, "mnuOpportunities", "O&pportunities...", "Opportunities", SalesOpportunities::Table, "rating-unrated"),
        Lists(2, "mnuQuotations", "&Quotations...", "Quotations", Quotations::Table, "view-list-text"),
        Lists(2, "mnuOrders", "S&ales Orders...", "Orders", SalesOrders::Table, "wallet-open"),
        {2, "mnuRequests", "Service &Requests", "Requests"},
        Lists(3, "mnuRequestsOpen", "&Open...", "OpenRequests", CurrentRequests::Table, "tools"),
        Lists(3, "mnuRequestsClosed", "&Closed", "ClosedRequests", CompletedRequests::Table, "dialog-ok"),
        Lists(2, "mnuContracts", "S&ervice Contracts...", "Contracts", ServiceContracts::Table, "document-sign"),
        Lists(2, "mnuCustomerInventory", "Customer &Inventory...", "Inventory", CustomerInventory::Table, "view-barcode"),
        Lists(2, "mnuRMA", "R&MA's...", "RMA", RMAs::Table, "edit-undo"),
        Lists(2, "mnuFeedback", "&Feedback...", "Feedback", CustomerFeedback::Table, "dialog-messages"),
        Lists(2, "mnuProjects", "Pro&jects...", "Projects", Projects::Table, "view-time-schedule"),
        {2, "mnuBilling", "&Billing", "Billing"},
        Opens(3, "mnuRunBilling", "Run &Billing Process...", "RunBilling", "Billing"),
        Opens(3, "mnuCustBilling", "&Customer Billing Summary...", "ShowBilling", "BillInfo"),
        Opens(1, "mnuDiary", "&Diary...", "Diary", "Diary", "view-calendar"),
        Opens(1, "mnuToDo", "&To Do List...", "ToDo", "ToDoList", "view-task"),
        {1, "mnuDocumentation", "D&ocumentation", "Documentation"},
        Lists(2, "mnuDocuments", "&Documents...", "Documents", DocumentList::Table, "document-multiple"),
        Lists(2, "mnuLetters", "&Form Letters...", "Letters", FormLetters::Table, "mail-message-new"),
        {1, "mnuProfiles", "&Profiles", "Profiles"},
        Lists(2, "mnuProducts", "&Products...", "Products", Products::Table),
        Lists(2, "mnuSuppliers", "&Suppliers", "Suppliers", Suppliers::Table),
        Lists(2, "mnuPlans", "Customer Care P&lans...", "Plans", CustomerCarePlans::Table),
        Lists(2, "mnuCampaigns", "Sales &Campaigns...", "Campaigns", SalesCampaigns::Table),
        Lists(2, "mnuScripts", "Scr&ipts...", "Scripts", Scripts::Table),
        Lists(2, "mnuPOrders", "Purchase &Orders...", "POrders", PurchaseOrders::Table),
        Opens(1, "mnuLookupTables", "&Lookup Tables...", "LookupTables", "TableList"),
        Lists(1, "mnuKnownProblems", "&Known Problems...", "KnownProblems", KnownProblems::Table, "help-hint"),
        Opens(1, "mnuRunScript", "&Run Script...", "RunScript", "SelectScript", "call-start"),

        {0, "mnuReports", "&Reporting", "Reports"},
        Opens(1, "mnuReportRun", "&Run Report...", "RunReport", "RunReport", "office-report"),
        Opens(1, "mnuStatistics", "&Statistics...", "Statistics", "Statistics", "office-chart-bar"),
        {1, "report1", "-"},
        Lists(1, "mnuReportMaintain", "&Maintain Reports...", "MaintainReports", ReportDefinitions::Table),

        {0, "mnuAdmin", "&Admin", "Admin"},
        Opens(1, "mnuCounters", "Manage &Counters...", "Counters", "CounterList"),
        Lists(1, "mnuUsers", "Manage System &Users...", "Users", SystemUsers::Table),
        Opens(1, "mnuMandatory", "Mandatory &Fields...", "Mandatory", "Mandatory"),
        Opens(1, "mnuReplace", "&Global Replace...", "Replace", "Replace"),
        Opens(1, "mnuLogins", "Manage &Login Entries...", "Logins", "Logins"),
        {1, "admindelim1", "-"},
        {1, "mnuCustomization", "&Customization", "Customization"},
        Opens(2, "mnuCustomAdd", "&Add Custom Fields...", "CustomAdd", "CField"),
        {2, "custom1", "-"},
        Lists(2, "mnuDatabaseFields", "Database Field &Specifications", "DatabaseFields", FieldDefinitions::Table),
        Lists(2, "mnuFormFields", "F&orm Field Specifications", "FormFields", FormCaptions::Table),

        {0, "mnuWindow", "&Window", "Window"},
        {1, "mnuCascade", "&Cascade", "Cascade"},
        {1, "mnuTile", "&Tile", "Tile"},
        {1, "mnuArrange", "&Arrange", "Arrange"},

        {0, "mnuHelp", "&Help", "Help"},
        Opens(1, "mnuHelpIndex", "Help &Index", "HelpIndex", "vmHelp", "help-contents"),
        Opens(1, "mnuHelpSearch", "&Search Help For...", "HelpSearch", "HelpSearch"),
        {1, "mnusep3", "-"},
        {1, "mnuTutorial", "&Tutorial...", "Tutorial"},
        {1, "mnusep4", "-"},
        {1, "mnuSupport", "Technical S&upport", "Support"},
        {1, "mnusep5", "-"},
        Opens(1, "mnuAbout", "&About Velmora...", "About", "About", "help-about"),
    };
    // clang-format on
    return entries;
}

// The order here is the order in which the buttons are made, and their object names count from 1,
// so "OpenRequests" in sixth place becomes "Toolbar1_6". Inserting an entry renumbers those after
// it. Each tag must equal that of a menu entry, and the first match is used. The label is
// independent of the menu's caption: "RunReport" reads "Reports" on the toolbar and "Run
// Report..." in the menu.
std::span<const ToolbarEntry> ToolbarEntries()
{
    static const ToolbarEntry entries[] = {
        {"Customers", "Customers"},
        {"Scheduled", "Scheduled"},
        {"Diary", "Diary"},
        {"Orders", "Orders"},
        {"Quotations", "Quotations"},
        {"OpenRequests", "Requests"},
        {"Inventory", "Inventory"},
        {"Contracts", "Contracts"},
        {"Letters", "Letters"},
        {"Documents", "Documents"},
        {"KnownProblems", "Problems"},
        {"RunReport", "Reports"},
        {"RunScript", "Script"},
        {"Send", "Send"},
        {"Search", "Search"},
        {"HelpIndex", "Help"},
    };
    // The span only refers to the entries, so the array has to be static to outlive the call.
    return entries;
}

}
