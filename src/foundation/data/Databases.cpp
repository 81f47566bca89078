#include "foundation/data/Databases.h"

#include "foundation/Tables.h"
#include "foundation/data/Global.h"
#include "foundation/data/KeySeries.h"
#include "foundation/data/Messages.h"
#include "platform/database/Dialect.h"
#include "platform/system/LastingWork.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace vm::inline data {
namespace {

const QString DefinitionsFileName = "Definitions.mdb";

std::optional<Database> definitionsDb;
std::optional<Database> dataDb;
/// The program never changes which tables these are.
QStringList definitionsTables;

/// Files in which damage was met, whose repair is yet to be offered.
QStringList damagedFiles;
bool isOfferScheduled = false;
bool isOffering = false;
/// What waits for the open offer to end.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> afterOffer;
/// While work runs again after a repair, the damage it meets goes to its caller.
bool isRetrying = false;
int repairsDone = 0;

bool RepairDatabase(const QString& path)
{
    try {
        const RepairOutcome outcome = Database::Repair(path);
        ++repairsDone;
        if (!outcome.incompleteTables.isEmpty()) {
            Prompts().Show({"Database Repaired", "The database was repaired, but rows of these tables were lost:\n\n" +
                                                     outcome.incompleteTables.join(", ") +
                                                     "\n\nThe damaged file was kept as " + outcome.keptCopy});
        }
        return true;
    } catch (const DatabaseError& error) {
        // The wording of that message may lie in the very file that could not be repaired.
        if (definitionsDb)
            ShowMessage(Msg::RepairFailed, "\n\n" + path);
        else
            Prompts().Show({"Definitions Database Error",
                            "The database could not be repaired.\n\n" + path + "\n\n" + error.Description(),
                            BoxStyle::Stop});
        return false;
    }
}

void OpenDefinitions()
{
    Database database = Database::Open(PathIn(Global.DefinitionsFolder, DefinitionsFileName));
    for (const QString& table : {FormCaptions::Table, Messages::Table, FieldDefinitions::Table})
        database.SelectFirst(table);
    definitionsTables = database.TableNames();
    definitionsDb = std::move(database);
}

bool AskDefinitionsRepair(const QString& path)
{
    const MessageBox question{"Definitions Database Error",
                              "The Velmora definitions database appears to be damaged (" + path +
                                  ")\n\nYou can attempt to repair it now or restore it from a backup."
                                  "\n\nRepair the database now?",
                              BoxStyle::YesNo + BoxStyle::Question};
    return Prompts().Show(question) == Answer::Yes;
}

bool OfferDefinitionsRepair()
{
    const QString path = PathIn(Global.DefinitionsFolder, DefinitionsFileName);
    damagedFiles.removeAll(path);
    return AskDefinitionsRepair(path) && RepairDatabase(path);
}

void OfferPendingRepairs();

void ScheduleRepairOffer(std::chrono::milliseconds delay)
{
    if (QCoreApplication::instance() && !std::exchange(isOfferScheduled, true)) {
        QTimer::singleShot(delay, [] {
            isOfferScheduled = false;
            OfferPendingRepairs();
        });
    }
}

bool InWrite()
{
    return (dataDb && dataDb->InTransaction()) || (definitionsDb && definitionsDb->InTransaction());
}

void OfferPendingRepairs()
{
    // No box is ever open inside a transaction: the question waits until the write that met the damage has ended.
    if (InWrite()) {
        ScheduleRepairOffer(std::chrono::milliseconds(100));
        return;
    }
    while (!damagedFiles.isEmpty() && !isOffering) {
        const QString path = damagedFiles.takeFirst();
        OfferRepair(path);
    }
}

/// Damage may show at any read, long after the file was opened; its repair is offered once the work at hand has ended.
void NoticeDamage(const QString& path)
{
    if (isOffering || damagedFiles.contains(path))
        return;
    damagedFiles += path;
    ScheduleRepairOffer(std::chrono::milliseconds(0));
}

/// Message 1010 for work that ended with the repair, with a line for each kind of work that it had done.
void TellWorkEndedWithRepair(const std::vector<LastingWork>& done)
{
    QString list;
    for (const LastingWork kind : done) {
        const MessageNumber text = kind == LastingWork::Printed       ? Msg::WorkPrinted
                                   : kind == LastingWork::FileWritten ? Msg::WorkFileWritten
                                   : kind == LastingWork::Sent        ? Msg::WorkSent
                                                                      : Msg::WorkStored;
        list += QStringLiteral("\n\u2022 ") + MessageText(text);
    }
    ShowMessage(Msg::WorkEndedWithRepair, list);
}

bool LocateDefinitionsDatabase()
{
    for (;;) {
        Prompts().Show(
            {"Definitions Database", "Unable to locate definitions database at location: " + Global.DefinitionsFolder +
                                         "\n\nClick OK to identify the location of the Definitions.mdb file."});
        const auto chosen = Prompts().AskFile({.title = "Find Definitions Database",
                                               .start = Global.DefinitionsFolder,
                                               .filter = "Database Files (*.mdb)"});
        if (!chosen)
            return false;
        if (const QFileInfo file(*chosen); file.fileName() == DefinitionsFileName) {
            Global.DefinitionsFolder = file.absolutePath();
            SaveSetting("Options", "Definitions Location", Global.DefinitionsFolder);
            return true;
        }
    }
}

Database OpenDataDatabase(bool offerRepair)
{
    const QString path = DataFile("Data.mdb");
    try {
        return Database::Open(path);
    } catch (const DatabaseError& error) {
        if (!error.MeansDamagedFile() || !offerRepair) {
            // A repair that has just been tried is not offered again.
            damagedFiles.removeAll(path);
            ShowMessage(Msg::CannotOpenDatabase, path + "\n\n" + error.Text());
        } else if (OfferRepair(path)) {
            return OpenDataDatabase(false);
        }
        throw;
    }
}

}

