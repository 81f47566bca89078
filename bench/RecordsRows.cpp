/*
 * Measures finding, filtering, replacing and printing of records against the sample office. Most
 * rows wrap a single step in Timed, which opens the office before the timed loop; the lookup
 * dialog and the replacing rows set up their own loops. Where a row has a floor, the same work is
 * done in plain SQL so that the two times can be compared.
 */
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "platform/printing/Printer.h"
#include "platform/system/Settings.h"
#include "records/AccountSearch.h"
#include "records/Criteria.h"
#include "records/Finding.h"
#include "records/PrintList.h"
#include "records/Replacing.h"
#include "records/TableLookup.h"
#include "sample/Sample.h"

#include <QTemporaryDir>

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;
using namespace records;

const QString ActivitiesByDate = QStringLiteral("SELECT * FROM Activities ORDER BY [DateTime]");

// Opening the office stays outside the loop, so only the step is timed. The lambda copies the
// step, which must outlive this call because the measurement runs later.
Measurement Timed(const std::function<void()>& step)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        for (auto _ : state)
            step();
    };
}

Measurement Keystrokes(const QString& table, int position)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        TableLookup dialog({.table = table, .position = position});
        // Pick does not return until the dialog is done, so the loop is handed to a zero timer
        // that fires once events are processed. The captured references stay valid because Pick is
        // still running then, and Close lets it return.
        QTimer::singleShot(0, &dialog, [&] {
            auto* box = dialog.findChild<QLineEdit*>("fieldvalue");
            for (auto _ : state)
                box->setText(box->text() == "H" ? "Ha" : "H");
            dialog.Close();
        });
        dialog.Pick();
    };
}

Measurement Searches(SearchBy by, const QString& text)
{
    return Timed([=] { DoNotOptimize(SearchAccount(DataDb(), by, text)); });
}

Measurement FindsNothing(int position)
{
    // The selection is made inside the step, so reading the rows counts too, as it does in the
    // floors. Position 0 stands for all fields, and a text that is not found makes the search go
    // through to the last row.
    return Timed([=] {
        DoNotOptimize(FindRow(DataDb().Select(ActivitiesByDate), {.text = "zebra", .position = position}, 0,
                              [] { return true; }));
    });
}

void FilterActivities()
{
    // The filter uses asterisks as wildcards, where the floor's SQL writes the same pattern as
    // %quot%.
    const QString select = FilterSelect(DataDb().Table(Activities::Table), "[Description] Like '*quot*'", {});
    DoNotOptimize(DataDb().Select(select).Count());
}

void ReplaceType(State& state, const Office& office)
{
    OpenOffice(office);
    for (auto _ : state) {
        // The second call turns the rows back to Meeting, so the next pass again finds rows to
        // replace.
        ReplaceInTable(DataDb(), {Activities::Table, "Activity Type", "Meeting", "Visit"});
        ReplaceInTable(DataDb(), {Activities::Table, "Activity Type", "Visit", "Meeting"});
    }
}

void ReplaceTypeBare(State& state, const Office& office)
{
    BareSqlite data(office.DataFile());
    const std::string update = "UPDATE Activities SET [Activity Type] = ? WHERE [Activity Type] = ?";
    for (auto _ : state) {
        // The parameters bind in the order of the statement: the new type comes first, then the
        // one to look for.
        data.Run(update, {"Visit", "Meeting"});
        data.Run(update, {"Meeting", "Visit"});
    }
}

void PrintCustomers()
{
    const QTemporaryDir folder;
    // The output goes to a PDF in a temporary folder, which is removed with its content when the
    // step ends. Timed repeats the whole function, so building and filling the grid is part of the
    // time.
    CurrentPrinter() = {.pdfFile = folder.filePath("list.pdf")};
    TableGrid grid;
    grid.SetupGridColumns(Customers::Table);
    grid.ShowSelection(Customers::Table);
    PrintRows({.borders = TableBorder::All}, grid, *grid.Records(), grid.Count());
}

const Rows rows{
    {.name = "records: a keystroke picking a customer",
     .target = {.flat = true},
     .work = Keystrokes(Customers::Table, 1)},
    {.name = "records: a keystroke picking a contact",
     .target = {.flat = true},
     .work = Keystrokes(Contacts::Table, Contacts::ContactName)},
    {.name = "records: search by name",
     .target = {.flat = true},
     .work = Searches(SearchBy::Customer, sample::KnownAccount)},
    {.name = "records: search by contact",
     .target = {.flat = true},
     .work = Searches(SearchBy::Contact, sample::KnownContact)},
    {.name = "records: search by an unknown telephone number",
     .target = {.flat = true},
     .work = Searches(SearchBy::Telephone, "0")},
    {.name = "records: search by e-mail address",
     .target = {.flat = true},
     .work = Searches(SearchBy::Email, sample::KnownEmailAddress)},
    {.name = "records: filter all activities",
     .target = {.timesFloor = 2},
     .work = Timed(FilterActivities),
     .floor = FloorOf("SELECT rowid FROM Activities WHERE Description LIKE '%quot%' ORDER BY [Customer Name]")},
    {.name = "records: find in one field of all activities",
     .target = {.timesFloor = 2},
     .work = FindsNothing(Activities::Description),
     .floor = FloorOf("SELECT Description FROM Activities ORDER BY DateTime")},
    {.name = "records: find in all fields of all activities",
     .target = {.timesFloor = 2},
     .work = FindsNothing(0),
     .floor = FloorOf("SELECT * FROM Activities ORDER BY DateTime")},
    {.name = "records: replace a type in all activities, and back",
     .target = {.timesFloor = 3},
     .writes = true,
     .work = ReplaceType,
     .floor = ReplaceTypeBare},
    {.name = "records: print all customers", .target = {.megabytes = 300}, .work = Timed(PrintCustomers)},
};

}
}
