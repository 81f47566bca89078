/*
 * Times whole journeys through the application: login, opening a list, opening and saving a
 * record, moving about in the long activities list and exporting it. Measurements that need the
 * main window log in once before the loop and keep it open until the end, except for the login
 * rows, which time that step itself. Grid measurements skip the login and build a bare TableGrid
 * through ActivitiesGrid. Failures are thrown, so that a journey that did not happen never yields
 * a time.
 */
#include "app/Features.h"
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/data/Global.h"
#include "foundation/data/Session.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Settings.h"
#include "records/ListExport.h"
#include "records/ListForm.h"
#include "sample/Sample.h"
#include "shell/MainForm.h"

#include <QTemporaryDir>

#include <fstream>

// The main road through the real windows: logging in, opening a list and a record, saving it, and the long list.
namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

Measurement Logins(const QString& userId)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        for (auto _ : state) {
            // Login and closing are both inside the loop, so the figure covers the whole life of a
            // main window.
            auto main = LogIn(userId);
            main->close();
        }
    };
}

Measurement OpensList(const QString& userId, const QString& table)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        auto main = LogIn(userId);
        for (auto _ : state) {
            records::ListForm* list = records::ShowListForm(table);
            if (list == nullptr)
                throw std::runtime_error("The list cannot be opened.");
            // Handles the events that opening has posted, so that their work is counted in this
            // pass. The second call does the same for closing, before the next list opens.
            QCoreApplication::processEvents();
            list->close();
            QCoreApplication::processEvents();
        }
        main->close();
    };
}

Measurement OpensAndSavesASupplier(const QString& userId)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        auto main = LogIn(userId);
        // The name is read once, outside the time, and serves as the key for every pass. The save
        // changes only the telephone number, so the key stays valid.
        const QString name = DataDb().Select("SELECT * FROM Suppliers").At(0).value()[Suppliers::SupplierName].Text();
        // Counts on through the passes of one call, and starts again from 0 when the measurement
        // is called again.
        int round = 0;
        for (auto _ : state) {
            RecordWindow* window = OpenStoredRecord(Suppliers::Table, {name});
            if (window == nullptr)
                throw std::runtime_error("The supplier cannot be opened.");
            // Each pass enters a different number, so that the save has a change to store. The
            // last four digits are the round padded with zeros: round 7 gives 0007, and round
            // 10000 wraps to 0000.
            window->findChild<QLineEdit*>("TelephoneNo")
                ->setText(QString("0113 496 %1").arg(++round % 10000, 4, 10, QChar('0')));
            if (!window->SaveFormRecord())
                throw std::runtime_error("The supplier cannot be saved.");
            window->close();
            QCoreApplication::processEvents();
        }
        main->close();
    };
}

/// The grid of all activities, as the list window shows it.
std::unique_ptr<TableGrid> ActivitiesGrid()
{
    auto grid = std::make_unique<TableGrid>();
    // The size decides how many rows are in view, and with that how much each paint has to read.
    // Changing it changes the meaning of every grid row in the table.
    grid->resize(1200, 600);
    grid->SetupGridColumns(Activities::Table);
    if (!grid->ShowSelection("SELECT * FROM [Activities] ORDER BY [DateTime]"))
        throw std::runtime_error("The activities cannot be listed.");
    grid->show();
    QCoreApplication::processEvents();
    return grid;
}

void CountAndGoToTheEnd(State& state, const Office& office)
{
    OpenOffice(office);
    for (auto _ : state) {
        const auto grid = ActivitiesGrid();
        // Rows count from 0, so the last one is Count() - 1. The grid is made anew on each pass,
        // which keeps a count from an earlier pass out of the result.
        grid->SetCurrentRow(grid->Count() - 1);
        QCoreApplication::processEvents();
        DoNotOptimize(grid->CurrentRecord());
    }
}

void CountAndGoToTheEndBare(State& state, const Office& office)
{
    BareSqlite data(office.DataFile());
    for (auto _ : state) {
        // Walking all the row ids stands for the count. The end is then read backwards, 50 rows in
        // descending order, rather than by passing over the whole table again.
        data.Run("SELECT rowid FROM Activities ORDER BY DateTime");
        data.Run("SELECT * FROM Activities ORDER BY DateTime DESC LIMIT 50");
    }
}

