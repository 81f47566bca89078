/*
 * Times the export of contact rows to a mail folder, their import back into the table, and the
 * loading of the folder tree over a filled store. Each measurement builds its own database and
 * store in a temporary directory, and the office only lends the definition of its Contacts table.
 */
#include "bench/Bench.h"
#include "foundation/Tables.h"
#include "outlook/FolderTree.h"
#include "outlook/Runs.h"
#include "platform/system/Settings.h"

#include <QTemporaryDir>

namespace vm::bench {
namespace {

using benchmark::State;

// Each pair names the mail item's field first and the table's field second. Export and import
// share the pairs, so what one writes the other can read back.
const outlook::Specification ContactCards{.tableName = Contacts::Table,
                                          .pairs = {{"CompanyName", "Customer Name"},
                                                    {"FullName", "Contact Name"},
                                                    {"BusinessTelephoneNumber", "Business Phone"},
                                                    {"Email1Address", "EMail Address"}}};

/// An empty mail store, and a database with the office's Contacts table and that many rows in it.
struct Workbench {
    Workbench(const Office& office, int contacts)
    {
        data.CreateTable(Database::Open(office.DataFile()).Table(Contacts::Table));
        data.Transact([&] {
            for (int n = 0; n < contacts; ++n) {
                // Integer division gives three contacts in a row the same firm: contacts 0, 1 and
                // 2 belong to Firm 0, and 1,000 contacts make 334 firms.
                data.Insert(Contacts::Table, {{Contacts::CustomerName, QString("Firm %1").arg(n / 3)},
                                              {Contacts::ContactName, QString("Ann Lee%1").arg(n)},
                                              {Contacts::BusinessPhone, QString("555 %1").arg(n)},
                                              {Contacts::EMailAddress, QString("ann%1@example.org").arg(n)}});
            }
        });
    }

    void Export() const { outlook::RunExport(data.Select(Contacts::Table), ContactCards.pairs, folder); }

    // The order of these members matters: the directory must exist before the database and the
    // store are made in it, and it is destroyed after them.
    QTemporaryDir home;
    Database data = Database::Create(home.filePath("Data.mdb"));
    Folder folder = MailStore(home.path()).GetDefaultFolder(DefaultFolder::Contacts);
};

Measurement Exporting(int contacts)
{
    return [=](State& state, const Office& office) {
        const Workbench bench(office, contacts);
        for (auto _ : state)
            bench.Export();
    };
}

Measurement Importing(int contacts)
{
    return [=](State& state, const Office& office) {
        Workbench bench(office, contacts);
        bench.Export();
        for (auto _ : state) {
            // The table is emptied outside the timing, so each import starts without rows. The
            // mail items come from the single export above the loop and serve every pass.
            state.PauseTiming();
            bench.data.Execute("DELETE * FROM Contacts");
            state.ResumeTiming();
            outlook::RunImport(bench.folder.ReadItems(), ContactCards, bench.data);
        }
    };
}

void OpeningTheTree(State& state, const Office& office)
{
    const Workbench bench(office, 10'000);
    bench.Export();
    // The tree is given no path, so the setting has to name the store before the loop.
    SaveSetting("Options", "Mail Location", bench.home.path());
    for (auto _ : state)
        outlook::FolderTree().LoadOutlookFolderTree(outlook::FolderTree::Scope::AllFolders);
}

const Rows rows{
    {.name = "Outlook: export 1,000 contacts", .work = Exporting(1'000)},
    {.name = "Outlook: export 10,000 contacts", .work = Exporting(10'000)},
    {.name = "Outlook: import 1,000 contacts", .work = Importing(1'000)},
    {.name = "Outlook: import 10,000 contacts", .work = Importing(10'000)},
    {.name = "Outlook: folder tree over 10,000 contacts", .target = {.milliseconds = 50}, .work = OpeningTheTree},
};

}
}
