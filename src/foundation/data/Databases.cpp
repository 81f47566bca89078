#include "foundation/data/Databases.h"

#include "foundation/Tables.h"
#include "foundation/data/Global.h"
#include "foundation/data/KeySeries.h"
#include "foundation/data/Messages.h"
#include "platform/database/Dialect.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"

#include <QFileInfo>

namespace vm::inline data {
namespace {

const QString DefinitionsFileName = "Definitions.mdb";

std::optional<Database> definitionsDb;
std::optional<Database> dataDb;
/// The program never changes which tables these are.
QStringList definitionsTables;

bool RepairDatabase(const QString& path)
{
    try {
        const RepairOutcome outcome = Database::Repair(path);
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

bool OfferDefinitionsRepair()
{
    const QString path = PathIn(Global.DefinitionsFolder, DefinitionsFileName);
    const MessageBox question{"Definitions Database Error",
                              "The Velmora definitions database appears to be damaged (" + path +
                                  ")\n\nYou can attempt to repair it now or restore it from a backup."
                                  "\n\nRepair the database now?",
                              BoxStyle::YesNo + BoxStyle::Question};
    return Prompts().Show(question) == Answer::Yes && RepairDatabase(path);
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
        if (!error.MeansDamagedFile() || !offerRepair)
            ShowMessage(Msg::CannotOpenDatabase, path + "\n\n" + error.Text());
        else if (Confirm(Msg::RepairDamagedDatabase, "\n" + path) && RepairDatabase(path))
            return OpenDataDatabase(false);
        throw;
    }
}

}

bool OpenDefinitionsDatabase()
{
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