/// A page in the middle of the list, after a page at its start.
void PageAnywhere(State& state, const Office& office)
{
    OpenOffice(office);
    // One grid serves all passes, so making it and counting its rows stay out of the time.
    const auto grid = ActivitiesGrid();
    const qsizetype count = grid->Count();
    int round = 0;
    for (auto _ : state) {
        // Alternates between two pages, so that each pass has to move. With 100,000 rows, round 1
        // goes to row 55,000, round 2 to 50,000 and round 3 to 55,000 again.
        grid->SetTopRow(static_cast<int>(count / 2 + (++round % 2) * 5000));
        // Paints at once, inside the timed pass. A call to update() would only post a paint event,
        // and no event loop runs here to deliver it.
        grid->viewport()->repaint();
    }
}

/// Every page of the list in turn, a thousand pages apart, painted.
void ScrollThrough(State& state, const Office& office)
{
    OpenOffice(office);
    for (auto _ : state) {
        const auto grid = ActivitiesGrid();
        const qsizetype count = grid->Count();
        // The step is a thousandth of the list, but at least 1, because a step of 0 would never
        // end. A list of 250,000 rows moves on by 250, one of 400 rows by 1.
        for (qsizetype top = 0; top < count; top += std::max<qsizetype>(count / 1000, 1)) {
            grid->SetTopRow(static_cast<int>(top));
            grid->viewport()->repaint();
        }
    }
}

QStringList ActivityCaptions()
{
    QStringList captions;
    for (const FieldInfo& field : DataDb().Table(Activities::Table).fields)
        captions += field.name;
    return captions;
}

void Export(State& state, const Office& office)
{
    OpenOffice(office);
    // The folder is removed with its contents when the measurement returns.
    const QTemporaryDir folder;
    for (auto _ : state) {
        // Opening with WriteOnly empties the file, so every pass writes it from the start under
        // the same name.
        QFile file(folder.filePath("activities.csv"));
        if (!file.open(QIODevice::WriteOnly) ||
            !records::WriteCommaSeparated(file, ActivityCaptions(),
                                          DataDb().Select("SELECT * FROM [Activities] ORDER BY [DateTime]"),
                                          [] { return true; }))
            throw std::runtime_error("The export failed.");
    }
}

/// Reads the same rows and writes them as plain lines of text.
void ExportBare(State& state, const Office& office)
{
    BareSqlite data(office.DataFile());
    const QTemporaryDir folder;
    for (auto _ : state) {
        std::ofstream file(folder.filePath("activities.csv").toStdString());
        data.Run("SELECT * FROM Activities ORDER BY DateTime");
        file << "done\n";
    }
}

// Only the supplier row changes the office, so only it is marked as writing; the export writes to
// its own temporary folder. Rows with timesFloor need a floor beside them, while flat and
// megabytes stand on their own.
const Rows rows{
    {.name = "app: from login to the main window", .target = {.flat = true}, .work = Logins(sample::Administrator)},
    {.name = "app: from login to the main window, workflow user",
     .target = {.flat = true},
     .work = Logins(sample::WorkflowUser)},
    {.name = "app: open the list of activities",
     .target = {.flat = true},
     .work = OpensList(sample::Administrator, Activities::Table)},
    {.name = "app: open the list of activities, workflow user",
     .target = {.flat = true},
     .work = OpensList(sample::WorkflowUser, Activities::Table)},
    {.name = "app: open the list of accounts",
     .target = {.flat = true},
     .work = OpensList(sample::Administrator, Customers::Table)},
    {.name = "app: open a supplier and save it",
     .target = {.flat = true},
     .writes = true,
     .work = OpensAndSavesASupplier(sample::Administrator)},
    {.name = "app: count the activities list, go to its end",
     .target = {.timesFloor = 2},
     .work = CountAndGoToTheEnd,
     .floor = CountAndGoToTheEndBare},
    {.name = "app: a page in the middle of the activities list", .target = {.flat = true}, .work = PageAnywhere},
    {.name = "app: scroll through the activities list", .target = {.megabytes = 200}, .work = ScrollThrough},
    {.name = "app: export all activities", .target = {.timesFloor = 3}, .work = Export, .floor = ExportBare},
};

}
}
