/*
 * Measures opening, saving, closing and re-opening a service request, and showing the history
 * lists of contracts and inventory items, all through real record windows. Each measurement opens
 * the office, logs in, and looks up one row of the known account before the timed loop starts. The
 * main window stays open until the loop has ended.
 */
#include "app/Features.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/data/Global.h"
#include "foundation/data/Session.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Settings.h"
#include "sample/Sample.h"
#include "shell/MainForm.h"

#include <QTabWidget>

// Service requests, and the history lists of contracts and inventory items.
namespace vm::bench {
namespace {

using benchmark::State;

/// The first key of the known account's rows in a table, by its key field.
Value KnownRow(const QString& table, const QString& keyField, const QString& condition = {})
{
    // Names of tables and fields cannot be bound as parameters, so they are joined into the
    // statement. A condition is appended behind the WHERE clause and must therefore begin with its
    // own AND.
    const Value key =
        DataDb().SelectValue("SELECT Min(" + keyField + ") FROM [" + table + "] WHERE [Customer Name] = ?" + condition,
                             {sample::KnownAccount});
    // An aggregate over no rows still returns one row, with a null in it, so a missing record
    // shows up here as a null key.
    if (key.IsNull())
        throw std::runtime_error(("The known account has no row in " + table).toStdString());
    return key;
}

// Handling the pending events here charges the closing of a window to the pass that opened it.
void Finish(RecordWindow* window)
{
    window->close();
    QCoreApplication::processEvents();
}

void OpensAndSavesARequest(State& state, const Office& office)
{
    OpenOffice(office);
    auto main = LogIn();
    const Value number = KnownRow(CurrentRequests::Table, "RequestNo");
    for (auto _ : state) {
        RecordWindow* window = OpenStoredRecord(CurrentRequests::Table, {number});
        if (window == nullptr || !window->SaveFormRecord())
            throw std::runtime_error("The request cannot be opened and saved.");
        Finish(window);
    }
    main->close();
}

/// Closing and re-opening a request moves its row twice; no contract is asked about.
void ClosesAndReopensARequest(State& state, const Office& office)
{
    OpenOffice(office);
    auto main = LogIn();
    const Value number = KnownRow(CurrentRequests::Table, "RequestNo");
    // An empty value clears the agreement number, which keeps a question about a contract from
    // holding up the clicks. It is done once, before the timing.
    DataDb().Update(CurrentRequests::Table, {number}, {{CurrentRequests::AgreementNo, Value()}});
    for (auto _ : state) {
        // The first click moves the request from the current to the completed table. The second
        // opens it there under the same number and moves it back, by a button of the same name.
        // Each pass thus ends where it began, and the next can open the current request again.
        for (const QString& table : {CurrentRequests::Table, CompletedRequests::Table}) {
            RecordWindow* window = OpenStoredRecord(table, {number});
            auto* button = window ? window->findChild<QPushButton*>("CloseRequest") : nullptr;
            // The button is null both when no window opened and when the window has no such
            // button.
            if (button == nullptr)
                throw std::runtime_error("The request cannot be opened.");
            button->click();
            QCoreApplication::processEvents();
        }
    }
    // This check after the loop catches a last re-opening that did not bring the row back.
    if (!DataDb().Find(CurrentRequests::Table, {number}))
        throw std::runtime_error("The request did not come back.");
    main->close();
}

/// Opens the record and shows the list of the tab with that tag.
Measurement ShowingHistory(const QString& table, const QString& keyField, const QString& tab)
{
    return [=](State& state, const Office& office) {
        OpenOffice(office);
        auto main = LogIn();
        // The key is looked up once and serves every pass, so the search for it is not timed.
        const Value key = KnownRow(table, keyField);
        for (auto _ : state) {
            RecordWindow* window = OpenStoredRecord(table, {key});
            if (window == nullptr)
                throw std::runtime_error("The record cannot be opened.");
            window->SetCurrentTab(tab);
            // The events are handled before the window closes, so that work queued by the tab
            // change is part of the time.
            QCoreApplication::processEvents();
            Finish(window);
        }
        main->close();
    };
}

const Rows rows{
    {.name = "service: open a request and save it",
     .target = {.flat = true},
     .writes = true,
     .work = OpensAndSavesARequest},
    {.name = "service: close a request and re-open it",
     .target = {.flat = true},
     .writes = true,
     .work = ClosesAndReopensARequest},
    {.name = "service: a contract's service history",
     .target = {.flat = true},
     .work = ShowingHistory(ServiceContracts::Table, "ContractId", "History")},
    {.name = "service: an inventory item's history",
     .target = {.flat = true},
     .work = ShowingHistory(CustomerInventory::Table, "ItemId", "History")},
};

}
}