bool OfferRepair(const QString& path)
{
    damagedFiles.removeAll(path);
    bool repaired = false;
    {
        // What is met while the question is open is the same damage.
        const QScopedValueRollback offering(isOffering, true);
        const bool isDefinitions = definitionsDb && QFileInfo(definitionsDb->Path()) == QFileInfo(path);
        const bool asked = isDefinitions && MessageText(Msg::RepairDamagedDatabase).isEmpty()
                               ? AskDefinitionsRepair(path)
                               : Confirm(Msg::RepairDamagedDatabase, "\n" + path);
        repaired = asked && RepairDatabase(path);
    }
    damagedFiles.removeAll(path);
    if (!isOffering) {
        // Not inside the work that met the damage, which may yet run again: once the events run.
        for (auto& [context, then] : std::exchange(afterOffer, {})) {
            if (context)
                QTimer::singleShot(0, context.get(), std::move(then));
        }
    }
    return repaired;
}

void AfterRepairOffer(QObject& context, std::function<void()> then)
{
    if (isOffering)
        afterOffer.emplace_back(&context, std::move(then));
    else
        then();
}

bool RepairDamageMet()
{
    if (isOffering || isRetrying || damagedFiles.isEmpty() || InWrite())
        return false;
    bool repaired = true;
    while (!damagedFiles.isEmpty()) {
        const QString path = damagedFiles.takeFirst();
        repaired = OfferRepair(path) && repaired;
    }
    return repaired;
}

bool RepairingDamage(const std::function<void()>& work)
{
    const LastingWorkTally before = LastingWorkSoFar();
    std::vector<LastingWork> done;
    try {
        work();
        return true;
    } catch (const DatabaseError& error) {
        // Taken before the repair, whose own writes are none of the work's.
        done = LastingWorkSince(before);
        if (!error.MeansDamagedFile() || !RepairDamageMet())
            throw;
    }
    // What was printed, written, sent or stored before the damage is not done a second time: the work ends here.
    if (!done.empty()) {
        TellWorkEndedWithRepair(done);
        return false;
    }
    const QScopedValueRollback retrying(isRetrying, true);
    try {
        work();
    } catch (const DatabaseError& error) {
        // A file that is damaged again right after its repair is not offered again for the same operation.
        if (error.MeansDamagedFile())
            damagedFiles.clear();
        throw;
    }
    return true;
}

int RepairsDone()
{
    return repairsDone;
}

bool OpenDefinitionsDatabase()
{
    Database::OnDamage(NoticeDamage);
    if (Global.DefinitionsFolder.isEmpty())
        Global.DefinitionsFolder = RealPath(GetSetting("Options", "Definitions Location", DefaultDatabaseFolder()));
    if (Global.DataFolder.isEmpty())
        Global.DataFolder = RealPath(GetSetting("Options", "Data Location", DefaultDatabaseFolder()));

    try {
        OpenDefinitions();
        return true;
    } catch (const DatabaseError& error) {
        if (!(error.MeansDamagedFile() ? OfferDefinitionsRepair() : LocateDefinitionsDatabase()))
            return false;
    }
    try {
        OpenDefinitions();
        return true;
    } catch (const DatabaseError& error) {
        Prompts().Show({"Definitions Database Error", error.Description(), BoxStyle::Stop});
        return false;
    }
}

Database& DefinitionsDb()
{
    if (!definitionsDb)
        throw DatabaseError(DatabaseError::Failed, "The definitions database is not open.");
    return *definitionsDb;
}

Database& DataDb()
{
    if (!dataDb) {
        Database::OnDamage(NoticeDamage);
        dataDb = OpenDataDatabase(true);
        ShareKeySeries(*dataDb);
    }
    return *dataDb;
}

Database& DatabaseOf(const QString& source)
{
    return definitionsTables.contains(TableNameFromSQL(source), Qt::CaseInsensitive) ? DefinitionsDb() : DataDb();
}

void UseDataFolder(const QString& folder)
{
    if (std::exchange(Global.DataFolder, folder) != folder)
        dataDb.reset();
}

void CloseDatabases()
{
    dataDb.reset();
    definitionsDb.reset();
    definitionsTables.clear();
}

QString DataFile(const QString& name)
{
    return PathIn(Global.DataFolder, name);
}

}
